/*
 * Serves files out of a single 7z archive that is shared by the whole process. Opening the archive
 * reads its directory through two file callbacks and builds a hash index over the names; this must
 * succeed before a stream can be opened or a size asked for. Opening a stream looks the path up
 * and unpacks the entire entry into memory. Reading and skipping then move a position through that
 * memory and no longer touch the archive. Failures to open surface as IOException, with the reason
 * for a failed archive kept as text beside it.
 */
#include "win/io/D7zipInputStream.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sevenzip/SevenZip.h"
#include "win/io/DFileHandle.h"
#include "win/io/DFileName.h"
#include "wince/WinCE.h"

namespace zan::io {

using namespace zan::lang;

namespace {

constexpr DWORD kReadBufferSize = 4096;
constexpr int kReadFailed = 8;
constexpr int kSeekFailed = 5;
constexpr int32_t kNotFound = -1;
constexpr int32_t kNoNode = -1;

struct IndexNode {
  // The full hash, not the bucket number: it rejects most other names of the chain without
  // comparing text.
  int32_t hash;
  // A position in the database's entry list. Being a number and not a pointer, it stays valid when
  // the database is moved.
  uint32_t entry;
  int32_t next;  // the next node of the bucket, kNoNode at the end of the chain
};

// The decoder's view of the archive file.
struct ArchiveInput : sevenzip::InputStream {
  DFileHandle file;
};

// The name index: buckets by hash, each a chain of nodes in archive order.
struct NameIndex {
  std::vector<int32_t> buckets;  // the first node of each bucket, or kNoNode
  std::vector<IndexNode> nodes;
};

struct ArchiveState {
  bool open = false;
  ArchiveInput input;
  sevenzip::Database database;
  NameIndex index;
};

// Never destroyed: the file stand-in may be gone by the time static destructors run, and an
// archive still open at exit needs no closing.
ArchiveState& archive() {
  static ArchiveState& state = *new ArchiveState;
  return state;
}

// The one buffer every read of the decoder is handed out from.
uint8_t readBuffer[kReadBufferSize];

// May deliver less than wanted: a request for 10000 bytes yields at most 4096, and the decoder has
// to ask again. The bytes stay valid until the next call, which overwrites the same buffer. At the
// end of the file it succeeds with a size of 0.
int readArchive(sevenzip::InputStream* self, const void** data, size_t wanted, size_t* size) {
  auto* input = static_cast<ArchiveInput*>(self);
  const DWORD count = static_cast<DWORD>(std::min<size_t>(wanted, kReadBufferSize));
  DWORD done = 0;
  *data = readBuffer;
  *size = 0;
  if (!ReadFile(input->file.get(), readBuffer, count, &done, nullptr)) return kReadFailed;
  *size = done;
  return 0;
}

int seekArchive(sevenzip::InputStream* self, uint64_t position) {
  auto* input = static_cast<ArchiveInput*>(self);
  LONG high = static_cast<LONG>(position >> 32);
  const DWORD low = SetFilePointer(input->file.get(), static_cast<LONG>(position & 0xFFFFFFFFu),
                                   &high, FILE_BEGIN);
  // 0xFFFFFFFF is also a legitimate low half of a position in a large file, so the last error
  // decides whether the seek failed.
  if (low == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR) return kSeekFailed;
  return 0;
}

[[noreturn]] void archiveFailure() {
  throwException(kIOException);
}

// Multiplies by 31 and adds, in unsigned arithmetic so that overflow wraps: "ab" gives 31 * 97 +
// 98 = 3105. It must agree with hashOfUnits for ASCII names, or stored entries would not be found.
int32_t hashOfBytes(std::string_view bytes) {
  uint32_t h = 0;
  for (char byte : bytes) h = 31 * h + static_cast<uint32_t>(static_cast<int8_t>(byte));
  return static_cast<int32_t>(h);
}

// The hash of a requested path, over the low byte of each unit.
int32_t hashOfUnits(std::u16string_view units) {
  uint32_t h = 0;
  for (char16_t unit : units) {
    h = 31 * h + static_cast<uint32_t>(static_cast<int8_t>(static_cast<uint8_t>(unit)));
  }
  return static_cast<int32_t>(h);
}

// Stored names are ASCII: a unit outside ASCII never matches.
bool sameName(std::u16string_view requested, const std::string& stored) {
  if (requested.size() != stored.size()) return false;
  for (size_t i = 0; i < stored.size(); ++i) {
    // The hash looks at low bytes alone, so U+0141 hashes like "A" (0x41); this test keeps such a
    // pair from matching.
    if (requested[i] >= 0x80 || requested[i] != static_cast<unsigned char>(stored[i])) {
      return false;
    }
  }
  return true;
}

uint32_t bucketOf(int32_t hash, size_t bucketCount) {
  // Unsigned, so that a negative hash still gives a valid index: -1 with 10 buckets becomes
  // 4294967295 % 10 = 5. The count must not be 0.
  return static_cast<uint32_t>(hash) % static_cast<uint32_t>(bucketCount);
}

NameIndex buildIndex(const sevenzip::Database& database) {
  NameIndex index;
  const size_t files = static_cast<size_t>(
      std::count_if(database.entries.begin(), database.entries.end(),
                    [](const sevenzip::Entry& entry) { return !entry.isDirectory; }));
  // One bucket per file. An archive without files gets no buckets, and the loop below then skips
  // every entry before it would divide by that count.
  index.buckets.assign(files, kNoNode);
  index.nodes.reserve(files);
  // The last node of each chain, so that appending needs no walk. Appending keeps archive order,
  // and of two entries with the same name the earlier one is found.
  std::vector<int32_t> tails(files, kNoNode);
  for (uint32_t i = 0; i < database.entries.size(); ++i) {
    const sevenzip::Entry& entry = database.entries[i];
    if (entry.isDirectory) continue;
    const int32_t hash = hashOfBytes(entry.name);
    const uint32_t bucket = bucketOf(hash, files);
    const int32_t node = static_cast<int32_t>(index.nodes.size());
    index.nodes.push_back({hash, i, kNoNode});
    if (tails[bucket] == kNoNode) {
      index.buckets[bucket] = node;
    } else {
      index.nodes[static_cast<size_t>(tails[bucket])].next = node;
    }
    tails[bucket] = node;
  }
  return index;
}

// The stored form of a requested path: "/" separators and no leading one; nullopt when the
// path is too long for the archive.
std::optional<std::u16string> entryName(const DString& path) {
  std::u16string name(path.view());
  // Separators are replaced before the leading one is removed, so "\data\a.png" also becomes
  // "data/a.png". Just one leading separator goes.
  std::replace(name.begin(), name.end(), u'\\', u'/');
  if (!name.empty() && name.front() == u'/') name.erase(0, 1);
  if (name.size() >= static_cast<size_t>(D7zipInputStream::kMaxPathLength)) return std::nullopt;
  return name;
}

// The entry number of the name, or kNotFound.
int64_t findEntry(std::u16string_view name) {
  const ArchiveState& state = archive();
  const NameIndex& index = state.index;
  // Guards the modulo in bucketOf against a count of 0, both for an archive without files and
  // after closing.
  if (index.buckets.empty()) return kNotFound;
  const int32_t hash = hashOfUnits(name);
  for (int32_t node = index.buckets[bucketOf(hash, index.buckets.size())]; node != kNoNode;
       node = index.nodes[static_cast<size_t>(node)].next) {
    const IndexNode& candidate = index.nodes[static_cast<size_t>(node)];
    if (candidate.hash == hash && sameName(name, state.database.entries[candidate.entry].name)) {
      return candidate.entry;
    }
  }
  return kNotFound;
}

void requireOpenArchive() {
  if (!archive().open) archiveFailure();
}

}  // namespace

namespace {

// Outlives the exception, so the reason can still be fetched afterwards; the next attempt to open
// an archive clears it.
std::u16string openFailureText;

std::u16string reasonOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return u"not found";
    case ERROR_ACCESS_DENIED:
      return u"access denied, or not a file";
    case ERROR_FILENAME_EXCED_RANGE:
      return u"the name is too long";
    default: {
      const std::string digits = std::to_string(error);
      return u"system error " + std::u16string(digits.begin(), digits.end());
    }
  }
}

