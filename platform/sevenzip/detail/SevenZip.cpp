#include "sevenzip/SevenZip.h"

#include <archive.h>
#include <archive_entry.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>

#include "sevenzip/detail/Layout.h"
#include "sevenzip/detail/SplicedInput.h"

namespace sevenzip {

namespace {

// What the decoder asks the caller for per read; the caller may hand out less.
constexpr size_t kReadRequest = 64 * 1024;

// libarchive sizes its buffers from the table's claimed size before it reads a byte of it. Our
// archive's table is a few kilobytes; this leaves room for any archive the game could ship.
constexpr uint64_t kMaxHeaderSize = 16 * 1024 * 1024;

struct ArchiveFree {
  void operator()(archive* reader) const { archive_read_free(reader); }
};
using ArchivePtr = std::unique_ptr<archive, ArchiveFree>;

// Bridges libarchive's callbacks to the caller's: libarchive seeks relative to the current
// position and to the end, the caller only from the start, so the position is tracked here.
struct Bridge {
  InputStream* in;
  uint64_t position = 0;
};

la_ssize_t readBlock(archive* reader, void* context, const void** block) {
  Bridge* bridge = static_cast<Bridge*>(context);
  size_t size = 0;
  if (bridge->in->read(bridge->in, block, kReadRequest, &size) != 0 || size > kReadRequest) {
    archive_set_error(reader, EIO, "archive read failed");
    return -1;
  }
  bridge->position += size;
  return static_cast<la_ssize_t>(size);
}

la_int64_t seekTo(archive* reader, void* context, la_int64_t offset, int whence) {
  Bridge* bridge = static_cast<Bridge*>(context);
  int64_t base = 0;
  if (whence == SEEK_CUR) base = static_cast<int64_t>(bridge->position);
  if (whence == SEEK_END) base = static_cast<int64_t>(bridge->in->length);
  const int64_t target = base + offset;
  if (target < 0 || bridge->in->seek(bridge->in, static_cast<uint64_t>(target)) != 0) {
    archive_set_error(reader, EIO, "archive seek failed");
    return ARCHIVE_FATAL;
  }
  bridge->position = static_cast<uint64_t>(target);
  return target;
}

// Reads exactly `size` bytes at the current position; false when the file has fewer.
bool readExactly(InputStream& in, uint8_t* target, size_t size) {
  size_t done = 0;
  while (done < size) {
    const void* data = nullptr;
    size_t got = 0;
    if (in.read(&in, &data, size - done, &got) != 0 || got == 0 || got > size - done) return false;
    std::memcpy(target + done, data, got);
    done += got;
  }
  return true;
}

// The file's 7z start header when its entry table lies inside the file and is of a size we
// accept, nullopt otherwise. libarchive trusts these two numbers for its allocations, so a
// damaged header must not reach it.
std::optional<StartHeader> fittingStartHeader(InputStream& in) {
  uint8_t header[kStartHeaderSize];
  if (in.length < kStartHeaderSize || in.seek(&in, 0) != 0 ||
      !readExactly(in, header, sizeof header)) {
    return std::nullopt;
  }
  const std::optional<StartHeader> start = startHeaderOf(header);
  if (!start) return std::nullopt;
  const uint64_t room = in.length - kStartHeaderSize;
  if (start->tableSize > kMaxHeaderSize || start->tableOffset > room ||
      start->tableSize > room - start->tableOffset) {
    return std::nullopt;
  }
  return start;
}

// A new 7z reader over the caller's file, positioned at its start; null on failure.
ArchivePtr openReader(Bridge& bridge) {
  if (!fittingStartHeader(*bridge.in) || bridge.in->seek(bridge.in, 0) != 0) return nullptr;
  ArchivePtr reader(archive_read_new());
  if (!reader || archive_read_support_format_7zip(reader.get()) != ARCHIVE_OK ||
      archive_read_set_read_callback(reader.get(), readBlock) != ARCHIVE_OK ||
      archive_read_set_seek_callback(reader.get(), seekTo) != ARCHIVE_OK ||
      archive_read_set_callback_data(reader.get(), &bridge) != ARCHIVE_OK ||
      archive_read_open1(reader.get()) != ARCHIVE_OK) {
    return nullptr;
  }
  return reader;
}

// The next entry's header, or null at the end of the table or on failure (`failed` tells).
archive_entry* nextEntry(archive* reader, bool& failed) {
  archive_entry* entry = nullptr;
  const int status = archive_read_next_header(reader, &entry);
  failed = status != ARCHIVE_OK && status != ARCHIVE_EOF;
  return status == ARCHIVE_OK ? entry : nullptr;
}

// The stored name, in UTF-8 when the archive can give it so.
const char* storedName(archive_entry* entry) {
  const char* name = archive_entry_pathname_utf8(entry);
  return name != nullptr ? name : archive_entry_pathname(entry);
}

Result readEntry(archive_entry* header, Entry& entry) {
  const char* name = storedName(header);
  if (name == nullptr) return kDataError;
  const la_int64_t size = archive_entry_size_is_set(header) ? archive_entry_size(header) : 0;
  if (size < 0) return kDataError;
  entry.name = name;
  entry.size = static_cast<uint64_t>(size);
  entry.isDirectory = archive_entry_filetype(header) == AE_IFDIR;
  return kOk;
}

// Decodes the current entry of `reader` into exactly `size` bytes.
Result decodeInto(archive* reader, uint8_t* data, uint64_t size) {
  uint64_t done = 0;
  uint8_t probe = 0;
  for (;;) {
    uint8_t* target = done < size ? data + done : &probe;
    const size_t room = done < size ? static_cast<size_t>(size - done) : 1;
    const la_ssize_t got = archive_read_data(reader, target, room);
    if (got < 0) return kDataError;
    if (got == 0) return done == size ? kOk : kDataError;
    if (done >= size) return kDataError;  // more data than the entry declares
    done += static_cast<uint64_t>(got);
  }
}

// Decodes the current entry of `reader`, `size` bytes, into `out`.
Result decodeWhole(archive* reader, uint64_t size, Extracted& out) {
  std::unique_ptr<uint8_t[]> data;
  if (size > 0) {
    data.reset(new (std::nothrow) uint8_t[static_cast<size_t>(size)]);
    if (!data) return kMemoryError;
  }
  const Result decoded = decodeInto(reader, data.get(), size);
  if (decoded != kOk) return decoded;
  out.data = std::move(data);
  out.size = static_cast<size_t>(size);
  return kOk;
}

Result extractLone(InputStream& in, const LoneEntry& entry, Extracted& out) {
  if (!entry.hasData) {
    out = Extracted{};
    return kOk;
  }
  SplicedInput lone(in, entry);
  Bridge bridge{&lone};
  ArchivePtr reader = openReader(bridge);
  bool failed = false;
  if (!reader || nextEntry(reader.get(), failed) == nullptr) return kDataError;
  return decodeWhole(reader.get(), entry.size, out);
}

// The plain entry table of the archive behind `in`, unpacked when the archive packs it.
std::optional<std::vector<uint8_t>> plainTable(InputStream& in, const StartHeader& start) {
  std::vector<uint8_t> table(static_cast<size_t>(start.tableSize));
  if (in.seek(&in, kStartHeaderSize + start.tableOffset) != 0 ||
      !readExactly(in, table.data(), table.size())) {
    return std::nullopt;
  }
  if (table.empty() || table[0] != kEncodedTable) return table;
  const std::optional<LoneEntry> packed = encodedTableOf(table.data(), table.size(), start);
  Extracted plain;
  if (!packed || packed->size > kMaxHeaderSize || extractLone(in, *packed, plain) != kOk) {
    return std::nullopt;
  }
  return std::vector<uint8_t>(plain.data.get(), plain.data.get() + plain.size);
}

// Where the entries libarchive listed as `database` lie, or null (see Layout.h).
std::shared_ptr<const Layout> layoutFor(InputStream& in, const Database& database) {
  const std::optional<StartHeader> start = fittingStartHeader(in);
  if (!start || start->tableSize == 0) return nullptr;
  const std::optional<std::vector<uint8_t>> table = plainTable(in, *start);
  if (!table) return nullptr;
  std::optional<Layout> layout = layoutOf(table->data(), table->size(), *start, database);
  if (!layout) return nullptr;
  return std::make_shared<const Layout>(std::move(*layout));
}

}  // namespace

Result openArchive(InputStream& in, Database& database) {
  Bridge bridge{&in};
  ArchivePtr reader = openReader(bridge);
  if (!reader) return kDataError;
  Database read;
  try {
    bool failed = false;
    while (archive_entry* header = nextEntry(reader.get(), failed)) {
      Entry entry;
      if (readEntry(header, entry) != kOk) return kDataError;
      read.entries.push_back(std::move(entry));
    }
    if (failed) return kDataError;
    read.layout = layoutFor(in, read);
  } catch (const std::bad_alloc&) {
    return kMemoryError;
  }
  database = std::move(read);
  return kOk;
}

Result extractEntry(InputStream& in, const Database& database, uint32_t index, uint64_t sizeLimit,
                    Extracted& out) {
  if (index >= database.entries.size()) return kNoEntry;
  const Entry& wanted = database.entries[index];
  if (wanted.size > sizeLimit) return kTooLarge;
  if (database.layout && index < database.layout->entries.size()) {
    return extractLone(in, database.layout->entries[index], out);
  }
  Bridge bridge{&in};
  ArchivePtr reader = openReader(bridge);
  if (!reader) return kDataError;
  archive_entry* header = nullptr;
  bool failed = false;
  for (uint32_t i = 0; i <= index; ++i) {
    header = nextEntry(reader.get(), failed);
    if (header == nullptr) return kDataError;
  }
  // The file may have changed since the table was read: decode only the entry it describes.
  const char* name = storedName(header);
  if (name == nullptr || wanted.name != name) return kDataError;
  return decodeWhole(reader.get(), wanted.size, out);
}

}  // namespace sevenzip
