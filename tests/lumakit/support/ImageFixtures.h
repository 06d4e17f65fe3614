// The loose-file program folder that pictures are read from, and pixel helpers for surfaces
// (the pictures themselves are encoded with common/PictureEncoding.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/SurfacePixels.h"
#include "common/TempFolder.h"
#include "displaykit/DisplayKit.h"

namespace lumakit_test {

using Bytes = std::vector<uint8_t>;

// A temporary folder that the framework takes as the program folder ("app.fullpath") while
// the object lives.
class ProgramFolder {
 public:
  ProgramFolder();
  ~ProgramFolder();
  ProgramFolder(const ProgramFolder&) = delete;
  ProgramFolder& operator=(const ProgramFolder&) = delete;

  // Writes the bytes under the relative path ("img/back.png"), making its folders.
  void write(const std::string& relativePath, const Bytes& bytes) const;
  const std::filesystem::path& path() const { return folder_; }

 private:
  test_support::TempFolder root_{"lumakit-images"};
  std::filesystem::path folder_;
};

using test_support::paint;
using test_support::pixelsOf;

// One text line per row: '#' for a pixel other than `background`, '.' for it.
std::vector<std::string> inkRows(const displaykit::Surface& surface, uint16_t background);

// The smallest box holding every pixel other than the background; empty (right <= left)
// when there is none.
displaykit::Rect inkBounds(const displaykit::Surface& surface, uint16_t background);

}  // namespace lumakit_test