// Notes why the archive did not open, then raises IOException.
[[noreturn]] void failToOpen(std::u16string_view path, std::u16string_view reason) {
  openFailureText = wince::fromUtf8(wince::hostPathOf(path).value_or("?"));
  openFailureText += u": ";
  openFailureText += reason;
  archiveFailure();
}

}  // namespace

std::u16string D7zipInputStream::openFailure() {
  return openFailureText;
}

void D7zipInputStream::openArchive(DStringPtr name) {
  // The previous archive goes first, so a failed attempt leaves none open.
  closeArchive();
  openFailureText.clear();
  const std::optional<std::u16string> fileName = DFileName::inProgramFolder(name->view());
  if (!fileName) failToOpen(name->view(), u"the name leaves the program folder");
  // Released only after its last use; from here on the path is held in fileName.
  name.release();
  DFileHandle file(CreateFileW(fileName->c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.isOpen()) failToOpen(*fileName, reasonOf(GetLastError()));
  DWORD high = 0;
  const DWORD low = GetFileSize(file.get(), &high);
  // As with seeking, 0xFFFFFFFF may be a real low half of the size, so the error code is needed
  // too.
  if (low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) {
    failToOpen(*fileName, u"its size cannot be read");
  }

  ArchiveState& state = archive();
  state.input.read = readArchive;
  state.input.seek = seekArchive;
  state.input.length = (static_cast<uint64_t>(high) << 32) | low;
  state.input.file = std::move(file);
  // Built in locals and moved into the shared state once both are complete, so a damaged archive
  // leaves no half-filled index behind.
  sevenzip::Database database;
  NameIndex index;
  bool indexed = false;
  try {
    if (sevenzip::openArchive(state.input, database) == sevenzip::kOk) {
      index = buildIndex(database);
      indexed = true;
    }
  } catch (const std::bad_alloc&) {
    indexed = false;
  }
  if (!indexed) {
    state.input.file.reset();
    failToOpen(*fileName, u"not a 7z archive that can be read (damaged or cut short)");
  }
  state.database = std::move(database);
  state.index = std::move(index);
  // Set last: lookups are refused until the database and the index are in place.
  state.open = true;
}

void D7zipInputStream::closeArchive() {
  ArchiveState& state = archive();
  state.database = {};
  state.index = {};
  state.input.file.reset();
  state.open = false;
}

D7zipInputStreamPtr D7zipInputStream::open(DStringPtr path) {
  // A reference into the caller's string, so the entry name is copied from it before path is
  // released.
  const DString& requested = *path;
  requireOpenArchive();
  D7zipInputStreamPtr stream = new D7zipInputStream();
  const std::optional<std::u16string> name = entryName(requested);
  path.release();
  if (!name) archiveFailure();
  const int64_t entry = findEntry(*name);
  if (entry == kNotFound) archiveFailure();
  ArchiveState& state = archive();
  sevenzip::Extracted extracted;
  // kMaxEntrySize is handed to the decoder as the limit for the unpacked entry; a result other
  // than kOk ends in IOException like a missing name.
  if (sevenzip::extractEntry(state.input, state.database, static_cast<uint32_t>(entry),
                             kMaxEntrySize, extracted) != sevenzip::kOk) {
    archiveFailure();
  }
  stream->data_ = std::move(extracted.data);
  stream->size_ = static_cast<uint32_t>(extracted.size);
  return stream;
}

// Answers from the archive's directory without unpacking. A missing or overlong name gives -1,
// while a closed archive raises IOException.
int32_t D7zipInputStream::getSize(DStringPtr path) {
  const DString& requested = *path;
  requireOpenArchive();
  const std::optional<std::u16string> name = entryName(requested);
  path.release();
  if (!name) return kNotFound;
  const int64_t entry = findEntry(*name);
  if (entry == kNotFound) return kNotFound;
  const uint64_t size = archive().database.entries[static_cast<size_t>(entry)].size;
  // Capped at 2147483647, since a larger size would not fit the result.
  return static_cast<int32_t>(std::min<uint64_t>(size, std::numeric_limits<int32_t>::max()));
}

int32_t D7zipInputStream::read(DbyteArrayPtr b, int32_t off, int32_t len) {
  if (b.isNull()) throwException(kNullPointerException);
  // The sum is taken in 64 bits: an offset of 2147483647 plus a length of 1 would overflow 32 bits
  // and slip past the check.
  if (off < 0 || len < 0 || static_cast<int64_t>(off) + len > b->length()) {
    throwException(kArrayIndexOutOfBoundsException);
  }
  // pos_ never exceeds size_, so the subtraction cannot wrap. With size 10, position 8 and length
  // 5, 2 bytes are copied. At the end the result is 0, unlike the single-byte read, which gives
  // -1.
  const uint32_t n = std::min(static_cast<uint32_t>(len), size_ - pos_);
  if (n == 0) return 0;
  std::memcpy(b->data() + off, data_.get() + pos_, n);
  pos_ += n;
  return static_cast<int32_t>(n);
}

int32_t D7zipInputStream::read() {
  if (pos_ >= size_) return -1;
  return data_[pos_++];
}

void D7zipInputStream::close() {
  data_.reset();
  // With size and position both 0, later reads see the end of the data and do not touch the freed
  // buffer.
  size_ = 0;
  pos_ = 0;
}

int64_t D7zipInputStream::skip(int64_t n) {
  if (n <= 0) return 0;
  // Limited to what is left, which also makes the narrowing cast below lossless: skipping 100 with
  // 4 bytes left moves by 4 and returns 4.
  const int64_t skipped = std::min<int64_t>(n, size_ - pos_);
  pos_ += static_cast<uint32_t>(skipped);
  return skipped;
}

}  // namespace zan::io
