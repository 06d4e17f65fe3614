#include "wince/detail/ResourcePictures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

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

// The shading of a bead, in parts of its radius: the gleam's centre sits up and left of the
// bead's centre and fades into the colour within its reach; the rim darkens from its start
// outwards, by its darkening per radius.
constexpr double kGleamOffset = 0.4;
constexpr double kGleamReach = 0.6;
constexpr double kRimStart = 0.7;
constexpr double kRimDarkening = 1.2;

// A bead lit from the upper left: a white gleam fading into the colour, darker at the rim.
uint32_t beadShade(const Disc& bead, uint32_t colour, double x, double y) {
  double rim = distance(x, y, bead.centreX, bead.centreY) / bead.radius;
  double gleam = distance(x, y, bead.centreX - bead.radius * kGleamOffset,
                          bead.centreY - bead.radius * kGleamOffset);
  uint32_t lit = mix(0xFFFFFF, colour, gleam / (bead.radius * kGleamReach));
  return mix(lit, 0x000000, std::max(0.0, rim - kRimStart) * kRimDarkening);
}

// The icon's bead: centred, one 32nd of the side clear around it (a pixel at 32).
Disc iconBead(double side) {
  return Disc{side / 2, side / 2, side / 2 - side / kIconSize};
}

// How much of the pixel centred at (x, y) the disc covers, as an alpha from 0 to 255: a smooth
// edge one pixel wide, so the large icons are not stair-stepped.
uint32_t edgeAlpha(const Disc& disc, double x, double y) {
  const double cover =
      std::clamp(disc.radius - distance(x, y, disc.centreX, disc.centreY) + 0.5, 0.0, 1.0);
  return static_cast<uint32_t>(std::lround(cover * 255));
}

std::string hexColour(uint32_t colour) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(colour & 0xFFFFFF));
  return text;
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
  return iconPicture(kIconSize);
}

PaintPicture iconPicture(int side) {
  side = std::max(side, 1);
  PaintPicture picture{side, side, {}};
  picture.pixels.reserve(static_cast<size_t>(side) * side);
  const Disc bead = iconBead(side);
  for (int row = 0; row < side; ++row) {
    for (int column = 0; column < side; ++column) {
      double x = column + 0.5;
      double y = row + 0.5;
      const uint32_t alpha = edgeAlpha(bead, x, y);
      picture.pixels.push_back(alpha == 0 ? 0
                                          : alpha << 24 | beadShade(bead, kIconBeadColour, x, y));
    }
  }
  return picture;
}

// The same bead as gradients: SVG mixes gradient stops in sRGB as mix() does, so at any size it
// shades as the drawn pictures do.
std::string iconSvg() {
  const Disc bead = iconBead(kIconSize);
  const double gleamCentre = bead.centreX - bead.radius * kGleamOffset;
  const double rimShadow = (1 - kRimStart) * kRimDarkening;
  char text[1024];
  std::snprintf(
      text, sizeof text,
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" "
      "viewBox=\"0 0 %d %d\">\n"
      "  <defs>\n"
      "    <radialGradient id=\"gleam\" gradientUnits=\"userSpaceOnUse\" cx=\"%g\" cy=\"%g\" "
      "r=\"%g\">\n"
      "      <stop offset=\"0\" stop-color=\"#FFFFFF\"/>\n"
      "      <stop offset=\"1\" stop-color=\"%s\"/>\n"
      "    </radialGradient>\n"
      "    <radialGradient id=\"rim\" gradientUnits=\"userSpaceOnUse\" cx=\"%g\" cy=\"%g\" "
      "r=\"%g\">\n"
      "      <stop offset=\"%g\" stop-color=\"#000000\" stop-opacity=\"0\"/>\n"
      "      <stop offset=\"1\" stop-color=\"#000000\" stop-opacity=\"%g\"/>\n"
      "    </radialGradient>\n"
      "  </defs>\n"
      "  <circle cx=\"%g\" cy=\"%g\" r=\"%g\" fill=\"url(#gleam)\"/>\n"
      "  <circle cx=\"%g\" cy=\"%g\" r=\"%g\" fill=\"url(#rim)\"/>\n"
      "</svg>\n",
      kIconSize, kIconSize, kIconSize, kIconSize, gleamCentre, gleamCentre,
      bead.radius * kGleamReach, hexColour(kIconBeadColour).c_str(), bead.centreX, bead.centreY,
      bead.radius, kRimStart, rimShadow, bead.centreX, bead.centreY, bead.radius, bead.centreX,
      bead.centreY, bead.radius);
  return text;
}

}  // namespace wince::detail
