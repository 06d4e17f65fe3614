/*
 * Moves pictures between packed RGB pixels and PNG or JPEG bytes, and finds pixels that almost
 * match the key colour. decodePicture picks the decoder from the first bytes; both decoders bound
 * the size before allocating pixels, and the encoders go through the same packed byte rows.
 * Failures of either library end as std::runtime_error. For JPEG this takes two steps: the raw
 * functions catch the library's jump and return false, and only their callers, which own the C++
 * objects, throw.
 */
#include "Picture.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

namespace sbmedia {
namespace {

constexpr size_t kPngSignatureBytes = 8;
constexpr int kMaxSide = 4096;    // larger pictures are taken for damaged data
constexpr int kKeyMargin = 0x60;  // min(red, blue) - green above this reads as magenta

// The channels come back as int so that nearKey can subtract them and get a negative result.
int red(uint32_t rgb) {
  return static_cast<int>((rgb >> 16) & 0xFF);
}
int green(uint32_t rgb) {
  return static_cast<int>((rgb >> 8) & 0xFF);
}
int blue(uint32_t rgb) {
  return static_cast<int>(rgb & 0xFF);
}

// --- PNG (libpng's simplified interface, which reports errors by result) ----------------------

struct PngImageOwner {
  png_image image{};
  PngImageOwner() { image.version = PNG_IMAGE_VERSION; }
  ~PngImageOwner() { png_image_free(&image); }
};

DecodedPicture decodePng(std::span<const uint8_t> bytes) {
  PngImageOwner owner;
  if (!png_image_begin_read_from_memory(&owner.image, bytes.data(), bytes.size()))
    throw std::runtime_error(std::string("PNG: ") + owner.image.message);
  const png_uint_32 width = owner.image.width;
  const png_uint_32 height = owner.image.height;
  // The size comes from the header alone, so a damaged one is refused before memory is reserved
  // for it.
  if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide)
    throw std::runtime_error("PNG: unreasonable size");
  // Alpha is kept here, unlike in the game's loader, so that it can be counted.
  owner.image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(owner.image));
  // A row stride of 0 asks for tightly packed rows, which the loop below relies on when it steps
  // four bytes per pixel.
  if (!png_image_finish_read(&owner.image, nullptr, rgba.data(), 0, nullptr))
    throw std::runtime_error(std::string("PNG: ") + owner.image.message);
  DecodedPicture decoded;
  decoded.picture = Picture(static_cast<int>(width), static_cast<int>(height));
  for (size_t i = 0; i < decoded.picture.pixels.size(); ++i) {
    const uint8_t* p = &rgba[i * 4];
    decoded.picture.pixels[i] = (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
    // Alpha is counted but not applied: a half-transparent pixel keeps its stored colour.
    if (p[3] != 0xFF) ++decoded.alphaBelowOpaque;
  }
  return decoded;
}

std::vector<uint8_t> rgbBytes(const Picture& picture) {
  std::vector<uint8_t> bytes(picture.pixels.size() * 3);
  for (size_t i = 0; i < picture.pixels.size(); ++i) {
    const uint32_t p = picture.pixels[i];
    bytes[i * 3] = static_cast<uint8_t>(red(p));
    bytes[i * 3 + 1] = static_cast<uint8_t>(green(p));
    bytes[i * 3 + 2] = static_cast<uint8_t>(blue(p));
  }
  return bytes;
}

// --- JPEG (libjpeg reports errors through a handler that must not return: it jumps back to the
// guarded call, whose frame holds no objects with destructors) -----------------------------------

struct JpegErrors {
  // Has to stay the first member: libjpeg hands back a pointer to the manager, and jpegFailed
  // casts it to the whole structure.
  jpeg_error_mgr manager;
  std::jmp_buf escape;
  char message[JMSG_LENGTH_MAX];
};

void jpegFailed(j_common_ptr info) {
  auto* errors = reinterpret_cast<JpegErrors*>(info->err);
  (*info->err->format_message)(info, errors->message);
  std::longjmp(errors->escape, 1);
}

// Drops warnings and trace messages, so damage that libjpeg can recover from does not fail the
// decoding.
void jpegQuiet(j_common_ptr, int) {}

void installErrors(JpegErrors& errors) {
  // Fills in the whole table of handlers, so the two replacements must come after it.
  jpeg_std_error(&errors.manager);
  errors.manager.error_exit = jpegFailed;
  errors.manager.emit_message = jpegQuiet;
  errors.message[0] = '\0';
}

// Decodes into `out` (width x height x 3 bytes, allocated with malloc by the call); false on
// failure with the reason in errors.message.
bool decodeJpegRaw(const uint8_t* data, size_t size, JpegErrors& errors, unsigned char** out,
                   int* width, int* height) {
  jpeg_decompress_struct info;
  info.err = &errors.manager;
  // setjmp returns 0 when first called and 1 when jpegFailed jumps back. The buffer is reached
  // through the caller's pointer, since a local changed after setjmp could have lost its value;
  // the caller must start it as nullptr for the free to be valid.
  if (setjmp(errors.escape)) {
    jpeg_destroy_decompress(&info);
    std::free(*out);
    *out = nullptr;
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  // Set after the header is read, which chooses a default output colour space, and before
  // decompression starts, which fixes it.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  *width = static_cast<int>(info.output_width);
  *height = static_cast<int>(info.output_height);
  if (*width <= 0 || *height <= 0 || *width > kMaxSide || *height > kMaxSide ||
      info.output_components != 3) {
    std::snprintf(errors.message, sizeof errors.message, "unexpected size or layout");
    jpeg_destroy_decompress(&info);
    return false;
  }
  const size_t stride = static_cast<size_t>(*width) * 3;
  *out = static_cast<unsigned char*>(std::malloc(stride * static_cast<size_t>(*height)));
  if (!*out) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = *out + stride * info.output_scanline;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

bool encodeJpegRaw(const uint8_t* rgb, int width, int height, int quality, JpegErrors& errors,
                   unsigned char** out, unsigned long* size) {
  jpeg_compress_struct info;
  info.err = &errors.manager;
  if (setjmp(errors.escape)) {
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  // With a null buffer and size 0 on entry, libjpeg allocates the output with malloc, so the
  // caller releases it with free.
  jpeg_mem_dest(&info, out, size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // The defaults depend on the input colour space and include a quality, so this call belongs
  // after the one and before the other.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  const size_t stride = static_cast<size_t>(width) * 3;
  while (info.next_scanline < info.image_height) {
    // libjpeg's row type is not const, but compression only reads the rows.
    JSAMPROW row = const_cast<uint8_t*>(rgb) + stride * info.next_scanline;
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

struct MallocDeleter {
  void operator()(unsigned char* p) const { std::free(p); }
};

DecodedPicture decodeJpeg(std::span<const uint8_t> bytes) {
  JpegErrors errors;
  installErrors(errors);
  unsigned char* raw = nullptr;
  int width = 0;
  int height = 0;
  if (!decodeJpegRaw(bytes.data(), bytes.size(), errors, &raw, &width, &height))
    throw std::runtime_error(std::string("JPEG: ") + errors.message);
  // Takes ownership before the picture is allocated, so the buffer is freed even if that throws.
  const std::unique_ptr<unsigned char, MallocDeleter> owner(raw);
  DecodedPicture decoded;
  decoded.jpeg = true;
  decoded.picture = Picture(width, height);
  for (size_t i = 0; i < decoded.picture.pixels.size(); ++i) {
    const unsigned char* p = raw + i * 3;
    decoded.picture.pixels[i] = (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
  }
  return decoded;
}

}  // namespace

bool Picture::opaque() const {
  return std::none_of(pixels.begin(), pixels.end(), [](uint32_t p) { return p == kKeyColour; });
}

// Clips to this picture, so the position may be negative: a source 4 wide pasted at x -1 fills
// columns 0 to 2 from its columns 1 to 3. Key-coloured pixels are copied like others and overwrite
// what was there.
void Picture::paste(const Picture& source, int x, int y) {
  for (int sy = 0; sy < source.height; ++sy) {
    const int ty = y + sy;
    if (ty < 0 || ty >= height) continue;
    for (int sx = 0; sx < source.width; ++sx) {
      const int tx = x + sx;
      if (tx >= 0 && tx < width) at(tx, ty) = source.at(sx, sy);
    }
  }
}

std::vector<uint8_t> encodePng(const Picture& picture) {
  if (picture.width <= 0 || picture.height <= 0) throw std::runtime_error("PNG: empty picture");
  const std::vector<uint8_t> rgb = rgbBytes(picture);
  PngImageOwner owner;
  owner.image.width = static_cast<png_uint_32>(picture.width);
  owner.image.height = static_cast<png_uint_32>(picture.height);
  owner.image.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  // Without a buffer this call only reports the size needed; the second one writes, and the vector
  // is then cut to the bytes used.
  if (!png_image_write_to_memory(&owner.image, nullptr, &size, 0, rgb.data(), 0, nullptr))
    throw std::runtime_error(std::string("PNG: ") + owner.image.message);
  std::vector<uint8_t> out(size);
  if (!png_image_write_to_memory(&owner.image, out.data(), &size, 0, rgb.data(), 0, nullptr))
    throw std::runtime_error(std::string("PNG: ") + owner.image.message);
  out.resize(size);
  return out;
}

std::vector<uint8_t> encodeJpeg(const Picture& picture, int quality) {
  if (picture.width <= 0 || picture.height <= 0) throw std::runtime_error("JPEG: empty picture");
  const std::vector<uint8_t> rgb = rgbBytes(picture);
  JpegErrors errors;
  installErrors(errors);
  unsigned char* raw = nullptr;
  unsigned long size = 0;
  const bool done =
      encodeJpegRaw(rgb.data(), picture.width, picture.height, quality, errors, &raw, &size);
  const std::unique_ptr<unsigned char, MallocDeleter> owner(raw);
  if (!done) throw std::runtime_error(std::string("JPEG: ") + errors.message);
  return std::vector<uint8_t>(raw, raw + size);
}

DecodedPicture decodePicture(std::span<const uint8_t> bytes) {
  // The length is tested first because png_sig_cmp reads all eight bytes. Data without the
  // signature goes to the JPEG decoder, which raises the error if it is not JPEG either.
  if (bytes.size() >= kPngSignatureBytes && png_sig_cmp(bytes.data(), 0, kPngSignatureBytes) == 0)
    return decodePng(bytes);
  return decodeJpeg(bytes);
}

// The exact key is meant to be there and does not count. Red 0xC0, green 0x20 and blue 0xA0 give
// 160 - 32 = 128, above the margin of 96, so that pixel counts; with blue 0x70 the result is 80
// and it does not.
bool nearKey(uint32_t rgb) {
  if (rgb == kKeyColour) return false;
  const bool keyedBy565 =
      (red(rgb) >> 3) == 0x1F && (green(rgb) >> 2) == 0 && (blue(rgb) >> 3) == 0x1F;
  return keyedBy565 || std::min(red(rgb), blue(rgb)) - green(rgb) > kKeyMargin;
}

int countFringe(const Picture& picture) {
  return static_cast<int>(std::count_if(picture.pixels.begin(), picture.pixels.end(), nearKey));
}

}  // namespace sbmedia
