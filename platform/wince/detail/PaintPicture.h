// Inside the painting stand-in: the pixels of a bitmap and how bitmaps are made from them.
#pragma once

#include <cstdint>
#include <vector>

#include "wince/detail/PaintTypes.h"

namespace wince::detail {

// Rows from the top, 0xAARRGGBB per pixel (bitmaps ignore the alpha byte).
struct PaintPicture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

// A new bitmap object holding the picture.
HBITMAP createBitmap(PaintPicture picture);
// The picture of a bitmap, or null for an unknown handle.
const PaintPicture* pictureOfBitmap(HGDIOBJ bitmap);

}  // namespace wince::detail
