// Writes the program's icon for the desktop's icon theme as an RGBA PNG:
//   sb_icon SIZE FILE
// The picture is the one the window shows, enlarged nearest-neighbour by a whole factor, so the
// window and the desktop show one icon drawn in one place. SIZE must be a whole multiple of the
// drawn icon's side; otherwise, or when the file cannot be written, the exit status is 1.
#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "wince/WinCE.h"

namespace {

constexpr int kRgbaChannels = 4;
constexpr int kLargestSide = 1024;

std::optional<int> parseSide(const std::string& text) {
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || value < 1 || value > kLargestSide) return std::nullopt;
  return static_cast<int>(value);
}

uint8_t channel(uint32_t argb, int shift) {
  return static_cast<uint8_t>((argb >> shift) & 0xFF);
}

// Rows of RGBA bytes, each source pixel repeated factor x factor times.
std::vector<uint8_t> enlarged(const wince::detail::PaintPicture& picture, int factor) {
  const int side = picture.width * factor;
  std::vector<uint8_t> rgba;
  rgba.reserve(static_cast<size_t>(side) * side * kRgbaChannels);
  for (int row = 0; row < side; ++row) {
    for (int column = 0; column < side; ++column) {
      const uint32_t pixel =
          picture.pixels[static_cast<size_t>(row / factor) * picture.width + column / factor];
      for (int shift : {16, 8, 0, 24}) rgba.push_back(channel(pixel, shift));
    }
  }
  return rgba;
}

bool writePng(const std::string& path, int side, const std::vector<uint8_t>& rgba) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(side);
  image.height = static_cast<png_uint_32>(side);
  image.format = PNG_FORMAT_RGBA;
  const bool written =
      png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: sb_icon SIZE FILE\n";
    return 1;
  }
  const wince::detail::PaintPicture picture = wince::detail::iconPicture();
  const std::optional<int> side = parseSide(argv[1]);
  if (picture.width < 1 || picture.width != picture.height || !side || *side % picture.width != 0) {
    std::cerr << "sb_icon: the size must be a whole multiple of " << picture.width << "\n";
    return 1;
  }
  if (!writePng(argv[2], *side, enlarged(picture, *side / picture.width))) {
    std::cerr << "sb_icon: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
