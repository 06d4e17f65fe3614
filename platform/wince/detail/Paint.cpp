/*
 * Keeps bitmaps, brushes and drawing contexts in two handle tables and runs the painting calls on
 * them. To show a picture, a caller makes a bitmap, selects it into a memory context and copies
 * from there into the context that BeginPaint gave out. Contexts name their objects by handle, not
 * by pointer, so a call looks a selected bitmap up again before using its pixels. BitBlt clips the
 * request first, then either copies rows between pictures or hands the pixels to SDL. Both tables
 * live in one static that is built, stock objects included, on first use.
 */
#include "wince/detail/Paint.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "wince/Owners.h"
#include "wince/detail/GdiObjects.h"
#include "wince/detail/HandleTable.h"
#include "wince/detail/PaintPicture.h"
#include "wince/detail/WindowSystem.h"

namespace {

// The two tables start counting at different values. HGDIOBJ is void*, so the compiler accepts an
// HDC where an object is expected; only the lookup can tell them apart.
constexpr uintptr_t kFirstObject = 0x20000;
constexpr uintptr_t kFirstContext = 0x30000;
constexpr COLORREF kWhite = 0x00FFFFFF;
constexpr WORD kBitsPerPixel = 32;
constexpr int kBytesPerPixel = 4;

enum class ObjectKind { kBitmap, kBrush };

// `kind` decides which of the last two fields counts; the other keeps a placeholder.
struct PaintObject {
  ObjectKind kind;
  // A stock object may sit in several contexts at once, is never drawn into, and survives
  // DeleteObject.
  bool stock = false;
  wince::detail::PaintPicture picture;  // bitmaps
  COLORREF colour = kWhite;             // brushes
};

// BeginPaint and CreateCompatibleDC fill this by position (window, bitmap, brush), so reordering
// the fields silently changes what they set.
struct PaintContext {
  HWND window = nullptr;  // a window's paint context; null for a memory context
  HGDIOBJ bitmap = nullptr;
  HGDIOBJ brush = nullptr;
  HGDIOBJ font = nullptr;
};

struct PaintTables {
  // Objects are held through unique_ptr, so a PaintObject keeps its address wherever the table
  // stores the entry; a pointer from find() lasts until the object is removed.
  wince::detail::HandleTable<HGDIOBJ, std::unique_ptr<PaintObject>> objects{kFirstObject};
  wince::detail::HandleTable<HDC, PaintContext> contexts{kFirstContext};
  HGDIOBJ whiteBrush = nullptr;
  HGDIOBJ defaultBitmap = nullptr;  // what a new memory context holds: one white pixel

