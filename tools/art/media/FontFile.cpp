/*
 * Converts font metrics to and from their byte record, and measures text with the result. Writer
 * and reader keep the same order of count, spacing and glyph records, and both raise an error on a
 * count or width that breaks the format. Measuring adds the spacing after each character it knows,
 * the last one included.
 */
#include "FontFile.h"

#include <numeric>
#include <stdexcept>

#include "DataStream.h"
#include "SourceError.h"

namespace sbmedia {
namespace {

constexpr char16_t kBlank = u' ';

bool fitsSignedByte(int v) {
  return v >= -128 && v <= 127;
}

}  // namespace

int FontMetrics::totalWidth() const {
  return std::accumulate(glyphs.begin(), glyphs.end(), 0,
                         [](int sum, const Glyph& g) { return sum + g.width; });
}

std::vector<uint8_t> encodeFontMetrics(const FontMetrics& metrics) {
  // The count is read back as a signed byte, so 128 glyphs would return as a negative count and be
  // refused by decodeFontMetrics.
  if (metrics.glyphs.size() > kMaxGlyphsPerPart)
    throw std::invalid_argument("a font part holds at most 127 glyphs");
  if (!fitsSignedByte(metrics.spacing)) throw std::invalid_argument("spacing beyond a byte");
  sbtools::DataWriter out;
  out.writeByte(static_cast<int>(metrics.glyphs.size()));
  out.writeByte(metrics.spacing);
  for (const Glyph& glyph : metrics.glyphs) {
    if (glyph.width < 0 || !fitsSignedByte(glyph.width))
      throw std::invalid_argument("glyph width beyond a byte");
    out.writeText(std::u16string(1, glyph.character));
    out.writeByte(glyph.width);
  }
  return out.bytes();
}

FontMetrics decodeFontMetrics(std::span<const uint8_t> bytes) {
  sbtools::DataReader in(bytes);
  FontMetrics metrics;
  const int count = in.readByte();
  if (count < 0) throw sbtools::DataError("negative glyph count");
  metrics.spacing = in.readByte();
  for (int i = 0; i < count; ++i) {
    const std::u16string text = in.readText();
    if (text.size() != 1)
      throw sbtools::DataError("glyph " + std::to_string(i) + " names " +
                               std::to_string(text.size()) + " characters instead of one");
    const int width = in.readByte();
    if (width < 0) throw sbtools::DataError("glyph " + std::to_string(i) + " has a negative width");
    metrics.glyphs.push_back({text[0], width});
  }
  if (!in.atEnd())
    throw sbtools::DataError(std::to_string(in.remaining()) + " bytes after the last glyph");
  return metrics;
}

const Glyph* FontMeasure::find(char16_t unit) const {
  for (const FontMetrics& part : parts) {
    for (const Glyph& glyph : part.glyphs) {
      if (glyph.character == unit) return &glyph;
    }
  }
  return nullptr;
}

// With glyph 0 of the first part 5 wide, "A" 8 wide and a spacing of 1, "A A" measures 9 + 6 + 9 =
// 24. A font whose first part is empty gives blanks no width.
int FontMeasure::width(std::u16string_view text) const {
  int total = 0;
  for (char16_t unit : text) {
    // Tested before find, so a glyph stored for the blank itself would not set its width.
    if (unit == kBlank) {
      if (!parts.empty() && !parts.front().glyphs.empty())
        total += parts.front().glyphs.front().width + spacing();
      continue;
    }
    if (const Glyph* glyph = find(unit)) total += glyph->width + spacing();
  }
  return total;
}

}  // namespace sbmedia
