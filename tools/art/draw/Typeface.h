// A DejaVu face through FreeType: glyph coverage bitmaps for the bitmap fonts, and glyph
// outlines as cairo paths for lettering inside pictures (the logos).
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sbart {

struct GlyphBitmap {
  int advance = 0;  // pixels, rounded
  int left = 0;     // ink offset from the pen
  int top = 0;      // ink top above the baseline
  int width = 0;
  int rows = 0;
  std::vector<uint8_t> coverage;  // width x rows, 0-255
  bool missing = false;           // the face has no glyph for the character
};

class Typeface {
 public:
  explicit Typeface(const std::string& file);
  ~Typeface();
  Typeface(const Typeface&) = delete;
  Typeface& operator=(const Typeface&) = delete;

  void setPixelSize(int pixels);
  int ascender() const;   // pixels above the baseline at the current size
  int descender() const;  // pixels below it (positive)

  GlyphBitmap render(char32_t character) const;

  // Lettering at any size: adds the outlines of the text to the current path with the pen
  // starting at (x, baseline); answers the advance.
  double addTextPath(cairo_t* cr, const std::u32string& text, double x, double baseline,
                     double size) const;
  double advance(const std::u32string& text, double size) const;

 private:
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
};

}  // namespace sbart
