// Drawing on cairo: owned surfaces and contexts, a few shapes, and the step that turns a soft
// cairo drawing into a game picture, whose transparency is the exact key colour 0xFF00FF.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Picture.h"

namespace sbart {

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
struct PatternDeleter {
  void operator()(cairo_pattern_t* p) const { cairo_pattern_destroy(p); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using ContextPtr = std::unique_ptr<cairo_t, ContextDeleter>;
using PatternPtr = std::unique_ptr<cairo_pattern_t, PatternDeleter>;

// A transparent ARGB canvas with its context.
class Sketch {
 public:
  Sketch(int width, int height);

  cairo_t* cr() const { return context_.get(); }
  cairo_surface_t* surface() const { return surface_.get(); }
  int width() const { return width_; }
  int height() const { return height_; }

  // Pixels at least half covered become opaque, their soft edge mixed with `matte` (the colour
  // the sprite will sit on); the rest become the key colour. No pixel ends near the key.
  sbmedia::Picture keyed(uint32_t matte) const;
  // Every pixel over `background`, for pictures without transparency.
  sbmedia::Picture opaque(uint32_t background) const;

 private:
  int width_, height_;
  SurfacePtr surface_;
  ContextPtr context_;
};

// A cairo surface showing a picture, key pixels transparent (for the contact sheet).
SurfacePtr surfaceOf(const sbmedia::Picture& picture);

uint32_t mix(uint32_t from, uint32_t to, double t);  // t = 0 gives `from`
uint32_t lighter(uint32_t rgb, double t);            // towards white
uint32_t darker(uint32_t rgb, double t);             // towards black
// Nudges a colour off the key so that neither the loader's truncation nor the fringe count
// takes it for transparency.
uint32_t offKey(uint32_t rgb);

void setColour(cairo_t* cr, uint32_t rgb, double alpha = 1.0);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// Regular star or flower outlines centred at (cx, cy).
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double turn);
void heartPath(cairo_t* cr, double cx, double cy, double size);
void diamondPath(cairo_t* cr, double cx, double cy, double rx, double ry, double round);
void cloverPath(cairo_t* cr, double cx, double cy, double size);

// A radial gradient from a light spot (upper left) to the base colour and a darker rim: the
// soft shading of the round things in the game.
PatternPtr ballShade(double cx, double cy, double r, uint32_t base);
PatternPtr verticalShade(double y0, double y1, uint32_t top, uint32_t bottom);
void fillWith(cairo_t* cr, const PatternPtr& pattern);

}  // namespace sbart
