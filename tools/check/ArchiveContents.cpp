/*
 * Unpacks a 7z archive into memory through libarchive and hashes entry names. Each entry's data is
 * read to its end before the next header is asked for, and the handle frees itself on return and
 * on exceptions alike.
 */
#include "ArchiveContents.h"

#include <archive.h>
#include <archive_entry.h>

#include <memory>
#include <stdexcept>

namespace sbtools {
namespace {

constexpr size_t kReadBlock = 16384;
constexpr uint32_t kHashFactor = 31;

struct ArchiveCloser {
  void operator()(archive* a) const { archive_read_free(a); }
};
using ArchiveHandle = std::unique_ptr<archive, ArchiveCloser>;

// Needs a handle that is still open, because libarchive owns the message; the exception keeps a
// copy.
std::runtime_error archiveError(archive* a, const std::string& path) {
  const char* message = archive_error_string(a);
  return std::runtime_error(path + ": " + (message ? message : "cannot read the archive"));
}

}  // namespace

std::vector<ArchiveEntry> readArchive(const std::string& path) {
  ArchiveHandle handle(archive_read_new());
  if (!handle) throw std::runtime_error("out of memory");
  archive_read_support_format_7zip(handle.get());
  if (archive_read_open_filename(handle.get(), path.c_str(), kReadBlock) != ARCHIVE_OK) {
    throw archiveError(handle.get(), path);
  }
  std::vector<ArchiveEntry> entries;
  archive_entry* header = nullptr;
  int status = ARCHIVE_OK;
  while ((status = archive_read_next_header(handle.get(), &header)) == ARCHIVE_OK) {
    if (archive_entry_filetype(header) == AE_IFDIR) continue;
    ArchiveEntry entry;
    const char* name = archive_entry_pathname(header);
    entry.name = name ? name : "";
    std::vector<uint8_t> block(kReadBlock);
    la_ssize_t got = 0;
    while ((got = archive_read_data(handle.get(), block.data(), block.size())) > 0) {
      entry.bytes.insert(entry.bytes.end(), block.begin(), block.begin() + got);
    }
    // Zero ends an entry's data, a negative count is a failure.
    if (got < 0) throw archiveError(handle.get(), path);
    entries.push_back(std::move(entry));
  }
  // Anything but a clean end counts as a failure, warnings included.
  if (status != ARCHIVE_EOF) throw archiveError(handle.get(), path);
  return entries;
}

uint32_t entryNameHash(const std::string& name) {
  uint32_t hash = 0;
  for (char c : name) {
    // Bytes from 0x80 on are sign-extended: 0xE9 adds 0xFFFFFFE9, that is -23. The sum wraps at 32
    // bits.
    hash = kHashFactor * hash + static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(c)));
  }
  return hash;
}

}  // namespace sbtools
