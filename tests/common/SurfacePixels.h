// Reading and writing the pixels of a display-kit surface row by row, for tests of every layer
// that paints into surfaces.
#pragma once

#include <cstdint>
#include <vector>

#include "displaykit/DisplayKit.h"

namespace test_support {

// The pixels of the surface row by row.
inline std::vector<uint16_t> pixelsOf(const displaykit::Surface& surface) {
  std::vector<uint16_t> out;
  for (int32_t y = 0; y < surface.height; ++y) {
    for (int32_t x = 0; x < surface.width; ++x) out.push_back(surface.At(x, y));
  }
  return out;
}

// Sets every pixel of the surface from `pixels`, given row by row.
inline void paint(displaykit::Surface& surface, const std::vector<uint16_t>& pixels) {
  for (int32_t y = 0; y < surface.height; ++y) {
    for (int32_t x = 0; x < surface.width; ++x) surface.At(x, y) = pixels[y * surface.width + x];
  }
}

}  // namespace test_support
