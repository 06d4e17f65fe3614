// One entry of a non-solid archive made into an archive of its own: a start header and an entry
// table written for it, around the entry's packed bytes where they lie in the caller's file.
// The decoder reads that archive without touching the rest of the file.
#pragma once

#include <cstdint>
#include <string>

namespace sevenzip {

struct LoneEntry {
  bool hasData = false;    // false for directories and empty files: nothing to decode
  uint64_t packStart = 0;  // where the packed bytes start in the caller's file
  uint64_t packSize = 0;
  uint64_t size = 0;        // unpacked
  std::string startHeader;  // 32 bytes, pointing at `table` right behind the packed bytes
  std::string table;
};

}  // namespace sevenzip
