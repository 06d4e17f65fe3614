/*
 * Turns soft, premultiplied cairo drawings into flat RGB pictures and supplies the paths and
 * gradients they are drawn with. A drawing goes onto a Sketch through its context; keyed() or
 * opaque() then flushes the surface, blends the pixels over a flat colour and moves the results
 * away from the key colour. surfaceOf() goes the other way. The path functions only add to the
 * current path, so the caller chooses when to fill or stroke.
 */
#include "Cairo.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace sbart {
namespace {

constexpr int kHalfCovered = 128;
constexpr double kPi = 3.14159265358979323846;

int channel(uint32_t rgb, int shift) {
  return static_cast<int>((rgb >> shift) & 0xFF);
}

// Clamps the channels, so callers may pass sums that overshoot, such as the green of offKey().
uint32_t pack(int r, int g, int b) {
  auto clamp = [](int v) { return static_cast<uint32_t>(std::clamp(v, 0, 255)); };
  return (clamp(r) << 16) | (clamp(g) << 8) | clamp(b);
}

// The colour already carries its alpha, so only the matte is weighted. Half covered red 0x80800000
// over white gives red 128 + 127 = 255 and green 0 + 127, that is 0xFF7F7F. Adding 127 before
// dividing rounds to nearest.
uint32_t overMatte(uint32_t argb, uint32_t matte) {
  const int a = static_cast<int>(argb >> 24);
  const int inverse = 255 - a;
  // cairo keeps premultiplied colours.
  const int r = channel(argb, 16) + (channel(matte, 16) * inverse + 127) / 255;
  const int g = channel(argb, 8) + (channel(matte, 8) * inverse + 127) / 255;
  const int b = channel(argb, 0) + (channel(matte, 0) * inverse + 127) / 255;
  return pack(r, g, b);
}

}  // namespace

// The members are built in declaration order, so the surface exists before its context. Cairo
// reports failure through an error object instead of null, and a context made on a failed surface
// carries that error, so one status check covers both.
Sketch::Sketch(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      context_(cairo_create(surface_.get())) {
  if (width <= 0 || height <= 0 || cairo_status(context_.get()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot make a " + std::to_string(width) + "x" +
                             std::to_string(height) + " canvas");
}

// Skipped pixels are left as the new Picture holds them, so this relies on a Picture starting out
// in the key colour. Alpha 128 is kept and 127 is dropped.
sbmedia::Picture Sketch::keyed(uint32_t matte) const {
  cairo_surface_flush(surface_.get());
  const unsigned char* data = cairo_image_surface_get_data(surface_.get());
  // The stride is in bytes and may exceed 4 x width, so rows are found by byte offset. ARGB32
  // pixels are native 32-bit words, which puts alpha in the top byte whatever the byte order.
  const int stride = cairo_image_surface_get_stride(surface_.get());
  sbmedia::Picture picture(width_, height_);
  for (int y = 0; y < height_; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    for (int x = 0; x < width_; ++x) {
      const uint32_t argb = row[x];
      if (static_cast<int>(argb >> 24) >= kHalfCovered)
        picture.at(x, y) = offKey(overMatte(argb, matte));
    }
  }
  return picture;
}

sbmedia::Picture Sketch::opaque(uint32_t background) const {
  cairo_surface_flush(surface_.get());
  const unsigned char* data = cairo_image_surface_get_data(surface_.get());
  const int stride = cairo_image_surface_get_stride(surface_.get());
  sbmedia::Picture picture(width_, height_);
  for (int y = 0; y < height_; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    for (int x = 0; x < width_; ++x) picture.at(x, y) = offKey(overMatte(row[x], background));
  }
  return picture;
}

// Only the exact key becomes transparent. The other pixels get full alpha, where premultiplied and
// plain colours are equal, so no scaling is needed.
SurfacePtr surfaceOf(const sbmedia::Picture& picture) {
  SurfacePtr surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height));
  cairo_surface_flush(surface.get());
  unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  for (int y = 0; y < picture.height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = 0; x < picture.width; ++x) {
      const uint32_t p = picture.at(x, y);
      row[x] = p == sbmedia::kKeyColour ? 0 : (0xFF000000u | p);
    }
  }
  // The pixels were written behind cairo's back; this makes it drop anything it has cached of
  // them.
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

// Rounds each channel to nearest: black to white at 0.5 gives 127.5, so 0x808080. A t outside 0 to
// 1 extrapolates and is clamped by pack().
uint32_t mix(uint32_t from, uint32_t to, double t) {
  auto lerp = [t](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * t)); };
  return pack(lerp(channel(from, 16), channel(to, 16)), lerp(channel(from, 8), channel(to, 8)),
              lerp(channel(from, 0), channel(to, 0)));
}

uint32_t lighter(uint32_t rgb, double t) {
  return mix(rgb, 0xFFFFFF, t);
}
uint32_t darker(uint32_t rgb, double t) {
  return mix(rgb, 0x000000, t);
}

// Green rises by 8 a round while red and blue stay: 0xFF00FF becomes 0xFF08FF, then 0xFF10FF if
// that is still near. The loop ends only because nearKey() lets go before green sticks at 255.
uint32_t offKey(uint32_t rgb) {
  while (sbmedia::nearKey(rgb)) rgb = pack(channel(rgb, 16), channel(rgb, 8) + 8, channel(rgb, 0));
  return rgb;
}

