/*
 * Answers the font side of GDI from one map of live fonts. A handle is the address of a font
 * object and is looked up before it is followed. Text calls go from the context to its selected
 * font and on to that font's FontFace, which supplies metrics, widths and ink.
 */
#include "wince/detail/Gdi.h"

#include <memory>
#include <unordered_map>

#include "wince/detail/FontFace.h"
#include "wince/detail/FontLibrary.h"
#include "wince/detail/GdiObjects.h"
#include "wince/detail/Paint.h"

struct HFONT__ {
  explicit HFONT__(const LOGFONTW& request) : face(request) {}
  wince::FontFace face;
};

namespace {

constexpr int kScreenDotsPerInch = 96;

// Every live font, owned here, so a stale or foreign handle is only ever looked up. Contexts
// belong to the painting half (Paint.cpp).
std::unordered_map<HFONT, std::unique_ptr<HFONT__>>& fonts() {
  static std::unordered_map<HFONT, std::unique_ptr<HFONT__>> live;
  return live;
}

HFONT fontOf(HGDIOBJ object) {
  HFONT font = static_cast<HFONT>(object);
  return fonts().contains(font) ? font : nullptr;
}

wince::FontFace* selectedFace(HDC dc) {
  HFONT font = fontOf(wince::detail::fontOfContext(dc));
  return font ? &font->face : nullptr;
}

}  // namespace

HDC GetDC(HWND) {
  return CreateCompatibleDC(nullptr);
}

int ReleaseDC(HWND, HDC dc) {
  return DeleteDC(dc);
}

int GetDeviceCaps(HDC dc, int index) {
  if (!wince::detail::isContext(dc)) return 0;
  // At 96, a 9 point request works out as -(96 * 9) / 72 = -12, an em of 12 pixels.
  return (index == LOGPIXELSX || index == LOGPIXELSY) ? kScreenDotsPerInch : 0;
}

HFONT CreateFontIndirectW(const LOGFONTW* request) {
  if (!request) return nullptr;
  auto font = std::make_unique<HFONT__>(*request);
  HFONT handle = font.get();
  // Moving the owner leaves the object where it is, so the handle stays valid when the map grows.
  fonts().emplace(handle, std::move(font));
  return handle;
}

BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* metrics) {
  wince::FontFace* face = selectedFace(dc);
  if (!face || !metrics) return FALSE;
  *metrics = face->metrics();
  return TRUE;
}

BOOL GetCharWidth32(HDC dc, UINT first, UINT last, INT* widths) {
  wince::FontFace* face = selectedFace(dc);
  if (!face || !widths || last < first) return FALSE;
  // The end is tested after the write: with last at the largest UINT, code <= last would never
  // turn false. Codes 65 to 67 fill widths[0] to widths[2]; a failure midway leaves the earlier
  // entries written.
  for (UINT code = first;; ++code) {
    std::optional<int> width = face->advanceWidth(code);
    if (!width) return FALSE;
    widths[code - first] = *width;
    if (code == last) return TRUE;
  }
}

namespace wince::detail {

bool isFont(HGDIOBJ object) {
  return fontOf(object) != nullptr;
}

void destroyFont(HGDIOBJ object) {
  // Contexts are not touched here; one that still names this font gets null from selectedFace.
  fonts().erase(static_cast<HFONT>(object));
}

}  // namespace wince::detail

namespace wince {

void drawGlyphMask(HDC dc, UINT code, int width, int height, BYTE* const* rows) {
  if (FontFace* face = selectedFace(dc)) face->drawMask(code, width, height, rows);
}

std::string fontFaceName(HFONT font) {
  HFONT live = fontOf(font);
  return live ? live->face.name() : std::string();
}

void useFontConfigurationFile(std::string_view path) {
  FontLibrary::useConfigurationFile(path);
}

}  // namespace wince
