/*
 * Answers the device's font and text-measuring calls from two maps, one of contexts and one of
 * fonts, each keyed by the address of the object it owns. A font is created, selected into a
 * context, and then reached through that context by the metrics, width and glyph calls. A handle
 * is looked up before it is used, so an unknown one ends in 0, null, FALSE or no drawing. The maps
 * have no lock, so calls must not overlap between threads.
 */
#include "wince/Gdi.h"

#include <memory>
#include <unordered_map>

#include "wince/FontFace.h"
#include "wince/FontLibrary.h"

struct HDC__ {
  // Borrowed from the font map; DeleteObject clears it before the font goes.
  HFONT font = nullptr;
};

struct HFONT__ {
  explicit HFONT__(const LOGFONTW& request) : face(request) {}
  wince::FontFace face;
};

namespace {

constexpr int kScreenDotsPerInch = 96;

// Every live context and font, owned here, so a stale or foreign handle is only ever looked up.
struct GdiObjects {
  std::unordered_map<HDC, std::unique_ptr<HDC__>> contexts;
  std::unordered_map<HFONT, std::unique_ptr<HFONT__>> fonts;
};

GdiObjects& objects() {
  static GdiObjects live;
  return live;
}

HDC newContext() {
  auto context = std::make_unique<HDC__>();
  // Read before the move, which leaves `context` null; the object keeps this address inside the
  // map.
  HDC handle = context.get();
  objects().contexts.emplace(handle, std::move(context));
  return handle;
}

BOOL deleteContext(HDC dc) {
  return objects().contexts.erase(dc) ? TRUE : FALSE;
}

HDC__* contextOf(HDC dc) {
  auto found = objects().contexts.find(dc);
  return found == objects().contexts.end() ? nullptr : found->second.get();
}

HFONT fontOf(HGDIOBJ object) {
  HFONT font = static_cast<HFONT>(object);
  // Compares the address only, so an object of another kind is turned away without being read.
  return objects().fonts.contains(font) ? font : nullptr;
}

wince::FontFace* selectedFace(HDC dc) {
  HDC__* context = contextOf(dc);
  return context && context->font ? &context->font->face : nullptr;
}

}  // namespace

HDC GetDC(HWND) {
  return newContext();
}

int ReleaseDC(HWND, HDC dc) {
  return deleteContext(dc);
}

int GetDeviceCaps(HDC dc, int index) {
  if (!contextOf(dc)) return 0;
  return (index == LOGPIXELSX || index == LOGPIXELSY) ? kScreenDotsPerInch : 0;
}

HDC CreateCompatibleDC(HDC) {
  return newContext();
}

BOOL DeleteDC(HDC dc) {
  return deleteContext(dc);
}

HFONT CreateFontIndirectW(const LOGFONTW* request) {
  if (!request) return nullptr;
  auto font = std::make_unique<HFONT__>(*request);
  HFONT handle = font.get();
  objects().fonts.emplace(handle, std::move(font));
  return handle;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  HDC__* context = contextOf(dc);
  HFONT font = fontOf(object);
  if (!context || !font) return nullptr;
  HFONT previous = context->font;
  context->font = font;
  return previous;
}

BOOL DeleteObject(HGDIOBJ object) {
  HFONT font = fontOf(object);
  if (!font) return FALSE;
  // Contexts hold plain pointers, so each one that selected this font must drop it before the
  // erase frees it.
  for (auto& [handle, context] : objects().contexts) {
    if (context->font == font) context->font = nullptr;
  }
  objects().fonts.erase(font);
  return TRUE;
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
  // The end test follows the work, so a `last` of the largest UINT cannot wrap the loop. For 65 to
  // 67 it fills widths[0] to widths[2]; a code without a width stops it, with the earlier entries
  // already written.
  for (UINT code = first;; ++code) {
    std::optional<int> width = face->advanceWidth(code);
    if (!width) return FALSE;
    widths[code - first] = *width;
    if (code == last) return TRUE;
  }
}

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