void setColour(cairo_t* cr, uint32_t rgb, double alpha) {
  cairo_set_source_rgba(cr, channel(rgb, 16) / 255.0, channel(rgb, 8) / 255.0,
                        channel(rgb, 0) / 255.0, alpha);
}

// The four arcs run clockwise from the top right, and cairo joins them with the straight sides.
// The radius is capped at half the shorter side, so a large r gives round ends instead of crossing
// arcs.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

// Places 2 x points corners, outer and inner by turns, starting straight up when turn is 0. Five
// points give ten corners 36 degrees apart.
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double turn) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < 2 * points; ++i) {
    const double angle = turn - kPi / 2 + i * kPi / points;
    const double r = i % 2 == 0 ? outer : inner;
    const double x = cx + r * std::cos(angle);
    const double y = cy + r * std::sin(angle);
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

void heartPath(cairo_t* cr, double cx, double cy, double size) {
  const double s = size / 2;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, cy + s * 0.95);
  cairo_curve_to(cr, cx - s * 0.35, cy + s * 0.6, cx - s * 1.05, cy + s * 0.15, cx - s * 1.0,
                 cy - s * 0.3);
  cairo_curve_to(cr, cx - s * 0.95, cy - s * 0.9, cx - s * 0.2, cy - s * 1.05, cx, cy - s * 0.5);
  cairo_curve_to(cr, cx + s * 0.2, cy - s * 1.05, cx + s * 0.95, cy - s * 0.9, cx + s * 1.0,
                 cy - s * 0.3);
  cairo_curve_to(cr, cx + s * 1.05, cy + s * 0.15, cx + s * 0.35, cy + s * 0.6, cx, cy + s * 0.95);
  cairo_close_path(cr);
}

// With round 0 the control points fall on the corners and the sides are straight. With 0.35 they
// lie at 0.21 and 0.65 of the radii, a sum of 0.86 and so inside the straight edge, which bends
// the sides inwards.
void diamondPath(cairo_t* cr, double cx, double cy, double rx, double ry, double round) {
  const double k = 1 - round;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, cy - ry);
  cairo_curve_to(cr, cx + rx * (1 - k) * 0.6, cy - ry * k, cx + rx * k, cy - ry * (1 - k) * 0.6,
                 cx + rx, cy);
  cairo_curve_to(cr, cx + rx * k, cy + ry * (1 - k) * 0.6, cx + rx * (1 - k) * 0.6, cy + ry * k, cx,
                 cy + ry);
  cairo_curve_to(cr, cx - rx * (1 - k) * 0.6, cy + ry * k, cx - rx * k, cy + ry * (1 - k) * 0.6,
                 cx - rx, cy);
  cairo_curve_to(cr, cx - rx * k, cy - ry * (1 - k) * 0.6, cx - rx * (1 - k) * 0.6, cy - ry * k, cx,
                 cy - ry);
  cairo_close_path(cr);
}

// The four leaves and the centre overlap but turn the same way, so cairo's default winding rule
// fills them as one shape. The leaves reach 0.23 + 0.27 = 0.5 x size along the diagonals.
void cloverPath(cairo_t* cr, double cx, double cy, double size) {
  const double r = size * 0.27;
  const double d = size * 0.23;
  for (int i = 0; i < 4; ++i) {
    const double angle = kPi / 4 + i * kPi / 2;
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx + d * std::cos(angle), cy + d * std::sin(angle), r, 0, 2 * kPi);
  }
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, d * 1.1, 0, 2 * kPi);
}

// The small light circle lies wholly inside the large one. Beyond r the gradient keeps its last,
// darkest colour, since cairo pads gradients by default.
PatternPtr ballShade(double cx, double cy, double r, uint32_t base) {
  PatternPtr pattern(cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.05, cx, cy, r));
  auto stop = [&](double at, uint32_t rgb) {
    cairo_pattern_add_color_stop_rgb(pattern.get(), at, channel(rgb, 16) / 255.0,
                                     channel(rgb, 8) / 255.0, channel(rgb, 0) / 255.0);
  };
  stop(0.0, lighter(base, 0.75));
  stop(0.35, lighter(base, 0.2));
  stop(0.8, base);
  stop(1.0, darker(base, 0.25));
  return pattern;
}

PatternPtr verticalShade(double y0, double y1, uint32_t top, uint32_t bottom) {
  PatternPtr pattern(cairo_pattern_create_linear(0, y0, 0, y1));
  cairo_pattern_add_color_stop_rgb(pattern.get(), 0, channel(top, 16) / 255.0,
                                   channel(top, 8) / 255.0, channel(top, 0) / 255.0);
  cairo_pattern_add_color_stop_rgb(pattern.get(), 1, channel(bottom, 16) / 255.0,
                                   channel(bottom, 8) / 255.0, channel(bottom, 0) / 255.0);
  return pattern;
}

// Uses up the current path. Cairo holds its own reference to the pattern, so the caller's pointer
// may go out of scope afterwards.
void fillWith(cairo_t* cr, const PatternPtr& pattern) {
  cairo_set_source(cr, pattern.get());
  cairo_fill(cr);
}

}  // namespace sbart
