// Inside the kit: RGB565 pixels converted to a window's 32-bit format and enlarged by a whole
// number in the same pass, the presenter's way of turning what changed of a frame into window
// pixels. Four pixels at a time where the processor has SSE2.
#pragma once

#include <cstdint>

#include "displaykit/DisplayKit.h"

namespace displaykit {

// Where a channel's 8 bits go in a 32-bit pixel, and the bits always set (alpha).
struct PixelLayout {
  uint32_t redShift = 16;
  uint32_t greenShift = 8;
  uint32_t blueShift = 0;
  uint32_t alphaMask = 0;
};

// One RGB565 pixel in the layout, each channel widened by repeating its top bits, so white stays
// white.
uint32_t ConvertPixel(uint16_t pixel, const PixelLayout& layout);

// Writes a rectangle of an RGB565 frame (rows of frameWidth pixels), converted, each pixel as a
// scale x scale block: to `out`, where the rectangle's top-left pixel goes, rows `pitch` bytes
// apart. The rectangle lies inside the frame; scale is at least 1.
void EnlargeConverted(const uint16_t* frame, int32_t frameWidth, const Rect& rect, int32_t scale,
                      const PixelLayout& layout, uint8_t* out, int32_t pitch);

}  // namespace displaykit
