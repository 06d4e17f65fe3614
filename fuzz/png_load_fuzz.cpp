// Arbitrary bytes into the PNG loader: it answers a whole image or null, and never crashes,
// aborts or leaks.
#include <cstddef>
#include <cstdint>

#include "displaykit/DisplayKit.h"
#include "support/ImageFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::readEveryPixel(displaykit::DecodePng(data, size));
  return 0;
}
