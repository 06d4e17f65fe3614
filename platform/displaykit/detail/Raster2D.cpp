#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "displaykit/DisplayKit.h"

namespace displaykit {

namespace {

// A rectangle in 64 bits, right and bottom exclusive, so sums of two 32-bit values fit.
struct Box {
  int64_t left;
  int64_t top;
  int64_t right;
  int64_t bottom;

  bool IsEmpty() const { return right <= left || bottom <= top; }
};

Box Intersect(const Box& a, const Box& b) {
  return Box{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
             std::min(a.bottom, b.bottom)};
}

Surface* TargetSurface(const RasterContext* context) {
  if (context == nullptr || context->target == nullptr) {
    return nullptr;
  }
  return context->target->surface;
}

// The area drawing may touch: the clip within the surface, or the whole surface when the clip
// has no area.
Box DrawableArea(const RasterContext& context, const Surface& surface) {
  const Box whole{0, 0, surface.width, surface.height};
  const Box clip{context.clipLeft, context.clipTop, context.clipRight, context.clipBottom};
  return clip.IsEmpty() ? whole : Intersect(clip, whole);
}

void FillBox(RasterContext* context, const Box& wanted, uint16_t colour) {
  Surface* surface = TargetSurface(context);
  if (surface == nullptr) {
    return;
  }
  const Box box = Intersect(wanted, DrawableArea(*context, *surface));
  if (box.IsEmpty()) {
    return;
  }
  for (int64_t y = box.top; y < box.bottom; ++y) {
    uint16_t* row = surface->Row(static_cast<int32_t>(y));
    std::fill(row + box.left, row + box.right, colour);
  }
}

// ---- Cohen-Sutherland ----

enum OutCode : unsigned { kInside = 0, kLeft = 1, kRight = 2, kAbove = 4, kBelow = 8 };

// The inclusive rectangle of pixels a clipped line may touch.
struct PixelBounds {
  int64_t minX;
  int64_t minY;
  int64_t maxX;
  int64_t maxY;
};

unsigned OutCodeOf(int64_t x, int64_t y, const PixelBounds& bounds) {
  unsigned code = kInside;
  if (x < bounds.minX) {
    code |= kLeft;
  } else if (x > bounds.maxX) {
    code |= kRight;
  }
  if (y < bounds.minY) {
    code |= kAbove;
  } else if (y > bounds.maxY) {
    code |= kBelow;
  }
  return code;
}

// The coordinate a at parameter b on the line through (a0, b0) and (a1, b1), rounded to the
// nearest pixel. b1 != b0. Products of two 33-bit differences need 128 bits.
int64_t Interpolate(int64_t a0, int64_t b0, int64_t a1, int64_t b1, int64_t b) {
  __int128 numerator = static_cast<__int128>(a1 - a0) * (b - b0);
  __int128 denominator = b1 - b0;
  if (denominator < 0) {
    numerator = -numerator;
    denominator = -denominator;
  }
  const __int128 half = denominator / 2;
  const __int128 step =
      numerator >= 0 ? (numerator + half) / denominator : -((-numerator + half) / denominator);
  return a0 + static_cast<int64_t>(step);
}

// Moves both ends onto the bounds; false when the line misses them.
bool ClipLine(int64_t& x1, int64_t& y1, int64_t& x2, int64_t& y2, const PixelBounds& bounds) {
  // Each pass puts one end on an edge; rounding can ask for a few more passes, never many.
  constexpr int kMaxPasses = 16;
  unsigned code1 = OutCodeOf(x1, y1, bounds);
  unsigned code2 = OutCodeOf(x2, y2, bounds);
  for (int pass = 0; pass < kMaxPasses && (code1 | code2) != kInside; ++pass) {
    if ((code1 & code2) != kInside) {
      return false;
    }
    const bool moveFirst = code1 != kInside;
    const unsigned code = moveFirst ? code1 : code2;
    int64_t x = 0;
    int64_t y = 0;
    if (code & kAbove) {
      y = bounds.minY;
      x = Interpolate(x1, y1, x2, y2, y);
    } else if (code & kBelow) {
      y = bounds.maxY;
      x = Interpolate(x1, y1, x2, y2, y);
    } else if (code & kLeft) {
      x = bounds.minX;
      y = Interpolate(y1, x1, y2, x2, x);
    } else {
      x = bounds.maxX;
      y = Interpolate(y1, x1, y2, x2, x);
    }
    if (moveFirst) {
      x1 = x;
      y1 = y;
      code1 = OutCodeOf(x1, y1, bounds);
    } else {
      x2 = x;
      y2 = y;
      code2 = OutCodeOf(x2, y2, bounds);
    }
  }
  if ((code1 & code2) != kInside) {
    return false;
  }
  // Whatever rounding left over, no pixel may leave the bounds.
  x1 = std::clamp(x1, bounds.minX, bounds.maxX);
  x2 = std::clamp(x2, bounds.minX, bounds.maxX);
  y1 = std::clamp(y1, bounds.minY, bounds.maxY);
  y2 = std::clamp(y2, bounds.minY, bounds.maxY);
  return true;
}

// Both ends inside the surface (so inside every row and column).
void DrawBresenham(Surface& surface, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                   uint16_t colour) {
  const int64_t dx = std::llabs(x2 - x1);
  const int64_t dy = -std::llabs(y2 - y1);
  const int64_t stepX = x1 < x2 ? 1 : -1;
  const int64_t stepY = y1 < y2 ? 1 : -1;
  int64_t error = dx + dy;
  for (;;) {
    surface.At(static_cast<int32_t>(x1), static_cast<int32_t>(y1)) = colour;
    if (x1 == x2 && y1 == y2) {
      return;
    }
    const int64_t twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x1 += stepX;
    }
    if (twice <= dx) {
      error += dx;
      y1 += stepY;
    }
  }
}

void BlitRow(uint16_t* to, const uint16_t* from, int64_t count, int32_t colourKey) {
  if (colourKey < 0) {
    std::memmove(to, from, static_cast<size_t>(count) * sizeof(uint16_t));
    return;
  }
  if (colourKey > UINT16_MAX) {
    std::memmove(to, from, static_cast<size_t>(count) * sizeof(uint16_t));
    return;
  }
  // Written as a select rather than a branch so the compiler can do many pixels at once.
  const auto key = static_cast<uint16_t>(colourKey);
  for (int64_t i = 0; i < count; ++i) {
    const uint16_t pixel = from[i];
    to[i] = pixel == key ? to[i] : pixel;
  }
}

}  // namespace

