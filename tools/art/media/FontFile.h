// The metrics resource of one part of a bitmap font (the part's picture holds the glyphs side by
// side, each as wide as its width): signed 8-bit glyph count, signed 8-bit spacing, then per
// glyph its character as a data-stream string and its signed 8-bit width.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace sbmedia {

inline constexpr int kMaxGlyphsPerPart = 127;
inline constexpr int kMaxFontParts = 6;

struct Glyph {
  char16_t character = 0;
  int width = 0;
};

struct FontMetrics {
  int spacing = 0;
  std::vector<Glyph> glyphs;

  int totalWidth() const;
};

// Raises std::invalid_argument for more than 127 glyphs or widths and spacing beyond a byte.
std::vector<uint8_t> encodeFontMetrics(const FontMetrics& metrics);

// Strict: raises sbtools::DataError when the data ends early or has bytes left over, a record
// holds other than one UTF-16 unit, or a count or width is negative.
FontMetrics decodeFontMetrics(std::span<const uint8_t> bytes);

// A whole font as the game measures it: the parts in order, the first holding the blank.
struct FontMeasure {
  std::vector<FontMetrics> parts;

  // The glyph the game draws for a unit (the first part that has it), or nullptr.
  const Glyph* find(char16_t unit) const;
  // The advance the game gives a text: blanks take glyph 0 of part 0, unknown units nothing.
  int width(std::u16string_view text) const;
  int spacing() const { return parts.empty() ? 0 : parts.back().spacing; }
};

}  // namespace sbmedia
