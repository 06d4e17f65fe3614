/*
 * Turns a face, style and size into a GDI font and keeps a pixel mask of each glyph it renders.
 * getFont answers from the shared cache or builds a font, whose constructor renders the first 256
 * codes with one Renderer. A later code goes from getGlyph to renderGlyph, which opens a fresh
 * Renderer for that glyph. Both paths build the same request from the stored face, style and size,
 * so late glyphs match the early ones.
 */
#include "win/microedition/lcdui/DFont.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string_view>

#include "win/lang/DString.h"
#include "win/microedition/lcdui/DCharMask.h"

namespace zan::microedition::lcdui {

using namespace zan::lang;

namespace {

// Every font renders these codes when it is made.
constexpr int32_t kPrerenderedCodes = 256;

constexpr int kPointsPerInch = 72;
constexpr int kMediumPoints = 11;
constexpr int kSmallPoints = 9;
constexpr int kLargePoints = 13;
// The cell height of a size outside the three named ones.
constexpr LONG kOtherSizeCellHeight = 13;

constexpr std::u16string_view kSystemFaceName = u"Tahoma";
constexpr std::u16string_view kFixedFaceName = u"Courier New";

// The named sizes are points converted to pixels, with the division rounding toward zero. At 96
// dpi medium is -(96 * 11) / 72 = -14, small is -12 and large is -17.
LONG characterHeight(int32_t size, int dotsPerInch) {
  switch (size) {
    case DFont::kSizeMedium:
      return -(dotsPerInch * kMediumPoints) / kPointsPerInch;
    case DFont::kSizeSmall:
      return -(dotsPerInch * kSmallPoints) / kPointsPerInch;
    case DFont::kSizeLarge:
      return -(dotsPerInch * kLargePoints) / kPointsPerInch;
    default:
      return kOtherSizeCellHeight;
  }
}

// copy adds no terminator. Stopping at LF_FACESIZE - 1 units keeps the last zero of the caller's
// zero-filled request.
void copyFaceName(std::u16string_view name, WCHAR (&to)[LF_FACESIZE]) {
  name.copy(to, LF_FACESIZE - 1);
}

// The font cache, made on first use.
std::unique_ptr<std::unordered_map<int32_t, DFontPtr>>& fontCache() {
  // Null at first and again after releaseCache, so getFont makes the map before it looks anything
  // up.
  static std::unique_ptr<std::unordered_map<int32_t, DFontPtr>> cache;
  return cache;
}

// A context from GetDC goes back with ReleaseDC, while one from CreateCompatibleDC is destroyed
// with DeleteDC, hence two deleters.
struct ScreenContextReleaser {
  void operator()(HDC__* dc) const { ReleaseDC(nullptr, dc); }
};
struct MemoryContextDeleter {
  void operator()(HDC__* dc) const { DeleteDC(dc); }
};
struct FontDeleter {
  void operator()(HFONT__* font) const { DeleteObject(font); }
};

}  // namespace

// The GDI set-up of one rendering pass: the screen's context, the font made from the font's
// request and a memory context with the font selected, all freed together.
class DFont::Renderer {
 public:
  // The screen context comes first because the font's height depends on its dpi.
  Renderer(int32_t face, int32_t style, int32_t size) : screen_(GetDC(nullptr)) {
    const LOGFONTW request =
        makeLogFont(face, style, size, GetDeviceCaps(screen_.get(), LOGPIXELSY));
    font_.reset(CreateFontIndirectW(&request));
    memory_.reset(CreateCompatibleDC(screen_.get()));
    // Metrics, widths and drawing all answer for the selected font, so it must be selected before
    // any of them.
    SelectObject(memory_.get(), font_.get());
    GetTextMetricsW(memory_.get(), &metrics_);
  }
  // The memory context goes before the screen's and the font last, as the GDI wants.
  ~Renderer() {
    memory_.reset();
    screen_.reset();
    font_.reset();
  }
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  const TEXTMETRICW& metrics() const { return metrics_; }

  // Measures first, because the mask is exactly as wide as the advance, then lets the GDI glyph be
  // drawn into the mask's rows.
  DCharMaskPtr createGlyph(int32_t code, int32_t height) {
    const UINT unit = static_cast<UINT>(code);
    INT width = 0;
    if (!GetCharWidth32(memory_.get(), unit, unit, &width)) width = 0;
    DCharMaskPtr mask = new DCharMask(code, width, height);
    wince::drawGlyphMask(memory_.get(), unit, mask->getWidth(), mask->getHeight(), mask->rows());
    return mask;
  }

