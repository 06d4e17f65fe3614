// The 7z decoder of the stand-in. It reads an archive only through the caller's two callbacks,
// so the caller decides where the bytes come from and how many it hands out per call.
//
// `openArchive` reads the entry table once, and with it where each entry's packed bytes lie when
// every folder of the archive holds one entry (a non-solid archive, as the game's): every
// `extractEntry` then reads only that entry, as an archive of its own made around its packed
// bytes. In other archives `extractEntry` starts a fresh reader over the same callbacks, walks
// the table to the entry and decodes it. Either way the entry is decoded whole into a new
// buffer; nothing but the Database is kept between calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sevenzip {

// 0 is success; every other answer is a failure.
enum Result : int {
  kOk = 0,
  kDataError = 1,    // damaged or unsupported archive, or an entry without a name
  kMemoryError = 2,  // no room for the decoded entry
  kTooLarge = 3,     // the entry is above the caller's size limit; it was not decoded
  kNoEntry = 4,      // no entry of that number
};

// The archive file as the decoder sees it.
struct InputStream {
  // Hands out the next bytes at the current position in *data, *size of them (at most `wanted`,
  // 0 at the end of the file). Non-zero answers a failed read.
  int (*read)(InputStream* self, const void** data, size_t wanted, size_t* size);
  // Moves to `position` bytes from the start of the file: 0, or non-zero when that failed.
  int (*seek)(InputStream* self, uint64_t position);
  // The file's length in bytes.
  uint64_t length = 0;
};

struct Entry {
  std::string name;   // as stored: "/" between folders, no leading "/"
  uint64_t size = 0;  // unpacked
  bool isDirectory = false;
};

struct Layout;

// Every entry of an archive, directories included, in header order: an entry's number is its
// position here.
struct Database {
  std::vector<Entry> entries;
  // Where the entries lie, for reading one without walking the table; null when the archive
  // cannot be taken apart so.
  std::shared_ptr<const Layout> layout;
};

struct Extracted {
  std::unique_ptr<uint8_t[]> data;  // null for an empty entry
  size_t size = 0;
};

// Reads the entry table into `database`, which is left untouched on failure.
Result openArchive(InputStream& in, Database& database);

// Decodes entry `index` whole into `out`. An entry above `sizeLimit` bytes is refused before
// anything is decoded; decoded data that disagrees with the entry's size is a kDataError.
Result extractEntry(InputStream& in, const Database& database, uint32_t index, uint64_t sizeLimit,
                    Extracted& out);

}  // namespace sevenzip
