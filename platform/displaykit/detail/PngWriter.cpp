// Surfaces to PNG files, for the frame dump and for tests. libpng's errors jump back to the
// stage's setjmp, which holds only plain locals.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <new>
#include <vector>

#include "displaykit/DisplayKit.h"
#include "displaykit/detail/PngStruct.h"
#include "wince/Owners.h"

namespace displaykit {

namespace {

constexpr int kEightBits = 8;
constexpr int kRgbChannels = 3;

// 5 or 6 bits widened to 8 by repeating the top bits, so the full value maps to 255.
png_byte Widen5(unsigned value) {
  return static_cast<png_byte>((value << 3) | (value >> 2));
}
png_byte Widen6(unsigned value) {
  return static_cast<png_byte>((value << 2) | (value >> 4));
}

void ToRgbRow(const uint16_t* in, int32_t width, png_bytep out) {
  for (int32_t x = 0; x < width; ++x) {
    const unsigned pixel = in[x];
    out[3 * x] = Widen5(pixel >> 11);
    out[3 * x + 1] = Widen6((pixel >> 5) & 0x3F);
    out[3 * x + 2] = Widen5(pixel & 0x1F);
  }
}

bool WriteStages(png_structp png, png_infop info, std::FILE* file, const Surface* surface,
                 png_bytep row) {
  if (setjmp(png_jmpbuf(png)) != 0) {
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(surface->width),
               static_cast<png_uint_32>(surface->height), kEightBits, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int32_t y = 0; y < surface->height; ++y) {
    ToRgbRow(surface->Row(y), surface->width, row);
    png_write_row(png, row);
  }
  png_write_end(png, info);
  return true;
}

}  // namespace

bool WritePngFile(const Surface& surface, const std::string& path) {
  if (surface.width < 1 || surface.height < 1) {
    return false;
  }
  std::vector<png_byte> row;
  try {
    row.resize(static_cast<size_t>(surface.width) * kRgbChannels);
  } catch (const std::bad_alloc&) {
    return false;
  }
  wince::FilePtr file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    return false;
  }
  bool written = false;
  {
    detail::PngStruct writer(detail::PngStruct::Direction::kWrite);
    written = writer.IsReady() &&
              WriteStages(writer.png(), writer.info(), file.get(), &surface, row.data());
  }
  return std::fclose(file.release()) == 0 && written;
}

}  // namespace displaykit
