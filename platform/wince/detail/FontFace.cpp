#include "wince/detail/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace wince {

namespace {

constexpr std::string_view kProportionalFamily = "DejaVu Sans";
constexpr std::string_view kFixedPitchFamily = "DejaVu Sans Mono";

// The face names the framework asks for, and whether GDI would give them a fixed pitch.
struct KnownFace {
  std::u16string_view name;
  bool fixedPitch;
};
constexpr KnownFace kKnownFaces[] = {{u"Tahoma", false}, {u"Courier New", true}};

constexpr BYTE kPitchMask = 0x03;
constexpr BYTE kFamilyMask = 0xF0;

// A height of 0 asks for the system's default character height (9 points at 96 dpi).
constexpr long kDefaultEmPixels = 12;
constexpr long kLargestEmPixels = 1024;
constexpr long kSubpixels = 64;  // FreeType's 26.6 fixed point

constexpr int kDotsPerInch = 96;
constexpr BYTE kAnsiCharset = 0;
// GDI's text-metric pitch bits; TMPF_FIXED_PITCH set means a variable pitch.
constexpr BYTE kMetricVariablePitch = 0x01;
constexpr BYTE kMetricVector = 0x02;
constexpr BYTE kMetricTrueType = 0x04;
constexpr BYTE kFamilySwiss = 0x20;

constexpr BYTE kInk = 0xFF;
constexpr BYTE kBackground = 0x00;
constexpr BYTE kGrayInkThreshold = 128;

char16_t foldCase(char16_t unit) {
  return (unit >= u'A' && unit <= u'Z') ? static_cast<char16_t>(unit - u'A' + u'a') : unit;
}

std::u16string_view faceNameOf(const LOGFONTW& request) {
  const WCHAR* name = request.lfFaceName;
  const WCHAR* end = std::find(name, name + LF_FACESIZE, u'\0');
  return {name, static_cast<size_t>(end - name)};
}

bool sameFaceName(std::u16string_view left, std::u16string_view right) {
  return std::ranges::equal(left, right, {}, foldCase, foldCase);
}

bool asksFixedPitch(const LOGFONTW& request) {
  std::u16string_view name = faceNameOf(request);
  for (const KnownFace& known : kKnownFaces) {
    if (sameFaceName(name, known.name)) return known.fixedPitch;
  }
  return (request.lfPitchAndFamily & kPitchMask) == FIXED_PITCH ||
         (request.lfPitchAndFamily & kFamilyMask) == FF_MODERN;
}

LONG rounded(double value) {
  return static_cast<LONG>(std::lround(value));
}

// The em size for a LOGFONT height: a character height as it stands, a cell height scaled by
// the share of the em in the face's Windows ascent plus descent.
long emSizeFor(LONG requestedHeight, long unitsPerEm, long cellUnits) {
  const int64_t height = requestedHeight;
  double em = static_cast<double>(kDefaultEmPixels);
  if (height < 0) em = static_cast<double>(-height);
  if (height > 0) em = static_cast<double>(height) * unitsPerEm / cellUnits;
  em = std::clamp(em, 1.0, static_cast<double>(kLargestEmPixels));
  return std::lround(em * kSubpixels);
}

struct VerticalUnits {
  long ascent;
  long descent;
  long lineGap;
  long averageWidth;
};

VerticalUnits verticalUnitsOf(FT_Face face) {
  VerticalUnits units{face->ascender, -face->descender, 0, face->units_per_EM / 2};
  if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2))) {
    units.ascent = os2->usWinAscent;
    units.descent = os2->usWinDescent;
    units.averageWidth = os2->xAvgCharWidth;
  }
  if (units.ascent + units.descent <= 0) {
    units.ascent = face->units_per_EM;
    units.descent = 0;
  }
  units.lineGap = std::max<long>(0, face->height - units.ascent - units.descent);
  return units;
}

bool monoInkAt(const FT_Bitmap& bitmap, const unsigned char* row, unsigned column) {
  if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) return (row[column / 8] >> (7 - column % 8)) & 1;
  if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) return row[column] >= kGrayInkThreshold;
  return false;
}

