/*
 * Paints a bead in layers on one cairo context: a silhouette filled with a ball gradient and
 * outlined from the same path, then a highlight, then a face. The helpers share the current path,
 * so one shape has to be filled or stroked, which clears the path, before the next begins.
 * drawBead wraps its work in save and restore, while the shadow and the sparkle leave their last
 * colour set on the context.
 */
#include "Beads.h"

#include <algorithm>
#include <cmath>

#include "Cairo.h"

namespace sbart {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr uint32_t kFaceInk = 0x3A2212;
constexpr uint32_t kCheek = 0xFF8A7A;

const BeadLook kLooks[kColours] = {
    {0xE8473A, 0x7A1A12},  // red ball
    {0xF7BE21, 0x8A5A00},  // yellow sun star
    {0x4FB548, 0x1E5A1A},  // green clover
    {0x3A8DE6, 0x123F7A},  // blue diamond
    {0xA05AD2, 0x4A1C6E},  // purple heart
};

// Adds the silhouette to the current path and paints nothing, so that drawBead can fill and stroke
// the same shape. The ball has radius 0.46 x size; the default case takes colour 4, the heart.
void shapePath(cairo_t* cr, int colour, double cx, double cy, double size) {
  const double r = size / 2;
  switch (colour) {
    case 0:
      cairo_new_sub_path(cr);
      cairo_arc(cr, cx, cy, r * 0.92, 0, 2 * kPi);
      break;
    case 1:
      starPath(cr, cx, cy + r * 0.06, r * 1.04, r * 0.66, 5, 0);
      break;
    case 2:
      cloverPath(cr, cx, cy, size * 1.02);
      break;
    case 3:
      diamondPath(cr, cx, cy, r * 0.92, r * 1.0, 0.35);
      break;
    default:
      heartPath(cr, cx, cy + r * 0.02, size * 1.02);
      break;
  }
}

// The stretch to 0.8 by 1.1 applies while the path is built. The path must be empty on entry,
// since cairo_arc draws a line from any current point to its start.
void eye(cairo_t* cr, double x, double y, double r) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, 0.8, 1.1);
  cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
  cairo_restore(cr);
  setColour(cr, kFaceInk);
  cairo_fill(cr);
}

// In cairo y grows downwards, so the arc from 207 to 333 degrees passes over the top and gives an
// upward arch.
void closedEye(cairo_t* cr, double x, double y, double r, double line) {
  cairo_arc(cr, x, y + r * 0.6, r * 1.1, kPi * 1.15, kPi * 1.85);
  setColour(cr, kFaceInk);
  cairo_set_line_width(cr, line);
  cairo_stroke(cr);
}

void drawFace(cairo_t* cr, double cx, double cy, double size, double line, Mood mood) {
  const double s = size;
  const double ex = s * 0.17, ey = cy - s * 0.06, er = s * 0.065;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  switch (mood) {
    case Mood::kNone:
      return;
    case Mood::kCalm:
      eye(cr, cx - ex, ey, er);
      eye(cr, cx + ex, ey, er);
      cairo_move_to(cr, cx - s * 0.08, cy + s * 0.17);
      cairo_line_to(cr, cx + s * 0.08, cy + s * 0.17);
      break;
    case Mood::kHappy:
      eye(cr, cx - ex, ey, er);
      eye(cr, cx + ex, ey, er);
      cairo_arc(cr, cx, cy + s * 0.06, s * 0.14, kPi * 0.2, kPi * 0.8);
      break;
    case Mood::kBeaming:
    case Mood::kExcited: {
      if (mood == Mood::kBeaming) {
        closedEye(cr, cx - ex, ey, er * 1.2, line);
        closedEye(cr, cx + ex, ey, er * 1.2, line);
      } else {
        eye(cr, cx - ex, ey, er * 1.25);
        eye(cr, cx + ex, ey, er * 1.25);
      }
      for (double side : {-1.0, 1.0}) {
        cairo_arc(cr, cx + side * s * 0.27, cy + s * 0.1, s * 0.06, 0, 2 * kPi);
        setColour(cr, kCheek, 0.9);
        cairo_fill(cr);
      }
      cairo_move_to(cr, cx - s * 0.15, cy + s * 0.08);
      // Going from pi down to 0 passes through the bottom, so closing the path gives an open mouth
      // with a flat upper edge.
      cairo_arc_negative(cr, cx, cy + s * 0.08, s * 0.15, kPi, 0);
      cairo_close_path(cr);
      setColour(cr, kFaceInk);
      cairo_fill(cr);
      return;
    }
  }
  // For the calm and happy moods the current path is now the mouth alone, because eye() cleared
  // its own by filling.
  setColour(cr, kFaceInk);
  cairo_set_line_width(cr, line);
  cairo_stroke(cr);
}

}  // namespace

BeadLook beadLook(int colour) {
  return kLooks[colour % kColours];
}

void drawBead(cairo_t* cr, int colour, double cx, double cy, double size, double line, Mood mood) {
  const BeadLook look = beadLook(colour);
  cairo_save(cr);
  shapePath(cr, colour, cx, cy, size);
  const PatternPtr shade = ballShade(cx, cy, size * 0.55, look.base);
  cairo_set_source(cr, shade.get());
  cairo_fill_preserve(cr);
  setColour(cr, look.outline);
  cairo_set_line_width(cr, line);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  // A glossy highlight in the upper left.
  cairo_save(cr);
  cairo_translate(cr, cx - size * 0.17, cy - size * 0.24);
  cairo_scale(cr, 1.0, 0.6);
  cairo_arc(cr, 0, 0, size * 0.12, 0, 2 * kPi);
  cairo_restore(cr);
  setColour(cr, 0xFFFFFF, 0.75);
  cairo_fill(cr);
  drawFace(cr, cx, cy + size * 0.04, size, line * 0.9, mood);
  cairo_restore(cr);
}

// A unit circle stretched to the oval's half axes. Width and height must not be 0, because a zero
// scale puts the cairo context into an error state.
void drawShadow(cairo_t* cr, double cx, double cy, double width, double height) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, width / 2, height / 2);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  setColour(cr, 0x8A6A40, 0.8);
  cairo_fill(cr);
}

void drawSparkle(cairo_t* cr, double cx, double cy, double size, uint32_t colour) {
  starPath(cr, cx, cy, size / 2, size * 0.12, 4, 0);
  setColour(cr, colour);
  cairo_fill_preserve(cr);
  setColour(cr, 0xD07818);
  cairo_set_line_width(cr, std::max(size * 0.08, 0.8));
  cairo_stroke(cr);
}

}  // namespace sbart
