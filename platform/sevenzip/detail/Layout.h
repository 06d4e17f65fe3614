// Where the entries of an archive lie, read from its entry table once: every entry as a
// LoneEntry, so that reading one goes straight to its packed bytes.
//
// Only archives whose folders each hold one entry (non-solid ones) are taken apart, and only
// when the table says exactly what libarchive read from it; anything else (solid folders,
// external or additional streams, a table this reading does not follow) gives no layout, and
// entries are then found by walking the table as before.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "sevenzip/SevenZip.h"
#include "sevenzip/detail/LoneEntry.h"

namespace sevenzip {

struct Layout {
  std::vector<LoneEntry> entries;  // one per entry of the Database, in its order
};

// The parts of a table's start header that place the table.
struct StartHeader {
  uint64_t tableOffset = 0;  // behind the 32-byte start header
  uint64_t tableSize = 0;
};

constexpr size_t kStartHeaderSize = 32;
// The first byte of a table that is itself packed: the streams that unpack into the table
// follow it.
constexpr uint8_t kEncodedTable = 0x17;

// The start header of the file's first 32 bytes, or nullopt without the 7z signature.
std::optional<StartHeader> startHeaderOf(const uint8_t* bytes);

// A packed table (starting with kEncodedTable) as a lone entry whose data is the plain table;
// nullopt when it cannot be followed.
std::optional<LoneEntry> encodedTableOf(const uint8_t* table, size_t size,
                                        const StartHeader& start);

// Every entry of the plain `table` as a lone entry, checked against what libarchive listed;
// nullopt when the archive cannot be taken apart so.
std::optional<Layout> layoutOf(const uint8_t* table, size_t size, const StartHeader& start,
                               const Database& database);

}  // namespace sevenzip