// FreeType counts an upward bitmap's rows from the bottom of its buffer.
const unsigned char* topRowOf(const FT_Bitmap& bitmap) {
  if (bitmap.pitch >= 0 || bitmap.rows == 0) return bitmap.buffer;
  return bitmap.buffer - static_cast<ptrdiff_t>(bitmap.pitch) * (bitmap.rows - 1);
}

void clearCell(int width, int height, BYTE* const* rows) {
  for (int r = 0; r < height; ++r) std::fill(rows[r], rows[r] + width, kBackground);
}

}  // namespace

FontFace::FontFace(const LOGFONTW& request) : library_(FontLibrary::current()) {
  style_.bold = request.lfWeight >= FW_SEMIBOLD;
  style_.italic = request.lfItalic != 0;
  style_.underline = request.lfUnderline != 0;
  style_.fixedPitch = asksFixedPitch(request);
  open({std::string(style_.fixedPitch ? kFixedPitchFamily : kProportionalFamily), style_.bold,
        style_.italic});
  setSize(request.lfHeight);
  if (face_) {
    measure(request.lfHeight);
  } else {
    measureWithoutFace(request.lfHeight);
  }
}

FontFace::~FontFace() = default;

std::optional<int> FontFace::advanceWidth(UINT code) {
  if (!loadGlyph(code)) return std::nullopt;
  int advance = static_cast<int>((face_->glyph->advance.x + kSubpixels / 2) / kSubpixels);
  if (thickenByHand_) ++advance;
  return advance;
}

void FontFace::drawMask(UINT code, int width, int height, BYTE* const* rows) {
  if (width <= 0 || height <= 0 || rows == nullptr) return;
  clearCell(width, height, rows);
  if (!loadGlyph(code)) return;
  if (FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_MONO) == 0) drawInk(width, height, rows);
  if (style_.underline) drawUnderline(width, height, rows);
}

std::string FontFace::name() const {
  if (!face_) return {};
  std::string name = face_->family_name ? face_->family_name : "";
  if (face_->style_name && std::string_view(face_->style_name) != "Book") {
    name += std::string(" ") + face_->style_name;
  }
  if (thickenByHand_) name += " + bold";
  if (slantByHand_) name += " + oblique";
  return name;
}

void FontFace::open(const FaceRequest& request) {
  std::optional<FaceFile> file = library_->findFace(request);
  if (!file) return;
  face_ = library_->openFace(*file);
  if (!face_) return;
  // The face's own style, not fontconfig's answer: that claims the asked-for style for a face it
  // would embolden or slant.
  thickenByHand_ = request.bold && !(face_->style_flags & FT_STYLE_FLAG_BOLD);
  slantByHand_ = request.italic && !(face_->style_flags & FT_STYLE_FLAG_ITALIC);
}

void FontFace::setSize(LONG requestedHeight) {
  if (!face_) {
    emSize_ = emSizeFor(requestedHeight, 1, 1);
    return;
  }
  VerticalUnits units = verticalUnitsOf(face_.get());
  emSize_ = emSizeFor(requestedHeight, face_->units_per_EM, units.ascent + units.descent);
  // Without resolutions FreeType takes 72 dpi, where a point is a pixel.
  if (FT_Set_Char_Size(face_.get(), 0, emSize_, 0, 0) != 0) {
    library_->reportOnce("the face cannot be sized");
    face_.reset();
  }
}

