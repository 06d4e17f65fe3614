// Writes the program's icon for the desktop's icon theme:
//   sb_icon SIZE FILE    an RGBA PNG, SIZE pixels square
//   sb_icon svg FILE     the scalable SVG
// Both are the bead the window shows, drawn by the same code at the size asked (the window's own
// is 32 pixels), so the window and the desktop show one icon drawn in one place. A size that is
// not a number from 16 to 1024, or a file that cannot be written, gives exit status 1.
#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "wince/WinCE.h"

namespace {

constexpr int kSmallestSide = 16;
constexpr int kLargestSide = 1024;

std::optional<int> parseSide(const std::string& text) {
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || value < kSmallestSide || value > kLargestSide) {
    return std::nullopt;
  }
  return static_cast<int>(value);
}

uint8_t channel(uint32_t argb, int shift) {
  return static_cast<uint8_t>((argb >> shift) & 0xFF);
}

// Rows of RGBA bytes.
std::vector<uint8_t> rgbaOf(const wince::detail::PaintPicture& picture) {
  std::vector<uint8_t> rgba;
  rgba.reserve(picture.pixels.size() * 4);
  for (uint32_t pixel : picture.pixels) {
    for (int shift : {16, 8, 0, 24}) rgba.push_back(channel(pixel, shift));
  }
  return rgba;
}

bool writePng(const std::string& path, const wince::detail::PaintPicture& picture) {
  const std::vector<uint8_t> rgba = rgbaOf(picture);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGBA;
  const bool written =
      png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return written;
}

bool writeText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: sb_icon SIZE FILE | sb_icon svg FILE\n";
    return 1;
  }
  const std::string size = argv[1];
  const std::string file = argv[2];
  bool written = false;
  if (size == "svg") {
    written = writeText(file, wince::detail::iconSvg());
  } else {
    const std::optional<int> side = parseSide(size);
    if (!side) {
      std::cerr << "sb_icon: the size must be a number from " << kSmallestSide << " to "
                << kLargestSide << ", or svg\n";
      return 1;
    }
    written = writePng(file, wince::detail::iconPicture(*side));
  }
  if (!written) {
    std::cerr << "sb_icon: cannot write " << file << "\n";
    return 1;
  }
  return 0;
}
