// The entries of a 7z archive as the game sees them: files only (folders are no entries), in
// archive order, each with its whole unpacked bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sbtools {

struct ArchiveEntry {
  std::string name;
  std::vector<uint8_t> bytes;
};

// Raises std::runtime_error when the archive cannot be read.
std::vector<ArchiveEntry> readArchive(const std::string& path);

// The hash the game indexes entries by: h = 31 h + b over the name's bytes taken as signed.
uint32_t entryNameHash(const std::string& name);

}  // namespace sbtools