// GDI's metrics of a TrueType face: ascent and descent are the Windows ascent and descent of
// the face scaled to the em; a cell height request gets exactly that cell.
void FontFace::measure(LONG requestedHeight) {
  VerticalUnits units = verticalUnitsOf(face_.get());
  const double em = static_cast<double>(emSize_) / kSubpixels;
  const double scale = em / face_->units_per_EM;
  if (requestedHeight > 0 && requestedHeight <= kLargestEmPixels) {
    metrics_.tmAscent = rounded(static_cast<double>(requestedHeight) * units.ascent /
                                (units.ascent + units.descent));
    metrics_.tmDescent = requestedHeight - metrics_.tmAscent;
  } else {
    metrics_.tmAscent = rounded(units.ascent * scale);
    metrics_.tmDescent = rounded(units.descent * scale);
  }
  metrics_.tmHeight = metrics_.tmAscent + metrics_.tmDescent;
  metrics_.tmInternalLeading = std::max<LONG>(0, metrics_.tmHeight - rounded(em));
  metrics_.tmExternalLeading = rounded(units.lineGap * scale);
  metrics_.tmAveCharWidth = rounded(units.averageWidth * scale);
  metrics_.tmMaxCharWidth = rounded((face_->bbox.xMax - face_->bbox.xMin) * scale);
  metrics_.tmWeight = style_.bold ? FW_BOLD : FW_NORMAL;
  metrics_.tmDigitizedAspectX = kDotsPerInch;
  metrics_.tmDigitizedAspectY = kDotsPerInch;
  FT_UInt index = 0;
  metrics_.tmFirstChar = static_cast<WCHAR>(FT_Get_First_Char(face_.get(), &index));
  metrics_.tmLastChar = u'\xFFFF';
  metrics_.tmDefaultChar = metrics_.tmFirstChar;
  metrics_.tmBreakChar = u' ';
  metrics_.tmItalic = style_.italic;
  metrics_.tmUnderlined = style_.underline;
  metrics_.tmPitchAndFamily = static_cast<BYTE>(
      kMetricVector | kMetricTrueType |
      (style_.fixedPitch ? FF_MODERN : static_cast<BYTE>(kFamilySwiss | kMetricVariablePitch)));
  metrics_.tmCharSet = kAnsiCharset;
}

// No face: the whole requested height stands above the baseline, so text keeps its place.
void FontFace::measureWithoutFace(LONG requestedHeight) {
  const bool cellHeight = requestedHeight > 0 && requestedHeight <= kLargestEmPixels;
  metrics_.tmHeight = cellHeight ? requestedHeight : static_cast<LONG>(emSize_ / kSubpixels);
  metrics_.tmAscent = metrics_.tmHeight;
  metrics_.tmWeight = style_.bold ? FW_BOLD : FW_NORMAL;
  metrics_.tmDigitizedAspectX = kDotsPerInch;
  metrics_.tmDigitizedAspectY = kDotsPerInch;
  metrics_.tmItalic = style_.italic;
  metrics_.tmUnderlined = style_.underline;
  metrics_.tmCharSet = kAnsiCharset;
}

// Characters the face lacks load its default glyph, as GDI draws them.
bool FontFace::loadGlyph(UINT code) {
  if (!face_) return false;
  FT_UInt index = FT_Get_Char_Index(face_.get(), code);
  if (FT_Load_Glyph(face_.get(), index, FT_LOAD_TARGET_MONO) != 0) return false;
  if (slantByHand_) FT_GlyphSlot_Oblique(face_->glyph);
  return true;
}

// GDI thickens a face it has no bold form of by drawing each glyph a second time one pixel to
// the right.
void FontFace::drawInk(int width, int height, BYTE* const* rows) const {
  const FT_GlyphSlot slot = face_->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  const unsigned char* bitmapRow = topRowOf(bitmap);
  const int copies = thickenByHand_ ? 2 : 1;
  for (unsigned y = 0; y < bitmap.rows; ++y, bitmapRow += bitmap.pitch) {
    const int64_t r = int64_t{metrics_.tmAscent} - slot->bitmap_top + y;
    if (r < 0 || r >= height) continue;
    for (unsigned x = 0; x < bitmap.width; ++x) {
      if (!monoInkAt(bitmap, bitmapRow, x)) continue;
      for (int copy = 0; copy < copies; ++copy) {
        const int64_t c = int64_t{slot->bitmap_left} + x + copy;
        if (c >= 0 && c < width) rows[r][c] = kInk;
      }
    }
  }
}

void FontFace::drawUnderline(int width, int height, BYTE* const* rows) const {
  const double scale = static_cast<double>(emSize_) / kSubpixels / face_->units_per_EM;
  const LONG thickness = std::max<LONG>(1, rounded(face_->underline_thickness * scale));
  const double centre = metrics_.tmAscent - face_->underline_position * scale;
  const LONG top = rounded(centre - thickness / 2.0);
  for (LONG r = std::max<LONG>(0, top); r < std::min<LONG>(height, top + thickness); ++r) {
    std::fill(rows[r], rows[r] + width, kInk);
  }
}

}  // namespace wince