// ---- Raster2D ----

Raster2D* Raster2D::Instance() {
  static Raster2D rasterizer;
  return &rasterizer;
}

void Raster2D::PutPixel(RasterContext* context, int32_t x, int32_t y, uint16_t colour) const {
  Surface* surface = TargetSurface(context);
  if (surface != nullptr && surface->Contains(x, y)) {
    surface->At(x, y) = colour;
  }
}

void Raster2D::Clear(RasterContext* context, uint16_t colour) const {
  Surface* surface = TargetSurface(context);
  if (surface == nullptr) {
    return;
  }
  for (int32_t y = 0; y < surface->height; ++y) {
    std::fill_n(surface->Row(y), surface->width, colour);
  }
}

// ---- Primitives ----

void Blit(RasterContext* context, int32_t x, int32_t y, const KeyedSurface* source,
          const Rect* sourceRect) {
  Surface* target = TargetSurface(context);
  if (target == nullptr || source == nullptr || source->surface == nullptr) {
    return;
  }
  const Surface& from = *source->surface;
  const Box wholeSource{0, 0, from.width, from.height};
  const Box asked = sourceRect == nullptr ? wholeSource
                                          : Box{sourceRect->left, sourceRect->top,
                                                sourceRect->right, sourceRect->bottom};
  const Box part = Intersect(asked, wholeSource);
  if (part.IsEmpty()) {
    return;
  }
  // Where the part lands: the asked rectangle's top-left goes to (x, y).
  const int64_t shiftX = static_cast<int64_t>(x) - asked.left;
  const int64_t shiftY = static_cast<int64_t>(y) - asked.top;
  const Box landing{part.left + shiftX, part.top + shiftY, part.right + shiftX,
                    part.bottom + shiftY};
  const Box drawn = Intersect(landing, DrawableArea(*context, *target));
  if (drawn.IsEmpty()) {
    return;
  }
  const int64_t count = drawn.right - drawn.left;
  for (int64_t row = drawn.top; row < drawn.bottom; ++row) {
    const uint16_t* in = from.Row(static_cast<int32_t>(row - shiftY)) + (drawn.left - shiftX);
    uint16_t* out = target->Row(static_cast<int32_t>(row)) + drawn.left;
    BlitRow(out, in, count, source->colourKey);
  }
}

void FillRect(RasterContext* context, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
              uint16_t colour) {
  FillBox(context, Box{x1, y1, x2, y2}, colour);
}

void HLine(RasterContext* context, int32_t x, int32_t y, int32_t n, uint16_t colour) {
  if (n < 1) {
    return;
  }
  FillBox(context, Box{x, y, static_cast<int64_t>(x) + n, static_cast<int64_t>(y) + 1}, colour);
}

void VLine(RasterContext* context, int32_t x, int32_t y, int32_t n, uint16_t colour) {
  if (n < 1) {
    return;
  }
  FillBox(context, Box{x, y, static_cast<int64_t>(x) + 1, static_cast<int64_t>(y) + n}, colour);
}

void Line(RasterContext* context, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t colour) {
  // The axis-parallel pairs are VLine(x1, min(y1, y2), |y2 - y1|) and HLine(min(x1, x2), y1,
  // |x2 - x1|), filled in 64 bits so no span is cut short.
  if (x1 == x2) {
    FillBox(context, Box{x1, std::min(y1, y2), int64_t{x1} + 1, std::max(y1, y2)}, colour);
    return;
  }
  if (y1 == y2) {
    FillBox(context, Box{std::min(x1, x2), y1, std::max(x1, x2), int64_t{y1} + 1}, colour);
    return;
  }
  Surface* surface = TargetSurface(context);
  if (surface == nullptr) {
    return;
  }
  const Box area = DrawableArea(*context, *surface);
  if (area.IsEmpty()) {
    return;
  }
  const PixelBounds bounds{area.left, area.top, area.right - 1, area.bottom - 1};
  int64_t fromX = x1;
  int64_t fromY = y1;
  int64_t toX = x2;
  int64_t toY = y2;
  if (ClipLine(fromX, fromY, toX, toY, bounds)) {
    DrawBresenham(*surface, fromX, fromY, toX, toY, colour);
  }
}

void Pixel(RasterContext* context, int32_t x, int32_t y, uint16_t colour) {
  Raster2D::Instance()->PutPixel(context, x, y, colour);
}

}  // namespace displaykit
