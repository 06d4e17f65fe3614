#include "Fonts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <stdexcept>

#include "Cairo.h"
#include "DataStream.h"
#include "Utf.h"

namespace sbart {
namespace {

constexpr char16_t kBlank = u' ';
constexpr char16_t kFirstPrintable = 0x21;
constexpr char16_t kLastPrintable = 0x7E;
constexpr char16_t kFirstLatin1Sign = 0xA1;
constexpr char16_t kLastLatin1 = 0xFF;
// Weaker coverage stays transparent. Low enough that the thin strokes that tell glyphs apart
// (the tail of "Q", the hook of "j") keep their pixels.
constexpr int kInkThreshold = 64;
// The letters taken from the monospaced sibling face: its "l" has a tail, so it differs from
// "I" by more than a pixel of height.
constexpr std::u16string_view kDistinctLetters = u"l";
// The face's own "Q" is as round as its "O" and wider than its "0", but at ten pixels its tail
// is a single pixel under the bowl; a drawn tail across the bowl's lower right tells it apart.
constexpr char16_t kTailedLetter = u'Q';
constexpr double kTailStart = 0.55;  // of the glyph's width and of its height above the baseline
constexpr double kTailStrokeSize = 10.0;  // pixel size per pixel of tail thickness

struct GlyphCell {
  sbmedia::Picture picture;
  int width = 0;
};

// Every key-coloured pixel within the radius of the glyph's ink takes the outline colour; the
// ring is round, so a radius of 2 leaves the far corners out.
void ringWithOutline(sbmedia::Picture& picture, int radius, uint32_t colour) {
  const sbmedia::Picture ink = picture;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (ink.at(x, y) != sbmedia::kKeyColour) continue;
      bool near = false;
      for (int dy = -radius; dy <= radius && !near; ++dy) {
        for (int dx = -radius; dx <= radius && !near; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (dx * dx + dy * dy > radius * radius + radius) continue;
          if (nx < 0 || ny < 0 || nx >= ink.width || ny >= ink.height) continue;
          near = ink.at(nx, ny) != sbmedia::kKeyColour;
        }
      }
      if (near) picture.at(x, y) = colour;
    }
  }
}

// Ink along the segment from inside the bowl to the glyph's lower right corner, as thick as
// the face's strokes at this size; existing ink is kept where it is stronger.
void drawTail(GlyphBitmap& glyph, int pixelSize) {
  const double x0 = glyph.width * kTailStart, y0 = glyph.top * kTailStart;
  const double x1 = glyph.width - 0.5, y1 = glyph.rows - 0.5;
  const double half = std::max(1.0, pixelSize / kTailStrokeSize) / 2;
  const double dx = x1 - x0, dy = y1 - y0, length2 = dx * dx + dy * dy;
  for (int y = 0; y < glyph.rows; ++y) {
    for (int x = 0; x < glyph.width; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      const double t = std::clamp(((px - x0) * dx + (py - y0) * dy) / length2, 0.0, 1.0);
      const double distance = std::hypot(px - (x0 + t * dx), py - (y0 + t * dy));
      const double cover = std::clamp(half + 0.5 - distance, 0.0, 1.0);
      uint8_t& pixel = glyph.coverage[static_cast<size_t>(y * glyph.width + x)];
      pixel = std::max(pixel, static_cast<uint8_t>(cover * 255));
    }
  }
}

// "U+00E9": the way code points are written, four hexadecimal digits at least.
std::string codePointName(char16_t character) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(character));
  return name;
}

GlyphCell placeGlyph(const FontStyle& style, char16_t character, const GlyphBitmap& glyph,
                     int baseline) {
  if (glyph.missing && character != kBlank)
    throw std::runtime_error("the face lacks the character " + codePointName(character));
  const bool digit = style.digitWidth > 0 && character >= u'0' && character <= u'9';
  int width = std::max(glyph.advance, 1);
  int inkX = std::max(glyph.left, 0);
  if (digit) {
    width = style.digitWidth;
    inkX = std::max((width - glyph.width) / 2, 0);
  }
  width = std::max(width, inkX + glyph.width) + 2 * style.outline;
  inkX += style.outline;
  GlyphCell cell{sbmedia::Picture(width, style.height), width};
  const uint32_t edge = style.outline > 0 ? style.outlineInk : style.matte;
  for (int y = 0; y < glyph.rows; ++y) {
    const int ty = baseline - glyph.top + y;
    if (ty < 0 || ty >= style.height) continue;
    for (int x = 0; x < glyph.width; ++x) {
      const int coverage = glyph.coverage[static_cast<size_t>(y * glyph.width + x)];
      if (coverage < kInkThreshold) continue;
      cell.picture.at(inkX + x, ty) = offKey(mix(edge, style.ink, coverage / 255.0));
    }
  }
  if (style.outline > 0) ringWithOutline(cell.picture, style.outline, offKey(style.outlineInk));
  return cell;
}

}  // namespace

