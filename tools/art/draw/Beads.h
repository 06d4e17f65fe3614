// The beads: five colours, each with its own silhouette so that the colours can be told apart
// without seeing colour (a round ball, a sun star, a clover, a drop-shaped diamond, a heart),
// with soft shading and a face whose mood shows how happy the bead is.
#pragma once

#include <cairo.h>

#include <cstdint>

namespace sbart {

inline constexpr int kColours = 5;

enum class Mood { kNone, kCalm, kHappy, kBeaming, kExcited };

struct BeadLook {
  uint32_t base;     // body colour
  uint32_t outline;  // the dark rim that keeps the shape clear on any background
};

BeadLook beadLook(int colour);

// Draws bead `colour` centred at (cx, cy), `size` across, with an outline `line` wide.
void drawBead(cairo_t* cr, int colour, double cx, double cy, double size, double line, Mood mood);

// A soft oval shadow under a bead.
void drawShadow(cairo_t* cr, double cx, double cy, double width, double height);

// A four-pointed sparkle.
void drawSparkle(cairo_t* cr, double cx, double cy, double size, uint32_t colour);

}  // namespace sbart