  HGDIOBJ add(std::unique_ptr<PaintObject> object) { return objects.add(std::move(object)); }
  PaintObject* find(HGDIOBJ object) {
    std::unique_ptr<PaintObject>* found = objects.find(object);
    return found == nullptr ? nullptr : found->get();
  }
  PaintContext* context(HDC context) { return contexts.find(context); }
  HDC addContext(PaintContext context) { return contexts.add(context); }
  // Walks all open contexts, window ones included. Fonts are not compared: they live outside
  // `objects`, and forgetFont handles their deletion.
  bool selectedAnywhere(HGDIOBJ object) const {
    bool selected = false;
    contexts.forEach([object, &selected](const PaintContext& context) {
      selected = selected || context.bitmap == object || context.brush == object;
    });
    return selected;
  }
  void forgetFont(HGDIOBJ font) {
    contexts.forEach([font](PaintContext& context) {
      if (context.font == font) context.font = nullptr;
    });
  }
};

// Stock objects go through the same table as others, so they get ordinary handles and need no
// special case in lookups; only the `stock` flag sets them apart.
PaintTables makeTables() {
  PaintTables tables;
  auto brush = std::make_unique<PaintObject>(PaintObject{ObjectKind::kBrush, true, {}, kWhite});
  tables.whiteBrush = tables.add(std::move(brush));
  auto bitmap = std::make_unique<PaintObject>(
      PaintObject{ObjectKind::kBitmap, true, {1, 1, {kWhite}}, kWhite});
  tables.defaultBitmap = tables.add(std::move(bitmap));
  return tables;
}

PaintTables& paintTables() {
  static PaintTables tables = makeTables();
  return tables;
}

// One rectangle copy, clipped to the source and destination sizes. False when nothing is left.
struct Copy {
  int x, y, width, height, sourceX, sourceY;
};

// Moves both starts forward by the same amount, so each source pixel still lands where it was
// meant to. Example: x = -3, sourceX = 2, width = 10 with a source 8 wide and a target 100 wide:
// the shift is 3, giving x = 0, sourceX = 5, width = 7, and the 3 source columns left cut the
// width to 3.
bool clip(Copy& copy, int sourceWidth, int sourceHeight, int targetWidth, int targetHeight) {
  int shiftX = std::max({0, -copy.x, -copy.sourceX});
  int shiftY = std::max({0, -copy.y, -copy.sourceY});
  copy.x += shiftX;
  copy.sourceX += shiftX;
  copy.width -= shiftX;
  copy.y += shiftY;
  copy.sourceY += shiftY;
  copy.height -= shiftY;
  // Must follow the shift, since the room left is measured from the moved starts. A start beyond
  // either edge, or a negative width, ends as a size of zero or less and fails the test below.
  copy.width = std::min({copy.width, sourceWidth - copy.sourceX, targetWidth - copy.x});
  copy.height = std::min({copy.height, sourceHeight - copy.sourceY, targetHeight - copy.y});
  return copy.width > 0 && copy.height > 0;
}

// Checks no bounds itself: `copy` must already have passed clip() against these two pictures.
void copyIntoPicture(const wince::detail::PaintPicture& source, wince::detail::PaintPicture& target,
                     const Copy& copy) {
  for (int row = 0; row < copy.height; ++row) {
    // Rows are packed without padding, so an index is row * width + column: row 3, column 4 of a
    // picture 10 wide is pixel 34.
    auto from = source.pixels.begin() + (copy.sourceY + row) * source.width + copy.sourceX;
    auto to = target.pixels.begin() + (copy.y + row) * target.width + copy.x;
    std::copy(from, from + copy.width, to);
  }
}

// Shows the copied pixels in the window where the picture geometry puts them: through the
// renderer the window has, else through the window surface.
bool copyIntoWindow(const wince::detail::PaintPicture& source,
                    const wince::detail::WindowRecord& window, const Copy& copy) {
  SDL_Rect from{copy.sourceX, copy.sourceY, copy.width, copy.height};
  // RECT holds edges and SDL_Rect a size, so the edges are mapped first and the size taken from
  // their difference.
  const RECT area = wince::windowAreaOf(
      window.picture, RECT{copy.x, copy.y, copy.x + copy.width, copy.y + copy.height});
  SDL_Rect to{area.left, area.top, area.right - area.left, area.bottom - area.top};
  // The surface borrows the picture's pixels instead of copying them, so it must not outlive
  // `source`. The pitch is in bytes: 240 pixels give 960. The format has no alpha, so the top byte
  // of a pixel has no effect.
  wince::SdlSurfacePtr pixels(SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint32_t*>(source.pixels.data()), source.width, source.height, kBitsPerPixel,
      source.width * kBytesPerPixel, SDL_PIXELFORMAT_RGB888));
  if (!pixels) return false;
  SDL_Window* sdl = window.sdl.get();
  // SDL does not allow the window surface to be combined with a renderer on the same window, so an
  // existing renderer has to be used.
  if (SDL_Renderer* renderer = SDL_GetRenderer(sdl)) {
    wince::SdlTexturePtr texture(SDL_CreateTextureFromSurface(renderer, pixels.get()));
    if (!texture || SDL_RenderCopy(renderer, texture.get(), &from, &to) != 0) return false;
    SDL_RenderPresent(renderer);
    return true;
  }
  SDL_Surface* surface = SDL_GetWindowSurface(sdl);
  if (surface == nullptr || SDL_BlitScaled(pixels.get(), &from, surface, &to) != 0) return false;
  return SDL_UpdateWindowSurface(sdl) == 0;
}

}  // namespace

namespace wince::detail {

bool isContext(HDC context) {
  return paintTables().context(context) != nullptr;
}

// Null means either an unknown context or one without a font; isContext tells the two apart.
HGDIOBJ fontOfContext(HDC context) {
  PaintContext* found = paintTables().context(context);
  return found == nullptr ? nullptr : found->font;
}

// `pixels` must hold width * height entries, because the copies index by width and height without
// looking at the vector's size.
HBITMAP createBitmap(PaintPicture picture) {
  auto object = std::make_unique<PaintObject>();
  object->kind = ObjectKind::kBitmap;
  object->picture = std::move(picture);
  return static_cast<HBITMAP>(paintTables().add(std::move(object)));
}

// The pointer is borrowed and ends with the bitmap's deletion.
const PaintPicture* pictureOfBitmap(HGDIOBJ bitmap) {
  PaintObject* object = paintTables().find(bitmap);
  return object != nullptr && object->kind == ObjectKind::kBitmap ? &object->picture : nullptr;
}

}  // namespace wince::detail

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
  wince::detail::WindowRecord* record = wince::detail::windowSystem().find(window);
  if (record == nullptr || paint == nullptr) return nullptr;
  // Cleared at the start, and EndPaint leaves it alone, so a repaint requested while painting is
  // not lost.
  record->needsPaint = false;
  PaintTables& tables = paintTables();
  *paint = PAINTSTRUCT{};
  // Each call adds a new context, which stays in the table until EndPaint or DeleteDC removes it.
  paint->hdc = tables.addContext({window, nullptr, tables.whiteBrush});
  paint->rcPaint = {0, 0, record->width, record->height};
  return paint->hdc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* paint) {
  if (paint == nullptr) return FALSE;
  return DeleteDC(paint->hdc);
}

