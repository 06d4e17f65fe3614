// The shared body of the image-decoder fuzz targets: a decoded image must be whole.
#pragma once

#include <cstdint>

#include "displaykit/DisplayKit.h"

namespace fuzzing {

// Reads every pixel, so a surface shorter than it claims shows up under the address sanitizer.
inline void readEveryPixel(const displaykit::KeyedSurfacePtr& image) {
  if (!image) return;
  uint32_t sum = 0;
  for (int32_t y = 0; y < image->surface->height; ++y) {
    for (int32_t x = 0; x < image->surface->width; ++x) sum += image->surface->At(x, y);
  }
  volatile uint32_t sink = sum;
  (void)sink;
}

}  // namespace fuzzing
