// PNG from memory through libpng. libpng reports errors by longjmp to the setjmp of the stage
// that called it; each stage is a function holding only plain locals, so the jump skips no
// destructor, and everything with a destructor is made between the stages.
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <new>
#include <vector>

#include "displaykit/DisplayKit.h"
#include "displaykit/detail/PngStruct.h"

namespace displaykit {

namespace {

constexpr size_t kSignatureBytes = 8;
constexpr int kPaletteEntries = 256;
constexpr png_byte kFullyTransparent = 0;
constexpr int kRgbChannels = 3;
constexpr int kEightBits = 8;

// The cursor over the caller's bytes, which are borrowed and must outlive the decoding. position
// never exceeds size.
struct MemoryReader {
  const uint8_t* data;
  size_t size;
  size_t position;
};

void ReadFromMemory(png_structp png, png_bytep out, size_t length) {
  auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
  // Compared with what is left rather than as position + length, which could wrap. png_error does
  // not return, so the copy below never runs past the data.
  if (length > reader->size - reader->position) {
    png_error(png, "truncated");
  }
  std::memcpy(out, reader->data + reader->position, length);
  reader->position += length;
}

// What the header stage learns: the size, and for palette images the RGB565 of every index.
struct PngLayout {
  uint32_t width;
  uint32_t height;
  bool indexed;
  size_t rowBytes;
  uint16_t palette[kPaletteEntries];
};

void BuildPalette(png_structp png, png_infop info, uint16_t* palette) {
  png_colorp entries = nullptr;
  int entryCount = 0;
  png_get_PLTE(png, info, &entries, &entryCount);
  png_bytep alphas = nullptr;
  int alphaCount = 0;
  if (png_get_valid(png, info, PNG_INFO_tRNS) != 0) {
    png_get_tRNS(png, info, &alphas, &alphaCount, nullptr);
  }
  // Indices beyond the palette stay black.
  std::fill_n(palette, kPaletteEntries, uint16_t{0});
  for (int i = 0; i < entryCount && i < kPaletteEntries; ++i) {
    // alphas may be shorter than the palette; entries past its end are opaque. Only alpha 0 makes
    // a hole: an entry with alpha 128 keeps its full colour.
    const bool hole = alphas != nullptr && i < alphaCount && alphas[i] == kFullyTransparent;
    palette[i] = hole ? kColourKey : RGB565(entries[i].red, entries[i].green, entries[i].blue);
  }
}

// Palette images stay one index per byte; everything else becomes 8-bit RGB.
void RequestTransforms(png_structp png, int colourType, int bitDepth) {
  if (colourType == PNG_COLOR_TYPE_PALETTE) {
    // Spreads 1, 2 and 4-bit indices to one byte each without scaling, so they still index the
    // palette.
    png_set_packing(png);
    return;
  }
  if (bitDepth == 16) {
    png_set_strip_16(png);
  }
  // Grey images, with or without alpha, lack the colour bit. Samples under 8 bits are scaled up
  // first, so 1-bit white becomes 255 and then 255, 255, 255.
  if ((colourType & PNG_COLOR_MASK_COLOR) == 0) {
    if (bitDepth < kEightBits) {
      png_set_expand_gray_1_2_4_to_8(png);
    }
    png_set_gray_to_rgb(png);
  }
  if ((colourType & PNG_COLOR_MASK_ALPHA) != 0) {
    png_set_strip_alpha(png);
  }
}

bool ReadPngHeader(png_structp png, png_infop info, PngLayout* layout) {
  // An error in any libpng call below, including those in BuildPalette and RequestTransforms,
  // lands here, so this function must not gain locals with destructors.
  if (setjmp(png_jmpbuf(png)) != 0) {
    return false;
  }
  png_read_info(png, info);
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int bitDepth = 0;
  int colourType = 0;
  png_get_IHDR(png, info, &width, &height, &bitDepth, &colourType, nullptr, nullptr, nullptr);
  layout->width = width;
  layout->height = height;
  layout->indexed = colourType == PNG_COLOR_TYPE_PALETTE;
  if (layout->indexed) {
    BuildPalette(png, info, layout->palette);
  }
  RequestTransforms(png, colourType, bitDepth);
  png_set_interlace_handling(png);
  // Applies the requested transforms to the info block. It must follow every request and precede
  // the queries below, which then describe the converted rows instead of those in the file.
  png_read_update_info(png, info);
  const int channels = png_get_channels(png, info);
  // ConvertRows relies on exactly one byte per index or three per RGB pixel; any other result is
  // refused.
  if (png_get_bit_depth(png, info) != kEightBits ||
      channels != (layout->indexed ? 1 : kRgbChannels)) {
    return false;
  }
  layout->rowBytes = png_get_rowbytes(png, info);
  // Rows must be packed: an RGB image 5 pixels wide has 15 bytes per row.
  return layout->rowBytes == static_cast<size_t>(width) * static_cast<size_t>(channels);
}

bool ReadPngRows(png_structp png, png_bytepp rows) {
  // A stage needs its own setjmp: the one in ReadPngHeader is dead once that function has
  // returned.
  if (setjmp(png_jmpbuf(png)) != 0) {
    return false;
  }
  // Runs every pass of an interlaced image, which is why the rows of the whole image must be
  // available at once.
  png_read_image(png, rows);
  return true;
}

void ConvertRows(const PngLayout& layout, const uint8_t* staged, Surface& surface) {
  for (int32_t y = 0; y < surface.height; ++y) {
    const uint8_t* in = staged + layout.rowBytes * static_cast<size_t>(y);
    uint16_t* out = surface.Row(y);
    for (int32_t x = 0; x < surface.width; ++x) {
      out[x] =
          layout.indexed ? layout.palette[in[x]] : RGB565(in[3 * x], in[3 * x + 1], in[3 * x + 2]);
    }
  }
}

}  // namespace

KeyedSurfacePtr DecodePng(const uint8_t* data, size_t size) {
  // Only peeks at the signature; the reader still starts at position 0, because libpng reads and
  // checks those bytes itself.
  if (data == nullptr || size < kSignatureBytes || png_sig_cmp(data, 0, kSignatureBytes) != 0) {
    return nullptr;
  }
  detail::PngStruct reader(detail::PngStruct::Direction::kRead);
  auto layout = std::unique_ptr<PngLayout>(new (std::nothrow) PngLayout{});
  if (!reader.IsReady() || !layout) {
    return nullptr;
  }
  MemoryReader memory{data, size, 0};
  png_set_read_fn(reader.png(), &memory, ReadFromMemory);
  // Set before the header is read, so an oversized image fails there, before any pixel buffer is
  // allocated.
  png_set_user_limits(reader.png(), kMaxSurfaceSide, kMaxSurfaceSide);
  if (!ReadPngHeader(reader.png(), reader.info(), layout.get())) {
    return nullptr;
  }
  auto surface =
      Surface::Create(static_cast<int32_t>(layout->width), static_cast<int32_t>(layout->height));
  if (!surface) {
    return nullptr;
  }
  std::vector<uint8_t> staged;
  std::vector<png_bytep> rows;
  try {
    staged.resize(layout->rowBytes * layout->height);
    rows.resize(layout->height);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  for (size_t y = 0; y < rows.size(); ++y) {
    // These pointers go into staged, so it must not be resized from here on.
    rows[y] = staged.data() + layout->rowBytes * y;
  }
  if (!ReadPngRows(reader.png(), rows.data())) {
    return nullptr;
  }
  ConvertRows(*layout, staged.data(), *surface);
  return MakeKeyedSurface(std::move(surface), kNoColourKey);
}

}  // namespace displaykit