// The new context holds the shared 1x1 stock bitmap, so the first SelectObject of a bitmap returns
// a real handle that the caller can select back later.
HDC CreateCompatibleDC(HDC) {
  PaintTables& tables = paintTables();
  return tables.addContext({nullptr, tables.defaultBitmap, tables.whiteBrush});
}

// Selected objects are not deleted with the context, but they no longer count as selected in it,
// so a bitmap it held can then be deleted.
BOOL DeleteDC(HDC context) {
  return paintTables().contexts.remove(context) ? TRUE : FALSE;
}

HGDIOBJ SelectObject(HDC context, HGDIOBJ object) {
  PaintTables& tables = paintTables();
  PaintContext* target = tables.context(context);
  // A new context has no font, so the first font selected returns null although it succeeded.
  if (target != nullptr && wince::detail::isFont(object))
    return std::exchange(target->font, object);
  PaintObject* selected = tables.find(object);
  if (target == nullptr || selected == nullptr) return nullptr;
  if (selected->kind == ObjectKind::kBrush) return std::exchange(target->brush, object);
  // Only a memory context holds a bitmap, and a bitmap sits in one context at a time.
  if (target->window != nullptr) return nullptr;
  // Selecting the bitmap a context already holds is allowed and returns that same handle. Stock
  // bitmaps are exempt because the default one sits in every new memory context.
  if (object != target->bitmap && !selected->stock && tables.selectedAnywhere(object)) {
    return nullptr;
  }
  return std::exchange(target->bitmap, object);
}

int GetObject(HGDIOBJ object, int bufferSize, void* buffer) {
  const wince::detail::PaintPicture* picture = wince::detail::pictureOfBitmap(object);
  if (picture == nullptr) return 0;
  constexpr int kSize = static_cast<int>(sizeof(BITMAP));
  // Without a buffer the call answers the size needed, whatever `bufferSize` says.
  if (buffer == nullptr) return kSize;
  if (bufferSize < kSize) return 0;
  // Zeroed first, so bmBits stays null: callers get the dimensions but no access to the pixels.
  BITMAP description{};
  description.bmWidth = picture->width;
  description.bmHeight = picture->height;
  description.bmWidthBytes = picture->width * kBytesPerPixel;
  description.bmPlanes = 1;
  description.bmBitsPixel = kBitsPerPixel;
  *static_cast<BITMAP*>(buffer) = description;
  return kSize;
}

BOOL DeleteObject(HGDIOBJ object) {
  PaintTables& tables = paintTables();
  if (wince::detail::isFont(object)) {
    // Contexts must drop the handle before the font is destroyed, or fontOfContext would go on
    // answering it.
    tables.forgetFont(object);
    wince::detail::destroyFont(object);
    return TRUE;
  }
  PaintObject* found = tables.find(object);
  if (found == nullptr) return FALSE;
  // Reports success but keeps the object, since the tables hand out its handle for as long as the
  // program runs.
  if (found->stock) return TRUE;
  // A selected object has to be swapped out, or its context deleted, before it can go.
  if (tables.selectedAnywhere(object)) return FALSE;
  tables.objects.remove(object);
  return TRUE;
}

HGDIOBJ GetStockObject(int which) {
  return which == WHITE_BRUSH ? paintTables().whiteBrush : nullptr;
}

BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX,
            int sourceY, DWORD operation) {
  PaintTables& tables = paintTables();
  PaintContext* to = tables.context(destination);
  PaintContext* from = tables.context(source);
  // The source must be a memory context; reading back from a window is refused.
  if (operation != SRCCOPY || to == nullptr || from == nullptr || from->window != nullptr) {
    return FALSE;
  }
  PaintObject* sourceBitmap = tables.find(from->bitmap);
  if (sourceBitmap == nullptr) return FALSE;
  const wince::detail::PaintPicture& pixels = sourceBitmap->picture;
  Copy copy{x, y, width, height, sourceX, sourceY};
  if (to->window == nullptr) {
    PaintObject* targetBitmap = tables.find(to->bitmap);
    // The default bitmap is shared, so drawing into it would show up in other contexts. A memory
    // context therefore needs a bitmap of its own before it can be a destination.
    if (targetBitmap == nullptr || targetBitmap->stock) return FALSE;
    wince::detail::PaintPicture& target = targetBitmap->picture;
    // A copy clipped away entirely still counts as success.
    if (clip(copy, pixels.width, pixels.height, target.width, target.height)) {
      copyIntoPicture(pixels, target, copy);
    }
    return TRUE;
  }
  wince::detail::WindowRecord* window = wince::detail::windowSystem().find(to->window);
  if (window == nullptr) return FALSE;
  // Clipping uses the window's unscaled size; copyIntoWindow does the scaling afterwards.
  if (!clip(copy, pixels.width, pixels.height, window->width, window->height)) return TRUE;
  return copyIntoWindow(pixels, *window, copy) ? TRUE : FALSE;
}
