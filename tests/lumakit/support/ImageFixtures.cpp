#include "lumakit/support/ImageFixtures.h"

#include <png.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "wince/System.h"

#include <jpeglib.h>

namespace lumakit_test {

namespace fs = std::filesystem;

namespace {

void appendToBytes(png_structp png, png_bytep data, size_t length) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

}  // namespace

Bytes encodePng(const PngPicture& picture) {
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, appendToBytes, nullptr);
  png_set_IHDR(png, info, picture.width, picture.height, picture.bitDepth, picture.colourType,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> palette;
  for (const auto& entry : picture.palette) palette.push_back({entry[0], entry[1], entry[2]});
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  if (!picture.transparency.empty()) {
    png_set_tRNS(png, info, picture.transparency.data(),
                 static_cast<int>(picture.transparency.size()), nullptr);
  }
  png_write_info(png, info);
  const size_t rowBytes = picture.rows.size() / picture.height;
  std::vector<png_bytep> rows;
  for (int y = 0; y < picture.height; ++y) {
    rows.push_back(const_cast<png_bytep>(picture.rows.data() + rowBytes * y));
  }
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

Bytes encodeJpeg(const JpegPicture& picture) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = picture.width;
  info.image_height = picture.height;
  info.input_components = picture.components;
  info.in_color_space = picture.components == 3 ? JCS_RGB : JCS_GRAYSCALE;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 100, 1);
  jpeg_start_compress(&info, 1);
  const size_t rowBytes = static_cast<size_t>(picture.width) * picture.components;
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(picture.pixels.data() + rowBytes * info.next_scanline);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  Bytes out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

ProgramFolder::ProgramFolder() {
  std::string pattern = (fs::temp_directory_path() / "lumakit-images-XXXXXX").string();
  if (mkdtemp(pattern.data()) != nullptr) root_ = pattern;
  folder_ = root_ / "prog";
  fs::create_directories(folder_);
  wince::testing::setModulePath((folder_ / "sunnybeads").string());
}

ProgramFolder::~ProgramFolder() {
  wince::testing::setModulePath(std::nullopt);
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

void ProgramFolder::write(const std::string& relativePath, const Bytes& bytes) const {
  const fs::path file = folder_ / relativePath;
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint16_t> pixelsOf(const displaykit::Surface& surface) {
  std::vector<uint16_t> out;
  for (int32_t y = 0; y < surface.height; ++y) {
    for (int32_t x = 0; x < surface.width; ++x) out.push_back(surface.At(x, y));
  }
  return out;
}

void paint(displaykit::Surface& surface, const std::vector<uint16_t>& pixels) {
  for (int32_t y = 0; y < surface.height; ++y) {
    for (int32_t x = 0; x < surface.width; ++x) surface.At(x, y) = pixels[y * surface.width + x];
  }
}

std::vector<std::string> inkRows(const displaykit::Surface& surface, uint16_t background) {
  std::vector<std::string> rows;
  for (int32_t y = 0; y < surface.height; ++y) {
    std::string row;
    for (int32_t x = 0; x < surface.width; ++x) row += surface.At(x, y) == background ? '.' : '#';
    rows.push_back(row);
  }
  return rows;
}

displaykit::Rect inkBounds(const displaykit::Surface& surface, uint16_t background) {
  displaykit::Rect box{surface.width, surface.height, 0, 0};
  for (int32_t y = 0; y < surface.height; ++y) {
    for (int32_t x = 0; x < surface.width; ++x) {
      if (surface.At(x, y) == background) continue;
      box.left = std::min(box.left, x);
      box.top = std::min(box.top, y);
      box.right = std::max(box.right, x + 1);
      box.bottom = std::max(box.bottom, y + 1);
    }
  }
  return box;
}

}  // namespace lumakit_test