 private:
  std::unique_ptr<HDC__, ScreenContextReleaser> screen_;
  std::unique_ptr<HFONT__, FontDeleter> font_;
  std::unique_ptr<HDC__, MemoryContextDeleter> memory_;
  TEXTMETRICW metrics_{};
};

// The metrics are read before the loop since each mask needs the font height. One Renderer serves
// all 256 glyphs, which saves setting up the GDI for each.
DFont::DFont(int32_t face, int32_t style, int32_t size) : face_(face), style_(style), size_(size) {
  Renderer renderer(face_, style_, size_);
  height_ = renderer.metrics().tmHeight;
  ascent_ = renderer.metrics().tmAscent;
  descent_ = renderer.metrics().tmDescent;
  for (int32_t code = 0; code < kPrerenderedCodes; ++code) {
    glyphs_[code] = renderer.createGlyph(code, height_);
  }
}

DFontPtr DFont::getFont(int32_t face, int32_t style, int32_t size) {
  auto& cache = fontCache();
  if (!cache) cache = std::make_unique<std::unordered_map<int32_t, DFontPtr>>();
  // The named constants occupy separate bits, so their combinations give distinct keys: monospace,
  // bold and small make 32 | 1 | 8 = 41.
  const int32_t key = face | style | size;
  auto found = cache->find(key);
  if (found != cache->end()) return found->second;
  DFontPtr font = new DFont(face, style, size);
  cache->emplace(key, font);
  return font;
}

DFontPtr DFont::getDefaultFont() {
  return getFont(kFaceSystem, kStylePlain, kSizeSmall);
}

void DFont::releaseCache() {
  fontCache().reset();
}

// Style bits combine freely, so 3 asks for bold and italic. A face other than the three named ones
// leaves the name empty and the pitch zero.
LOGFONTW DFont::makeLogFont(int32_t face, int32_t style, int32_t size, int dotsPerInch) {
  LOGFONTW request{};
  request.lfHeight = characterHeight(size, dotsPerInch);
  request.lfWeight = (style & kStyleBold) ? FW_BOLD : FW_NORMAL;
  request.lfItalic = (style & kStyleItalic) ? 1 : 0;
  request.lfUnderline = (style & kStyleUnderlined) ? 1 : 0;
  request.lfCharSet = DEFAULT_CHARSET;
  // DGraphics::drawChar takes a mask byte as ink or no ink, without shades, which suits unsmoothed
  // glyphs.
  request.lfQuality = NONANTIALIASED_QUALITY;
  if (face == kFaceSystem) {
    request.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    copyFaceName(kSystemFaceName, request.lfFaceName);
  } else if (face == kFaceMonospace || face == kFaceProportional) {
    request.lfPitchAndFamily = FF_MODERN;
    copyFaceName(kFixedFaceName, request.lfFaceName);
  }
  return request;
}

int32_t DFont::stringWidth(DStringPtr text) {
  // Summed in 64 bits and capped at the largest int32_t, so a very long text cannot wrap to a
  // negative width.
  int64_t width = 0;
  for (char16_t unit : text->view()) width += charWidth(unit);
  return static_cast<int32_t>(std::min<int64_t>(width, std::numeric_limits<int32_t>::max()));
}

int32_t DFont::charWidth(int32_t code) {
  DCharMaskPtr glyph = getGlyph(code);
  return glyph ? glyph->getWidth() : 0;
}

DCharMaskPtr DFont::getGlyph(int32_t code) {
  if (code < 0) return nullptr;
  auto found = glyphs_.find(code);
  if (found != glyphs_.end()) return found->second;
  return renderGlyph(code);
}

// Reads the metrics again, so the font's height can change if the screen's dpi has changed since
// the last rendering. Masks made earlier keep their old height.
DCharMaskPtr DFont::renderGlyph(int32_t code) {
  Renderer renderer(face_, style_, size_);
  height_ = renderer.metrics().tmHeight;
  ascent_ = renderer.metrics().tmAscent;
  descent_ = renderer.metrics().tmDescent;
  DCharMaskPtr mask = renderer.createGlyph(code, height_);
  glyphs_[code] = mask;
  return mask;
}

}  // namespace zan::microedition::lcdui
