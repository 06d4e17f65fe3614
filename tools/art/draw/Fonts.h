// The four bitmap fonts: glyph strips rendered from the DejaVu faces and their metrics, split
// into parts of at most 127 glyphs, the blank first.
#pragma once

#include <string>
#include <vector>

#include "Art.h"
#include "FontFile.h"
#include "Typeface.h"

namespace sbart {

struct FontStyle {
  Typeface* face = nullptr;
  int pixelSize = 0;   // FreeType size
  int height = 0;      // strip height: the font's height in the game
  uint32_t ink = 0;    // glyph colour
  uint32_t matte = 0;  // the colour the text sits on; soft glyph edges are mixed with it
  int spacing = 0;
  int digitWidth = 0;  // when not 0, every digit takes exactly this width (score columns)
  // The face's monospaced sibling, drawn to tell apart the letters that the face draws nearly
  // alike at small sizes ("I" and "l"); those letters come from it. Null: none.
  Typeface* distinctFace = nullptr;
  // When not 0, every glyph is ringed by this many pixels of the outline colour, so the text
  // reads over any picture; its soft edges are then mixed with the outline, not the matte.
  int outline = 0;
  uint32_t outlineInk = 0;
};

struct BitmapFont {
  std::vector<sbmedia::Picture> strips;
  sbmedia::FontMeasure measure;
  int height = 0;

  int width(std::u16string_view text) const { return measure.width(text); }
  // The text rendered onto a canvas (key colour where no glyph ink is), for pictures that show
  // lettering in a game font.
  sbmedia::Picture render(std::u16string_view text) const;
};

// The characters a text font must hold: printable ASCII, the Latin-1 letters and signs, and
// every character of the given string sources (UTF-8 files), each once, the blank first.
std::u16string textCharacters(const std::vector<std::string>& sourceFiles);

BitmapFont makeFont(const FontStyle& style, const std::u16string& characters);

// Writes name_0, name_1, ... (pictures and metrics).
void writeFont(const Output& output, const std::string& name, const BitmapFont& font);

}  // namespace sbart
