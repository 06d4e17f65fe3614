// Arbitrary bytes into the JPEG decoder: it answers a whole image or null, and never crashes,
// aborts or leaks.
#include <cstddef>
#include <cstdint>

#include "displaykit/DisplayKit.h"

namespace {

// Reads every pixel, so a surface shorter than it claims shows up under the address sanitizer.
uint32_t SumOf(const displaykit::Surface& surface) {
  uint32_t sum = 0;
  for (int32_t y = 0; y < surface.height; ++y) {
    for (int32_t x = 0; x < surface.width; ++x) sum += surface.At(x, y);
  }
  return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto image = displaykit::DecodeJpeg(data, size);
  if (image) {
    volatile uint32_t sink = SumOf(*image->surface);
    (void)sink;
  }
  return 0;
}
