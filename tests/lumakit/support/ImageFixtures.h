// Small PNG and JPEG pictures encoded in the test, the loose-file program folder they are read
// from, and pixel helpers for surfaces.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "displaykit/DisplayKit.h"

namespace lumakit_test {

using Bytes = std::vector<uint8_t>;

// PNG colour types.
constexpr int kPngGrey = 0;
constexpr int kPngRgb = 2;
constexpr int kPngPalette = 3;
constexpr int kPngGreyAlpha = 4;
constexpr int kPngRgba = 6;

struct PngPicture {
  int width;
  int height;
  int colourType;
  int bitDepth;
  Bytes rows;  // packed rows as PNG stores them
  std::vector<std::array<uint8_t, 3>> palette = {};
  Bytes transparency = {};  // tRNS alphas of the palette entries
};
Bytes encodePng(const PngPicture& picture);

struct JpegPicture {
  int width;
  int height;
  int components;  // 3 RGB, 1 grey
  Bytes pixels;
};
Bytes encodeJpeg(const JpegPicture& picture);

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
  std::filesystem::path root_;
  std::filesystem::path folder_;
};

// The pixels of a surface row by row.
std::vector<uint16_t> pixelsOf(const displaykit::Surface& surface);
void paint(displaykit::Surface& surface, const std::vector<uint16_t>& pixels);
// One text line per row: '#' for a pixel other than `background`, '.' for it.
std::vector<std::string> inkRows(const displaykit::Surface& surface, uint16_t background);

// The smallest box holding every pixel other than the background; empty (right <= left)
// when there is none.
displaykit::Rect inkBounds(const displaykit::Surface& surface, uint16_t background);

}  // namespace lumakit_test