// Looks up each character part by part and copies its columns from the strip. A character found in
// no part draws nothing and takes no room. Empty text still gives a picture one pixel wide.
sbmedia::Picture BitmapFont::render(std::u16string_view text) const {
  sbmedia::Picture out(std::max(width(text), 1), height);
  int x = 0;
  for (char16_t unit : text) {
    if (unit == kBlank) {
      x += measure.parts[0].glyphs[0].width + measure.spacing();
      continue;
    }
    for (size_t p = 0; p < measure.parts.size(); ++p) {
      int offset = 0;
      bool found = false;
      for (const sbmedia::Glyph& glyph : measure.parts[p].glyphs) {
        if (glyph.character == unit) {
          // Key pixels are skipped, so a glyph's empty area does not wipe out ink already drawn
          // where cells overlap.
          for (int gy = 0; gy < height; ++gy)
            for (int gx = 0; gx < glyph.width; ++gx)
              if (strips[p].at(offset + gx, gy) != sbmedia::kKeyColour && x + gx < out.width)
                out.at(x + gx, gy) = strips[p].at(offset + gx, gy);
          x += glyph.width + measure.spacing();
          found = true;
          break;
        }
        offset += glyph.width;
      }
      if (found) break;
    }
  }
  return out;
}

// The order is fixed: blank, ASCII, Latin-1, then further characters as they first appear in the
// files. So the order of sourceFiles can change the order of the glyphs.
std::u16string textCharacters(const std::vector<std::string>& sourceFiles) {
  std::u16string characters(1, kBlank);
  std::set<char16_t> seen{kBlank};
  auto add = [&](char16_t c) {
    // Drops control codes, such as the line breaks of the source files, and lets insert() reject
    // repeats.
    if (c >= kBlank && c != 0x7F && !(c >= 0x80 && c < 0xA0) && seen.insert(c).second)
      characters.push_back(c);
  };
  for (char16_t c = kFirstPrintable; c <= kLastPrintable; ++c) add(c);
  for (char16_t c = kFirstLatin1Sign; c <= kLastLatin1; ++c) {
    if (c != 0xAD) add(c);  // the soft hyphen never shows
  }
  for (const std::string& file : sourceFiles) {
    const std::vector<uint8_t> bytes = sbtools::readFileBytes(file);
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!sbtools::utf8Problem(text).empty()) throw std::runtime_error(file + " is not UTF-8");
    for (char16_t c : sbtools::utf8ToUtf16(text)) add(c);
  }
  return characters;
}

BitmapFont makeFont(const FontStyle& style, const std::u16string& characters) {
  if (characters.empty() || characters.front() != kBlank)
    throw std::logic_error("a font starts with the blank");
  style.face->setPixelSize(style.pixelSize);
  if (style.distinctFace != nullptr) style.distinctFace->setPixelSize(style.pixelSize);
  // The ink of every glyph is centred as one block in the strip, so that the accents of
  // capitals and the descenders both fit.
  std::vector<GlyphBitmap> glyphs;
  int above = 0, below = 0;
  for (char16_t c : characters) {
    const bool distinct =
        style.distinctFace != nullptr && kDistinctLetters.find(c) != std::u16string_view::npos;
    glyphs.push_back((distinct ? style.distinctFace : style.face)->render(c));
    if (c == kTailedLetter && glyphs.back().rows > 0) drawTail(glyphs.back(), style.pixelSize);
    if (glyphs.back().rows == 0) continue;
    above = std::max(above, glyphs.back().top);
    below = std::max(below, glyphs.back().rows - glyphs.back().top);
  }
  if (above + below + 2 * style.outline > style.height)
    throw std::logic_error("the glyphs (" + std::to_string(above + below + 2 * style.outline) +
                           " pixels) are taller than the font (" + std::to_string(style.height) +
                           ")");
  const int baseline = (style.height - above - below) / 2 + above;
  BitmapFont font;
  font.height = style.height;
  for (size_t start = 0; start < characters.size(); start += sbmedia::kMaxGlyphsPerPart) {
    const size_t end = std::min(characters.size(), start + sbmedia::kMaxGlyphsPerPart);
    std::vector<GlyphCell> cells;
    sbmedia::FontMetrics metrics;
    metrics.spacing = style.spacing;
    for (size_t i = start; i < end; ++i) {
      cells.push_back(placeGlyph(style, characters[i], glyphs[i], baseline));
      metrics.glyphs.push_back({characters[i], cells.back().width});
    }
    sbmedia::Picture strip(metrics.totalWidth(), style.height);
    int x = 0;
    for (const GlyphCell& cell : cells) {
      strip.paste(cell.picture, x, 0);
      x += cell.width;
    }
    font.strips.push_back(std::move(strip));
    font.measure.parts.push_back(std::move(metrics));
  }
  if (font.measure.parts.size() > sbmedia::kMaxFontParts)
    throw std::logic_error("more characters than six font parts hold");
  return font;
}

void writeFont(const Output& output, const std::string& name, const BitmapFont& font) {
  for (size_t i = 0; i < font.strips.size(); ++i) {
    const std::string part = name + "_" + std::to_string(i);
    output.png(part, font.strips[i]);
    output.bytes(part, sbmedia::encodeFontMetrics(font.measure.parts[i]));
  }
}

}  // namespace sbart
