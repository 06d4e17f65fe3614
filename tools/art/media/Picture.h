// A picture as the game's loaders see it: 8-bit RGB without alpha (the loaders drop alpha), where
// the exact colour 0xFF00FF marks transparent pixels (it becomes the colour key 0xF81F).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace sbmedia {

inline constexpr uint32_t kKeyColour = 0xFF00FF;

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0xRRGGBB, row by row

  Picture() = default;
  Picture(int w, int h, uint32_t fill = kKeyColour)
      : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h), fill) {}

  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
  uint32_t& at(int x, int y) { return pixels[static_cast<size_t>(y * width + x)]; }
  bool opaque() const;  // no pixel is the key colour

  // Copies `source` with its top-left corner at (x, y); parts outside are cut.
  void paste(const Picture& source, int x, int y);
};

// A decoded picture file. `alphaBelowOpaque` counts pixels whose alpha channel (PNG only) is
// below 255: the game drops alpha, so such pixels would show their colour in full.
struct DecodedPicture {
  Picture picture;
  bool jpeg = false;
  int alphaBelowOpaque = 0;
};

// PNG (8-bit RGB, no alpha channel) and baseline JPEG; both raise std::runtime_error on failure.
std::vector<uint8_t> encodePng(const Picture& picture);
std::vector<uint8_t> encodeJpeg(const Picture& picture, int quality);

// PNG when the data starts with the PNG signature, JPEG otherwise (as the game decides).
// Raises std::runtime_error when the data cannot be decoded.
DecodedPicture decodePicture(std::span<const uint8_t> bytes);

// Pixels that are close to the key colour without being it: the fringe that soft edges against
// magenta leave, which the game shows as purple seams. Also counts pixels that only turn into
// the key through the RGB565 truncation.
bool nearKey(uint32_t rgb);
int countFringe(const Picture& picture);

}  // namespace sbmedia
