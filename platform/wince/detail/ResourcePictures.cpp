#include "wince/detail/ResourcePictures.h"

#include <algorithm>
#include <cmath>

namespace wince::detail {

namespace {

constexpr int kSplashWidth = 160;
constexpr int kSplashHeight = 120;
constexpr int kIconSize = 32;
constexpr uint32_t kOpaque = 0xFF000000;
constexpr uint32_t kSkyTop = 0x6EC6F0;
constexpr uint32_t kSkyBottom = 0xFFF4C8;
constexpr uint32_t kSunColour = 0xFFCC33;
constexpr uint32_t kFrameColour = 0x2F4F6F;
constexpr uint32_t kIconBeadColour = 0xFFA726;
constexpr uint32_t kBeadColours[] = {0xE53935, 0xFB8C00, 0xFDD835, 0x43A047, 0x1E88E5, 0x8E24AA};
constexpr double kPi = 3.14159265358979323846;

struct Disc {
  double centreX, centreY, radius;
};

int channel(uint32_t colour, int shift) {
  return static_cast<int>((colour >> shift) & 0xFF);
}

uint32_t mix(uint32_t from, uint32_t to, double amount) {
  amount = std::clamp(amount, 0.0, 1.0);
  uint32_t result = 0;
  for (int shift : {16, 8, 0}) {
    double value = channel(from, shift) + (channel(to, shift) - channel(from, shift)) * amount;
    result |= static_cast<uint32_t>(std::lround(value)) << shift;
  }
  return result;
}

double distance(double x, double y, double toX, double toY) {
  return std::hypot(x - toX, y - toY);
}

// A bead lit from the upper left: a white gleam fading into the colour, darker at the rim.
uint32_t beadShade(const Disc& bead, uint32_t colour, double x, double y) {
  double rim = distance(x, y, bead.centreX, bead.centreY) / bead.radius;
  double gleam = distance(x, y, bead.centreX - bead.radius * 0.4, bead.centreY - bead.radius * 0.4);
  uint32_t lit = mix(0xFFFFFF, colour, gleam / (bead.radius * 0.6));
  return mix(lit, 0x000000, std::max(0.0, rim - 0.7) * 1.2);
}

bool inside(const Disc& disc, double x, double y) {
  return distance(x, y, disc.centreX, disc.centreY) <= disc.radius;
}

bool onSunRay(const Disc& sun, double x, double y) {
  constexpr int kRays = 12;
  constexpr double kRayWidth = 0.12;  // radians either side
  double reach = distance(x, y, sun.centreX, sun.centreY);
  if (reach < sun.radius + 3 || reach > sun.radius + 11) return false;
  double angle = std::atan2(y - sun.centreY, x - sun.centreX);
  double step = 2 * kPi / kRays;
  double offset = std::remainder(angle, step);
  return std::abs(offset) < kRayWidth;
}

uint32_t splashPixel(int column, int row) {
  if (column == 0 || row == 0 || column == kSplashWidth - 1 || row == kSplashHeight - 1) {
    return kFrameColour;
  }
  double x = column + 0.5;
  double y = row + 0.5;
  const Disc sun{42, 40, 16};
  if (inside(sun, x, y)) return mix(0xFFF59D, kSunColour, distance(x, y, 36, 34) / sun.radius);
  if (onSunRay(sun, x, y)) return kSunColour;
  constexpr int kBeads = static_cast<int>(std::size(kBeadColours));
  constexpr double kBeadRadius = 10;
  constexpr double kBeadSpacing = 24;
  double firstBead = (kSplashWidth - kBeadSpacing * (kBeads - 1)) / 2;
  for (int i = 0; i < kBeads; ++i) {
    Disc bead{firstBead + kBeadSpacing * i, 92, kBeadRadius};
    if (inside(bead, x, y)) return beadShade(bead, kBeadColours[i], x, y);
  }
  return mix(kSkyTop, kSkyBottom, y / kSplashHeight);
}

}  // namespace

PaintPicture splashPicture() {
  PaintPicture picture{kSplashWidth, kSplashHeight, {}};
  picture.pixels.reserve(kSplashWidth * kSplashHeight);
  for (int row = 0; row < kSplashHeight; ++row) {
    for (int column = 0; column < kSplashWidth; ++column) {
      picture.pixels.push_back(kOpaque | splashPixel(column, row));
    }
  }
  return picture;
}

PaintPicture iconPicture() {
  PaintPicture picture{kIconSize, kIconSize, {}};
  picture.pixels.reserve(kIconSize * kIconSize);
  const Disc bead{kIconSize / 2.0, kIconSize / 2.0, kIconSize / 2.0 - 1};
  for (int row = 0; row < kIconSize; ++row) {
    for (int column = 0; column < kIconSize; ++column) {
      double x = column + 0.5;
      double y = row + 0.5;
      picture.pixels.push_back(inside(bead, x, y) ? kOpaque | beadShade(bead, kIconBeadColour, x, y)
                                                  : 0);
    }
  }
  return picture;
}

}  // namespace wince::detail
