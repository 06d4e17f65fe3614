/*
 * Reads a font face through FreeType and hands out its glyphs in two forms. Bitmaps come from
 * render at the size last given to setPixelSize; lettering comes from outlines taken at one fixed
 * size, which FreeType walks through the four callbacks below and which are scaled into cairo
 * coordinates. Both ways share the face's current size, so addTextPath and advance leave it at
 * kOutlineSize, and setPixelSize must be called again before render, ascender or descender.
 */
#include "Typeface.h"

#include FT_OUTLINE_H

#include <cmath>
#include <stdexcept>

namespace sbart {
namespace {

constexpr double kUnitsPer26Dot6 = 64.0;
constexpr int kOutlineSize = 256;  // outlines are taken at this size and scaled

// State for one glyph's walk. FreeType counts in 64ths of a pixel with y upwards and cairo has y
// downwards, hence the minus in py: at scale 0.125 a y of 640 is 10 pixels, drawn 1.25 above the
// baseline.
struct PathSink {
  cairo_t* cr;
  double x, baseline, scale;
  double lastX = 0, lastY = 0;

  double px(const FT_Vector* v) const { return x + v->x / kUnitsPer26Dot6 * scale; }
  double py(const FT_Vector* v) const { return baseline - v->y / kUnitsPer26Dot6 * scale; }
};

int moveTo(const FT_Vector* to, void* user) {
  auto* s = static_cast<PathSink*>(user);
  cairo_close_path(s->cr);
  cairo_new_sub_path(s->cr);
  s->lastX = s->px(to);
  s->lastY = s->py(to);
  cairo_move_to(s->cr, s->lastX, s->lastY);
  return 0;
}

int lineTo(const FT_Vector* to, void* user) {
  auto* s = static_cast<PathSink*>(user);
  s->lastX = s->px(to);
  s->lastY = s->py(to);
  cairo_line_to(s->cr, s->lastX, s->lastY);
  return 0;
}

// Cairo has cubic curves only, so the control point is split in two, each two thirds of the way
// from an end point to it: from 0 over 3 to 6 gives 2 and 4. This needs the old end point, so
// lastX and lastY change last.
int conicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
  auto* s = static_cast<PathSink*>(user);
  const double cx = s->px(control), cy = s->py(control);
  const double x = s->px(to), y = s->py(to);
  cairo_curve_to(s->cr, s->lastX + 2.0 / 3.0 * (cx - s->lastX),
                 s->lastY + 2.0 / 3.0 * (cy - s->lastY), x + 2.0 / 3.0 * (cx - x),
                 y + 2.0 / 3.0 * (cy - y), x, y);
  s->lastX = x;
  s->lastY = y;
  return 0;
}

int cubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
  auto* s = static_cast<PathSink*>(user);
  s->lastX = s->px(to);
  s->lastY = s->py(to);
  cairo_curve_to(s->cr, s->px(c1), s->py(c1), s->px(c2), s->py(c2), s->lastX, s->lastY);
  return 0;
}

}  // namespace

Typeface::Typeface(const std::string& file) {
  if (FT_Init_FreeType(&library_) != 0) throw std::runtime_error("FreeType does not start");
  if (FT_New_Face(library_, file.c_str(), 0, &face_) != 0) {
    // The destructor does not run when a constructor throws, so the library is released here.
    FT_Done_FreeType(library_);
    throw std::runtime_error("cannot open the font " + file);
  }
}

Typeface::~Typeface() {
  // The face belongs to the library, which would free it too, so it goes first.
  FT_Done_Face(face_);
  FT_Done_FreeType(library_);
}

void Typeface::setPixelSize(int pixels) {
  if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixels)) != 0)
    throw std::runtime_error("the font has no size " + std::to_string(pixels));
}

int Typeface::ascender() const {
  return static_cast<int>(std::lround(face_->size->metrics.ascender / kUnitsPer26Dot6));
}

int Typeface::descender() const {
  return static_cast<int>(std::lround(-face_->size->metrics.descender / kUnitsPer26Dot6));
}

GlyphBitmap Typeface::render(char32_t character) const {
  GlyphBitmap glyph;
  const FT_UInt index = FT_Get_Char_Index(face_, character);
  glyph.missing = index == 0;
  // The faces' own hinting: at ten pixels it keeps the features that tell glyphs apart (the dot
  // of "i" off its stem, the hook of "S" against the flat top of "5").
  if (FT_Load_Glyph(face_, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0)
    throw std::runtime_error("cannot render a glyph");
  const FT_GlyphSlot slot = face_->glyph;
  glyph.advance = static_cast<int>(std::lround(slot->advance.x / kUnitsPer26Dot6));
  glyph.left = slot->bitmap_left;
  glyph.top = slot->bitmap_top;
  glyph.width = static_cast<int>(slot->bitmap.width);
  glyph.rows = static_cast<int>(slot->bitmap.rows);
  glyph.coverage.resize(static_cast<size_t>(glyph.width) * static_cast<size_t>(glyph.rows));
  // Rows in FreeType's buffer are pitch bytes apart, which may exceed the width; the copy is
  // packed without gaps.
  for (int y = 0; y < glyph.rows; ++y) {
    for (int x = 0; x < glyph.width; ++x) {
      glyph.coverage[static_cast<size_t>(y * glyph.width + x)] =
          slot->bitmap.buffer[y * slot->bitmap.pitch + x];
    }
  }
  return glyph;
}

double Typeface::addTextPath(cairo_t* cr, const std::u32string& text, double x, double baseline,
                             double size) const {
  if (FT_Set_Pixel_Sizes(face_, 0, kOutlineSize) != 0) throw std::runtime_error("no outline size");
  const double scale = size / kOutlineSize;
  FT_Outline_Funcs funcs{moveTo, lineTo, conicTo, cubicTo, 0, 0};
  const double start = x;
  for (char32_t c : text) {
    if (FT_Load_Char(face_, c, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) continue;
    PathSink sink{cr, x, baseline, scale};
    FT_Outline_Decompose(&face_->glyph->outline, &funcs, &sink);
    // moveTo closes the contour before it, so the glyph's last one is closed here.
    cairo_close_path(cr);
    x += face_->glyph->advance.x / kUnitsPer26Dot6 * scale;
  }
  return x - start;
}

double Typeface::advance(const std::u32string& text, double size) const {
  if (FT_Set_Pixel_Sizes(face_, 0, kOutlineSize) != 0) throw std::runtime_error("no outline size");
  double total = 0;
  for (char32_t c : text) {
    if (FT_Load_Char(face_, c, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) continue;
    total += face_->glyph->advance.x / kUnitsPer26Dot6;
  }
  return total * size / kOutlineSize;
}

}  // namespace sbart
