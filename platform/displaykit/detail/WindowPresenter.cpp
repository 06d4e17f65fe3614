/*
 * Shows a 16-bit back buffer in an SDL window. Show compares the buffer with the kept last frame,
 * then Present works out the placement for the output's current size and hands the changed
 * rectangle to the window surface path or the renderer path, depending on whether renderer_ was
 * set when the presenter was attached. Both paths convert from the kept frame and not from the
 * caller's surface, which is why ShowAgain needs no back buffer. After drawing, Present refreshes
 * the geometry that windowToDevice reads through the newest presenter, so window points map to the
 * picture as it is placed now.
 */
#include "displaykit/detail/WindowPresenter.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "wince/WinCE.h"
#include "wince/WindowHandle.h"

namespace displaykit {

namespace {

constexpr Presentation kUnscaled{1, 0, 0};
constexpr int32_t kBytesPerPixel = 4;

// The presentation of the newest presenter, read by windowToDevice.
const WindowPresenter* g_newest = nullptr;

SDL_Rect UsableDesktopOf(SDL_Window* window) {
  SDL_Rect area{0, 0, 0, 0};
  // SDL reports a failed lookup as a negative index; the first display stands in for it.
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window));
  if (SDL_GetDisplayUsableBounds(display, &area) == 0 && area.w > 0 && area.h > 0) {
    return area;
  }
  SDL_DisplayMode mode{};
  if (SDL_GetDesktopDisplayMode(display, &mode) == 0) {
    return SDL_Rect{0, 0, mode.w, mode.h};
  }
  // An empty area makes WholeScaleToFit answer 1, so the window keeps its size.
  return SDL_Rect{0, 0, 0, 0};
}

// A 32-bit format whose pixels the kit can write as words: no palette, no packing of its own.
bool IsPlainRgb32(Uint32 format) {
  // FourCC codes are ruled out first because they do not hold the bit counts the size macros
  // decode. The limit is 24 bits and not 32 so that X8R8G8B8, with 24 used bits in 4 bytes,
  // passes.
  return format != SDL_PIXELFORMAT_UNKNOWN && !SDL_ISPIXELFORMAT_FOURCC(format) &&
         !SDL_ISPIXELFORMAT_INDEXED(format) && SDL_BYTESPERPIXEL(format) == kBytesPerPixel &&
         SDL_BITSPERPIXEL(format) >= 24;
}

// The texture takes the window's own 32-bit format when it has one, so presenting copies
// pixels as they stand; otherwise the common X8R8G8B8.
Uint32 TextureFormatFor(SDL_Window* window) {
  const Uint32 format = SDL_GetWindowPixelFormat(window);
  return IsPlainRgb32(format) ? format : static_cast<Uint32>(SDL_PIXELFORMAT_RGB888);
}

bool RendererAsked() {
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  return asked != nullptr && *asked != '\0';
}

// SDL's software renderer would draw into the window surface too, through one more copy of the
// whole picture; asking for it is asking for what the kit does itself.
bool AcceleratedRendererAsked() {
  // RendererAsked comes first because it rules out a null hint, which the comparison could not
  // take.
  return RendererAsked() && SDL_strcasecmp(SDL_GetHint(SDL_HINT_RENDER_DRIVER), "software") != 0;
}

// A renderer for a window that has none: the one SDL_RENDER_DRIVER names, else the software one.
SDL_Renderer* MakeRenderer(SDL_Window* window) {
  if (RendererAsked()) {
    // With index -1 SDL itself chooses the driver, trying the one named by the hint first.
    return SDL_CreateRenderer(window, -1, 0);
  }
  // The software renderer draws into the window surface, which must not be a GL texture itself.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

int64_t FloorDivide(int64_t value, int64_t divisor) {
  const int64_t quotient = value / divisor;
  // Division in C++ rounds towards zero, which would put points just left of or above the picture
  // on pixel 0. For -1 / 2 the quotient is 0 with remainder -1 and the signs differ, so the result
  // becomes -1.
  return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

bool IsEmpty(const Rect& rect) {
  return rect.right <= rect.left || rect.bottom <= rect.top;
}

// The parts of the output beside the placed picture: above, below, left and right of it.
int BesideRects(int32_t outputWidth, int32_t outputHeight, const SDL_Rect& picture,
                SDL_Rect (&beside)[4]) {
  // The strips above and below take the full width, those at the sides only the picture's height,
  // so none overlap. A 480x320 picture at (10, 10) in a 500x340 output gives two strips of 500x10
  // and two of 10x320. Where the picture reaches or passes an edge the strip's size is zero or
  // negative and it is dropped.
  int count = 0;
  auto add = [&](int x, int y, int w, int h) {
    if (w > 0 && h > 0) beside[count++] = SDL_Rect{x, y, w, h};
  };
  add(0, 0, outputWidth, picture.y);
  add(0, picture.y + picture.h, outputWidth, outputHeight - picture.y - picture.h);
  add(0, picture.y, picture.x, picture.h);
  add(picture.x + picture.w, picture.y, outputWidth - picture.x - picture.w, picture.h);
  return count;
}

}  // namespace

int32_t WholeScaleToFit(int32_t screenWidth, int32_t screenHeight, int32_t areaWidth,
                        int32_t areaHeight) {
  if (screenWidth < 1 || screenHeight < 1) {
    return 1;
  }
  // A 240x320 screen in a 1920x1040 area gives min(8, 3) = 3. An area smaller than the screen, or
  // empty, gives 0, which is raised to 1.
  return std::max(1, std::min(areaWidth / screenWidth, areaHeight / screenHeight));
}

std::unique_ptr<WindowPresenter> WindowPresenter::Attach(SDL_Window* window, int32_t bufferWidth,
                                                         int32_t bufferHeight) {
  if (window == nullptr) {
    return nullptr;
  }
  std::unique_ptr<WindowPresenter> presenter(new WindowPresenter);
  presenter->window_ = window;
  // Read before the window is enlarged below, since this size becomes the emulated screen.
  SDL_GetWindowSize(window, &presenter->screenWidth_, &presenter->screenHeight_);
  if (presenter->screenWidth_ < 1 || presenter->screenHeight_ < 1) {
    presenter->screenWidth_ = bufferWidth;
    presenter->screenHeight_ = bufferHeight;
  }
  // SDL's desktop fullscreen flag contains this bit too, so both kinds of fullscreen window keep
  // their size.
  if ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) == 0) {
    const SDL_Rect desktop = UsableDesktopOf(window);
    const int32_t scale =
        WholeScaleToFit(presenter->screenWidth_, presenter->screenHeight_, desktop.w, desktop.h);
    SDL_SetWindowSize(window, presenter->screenWidth_ * scale, presenter->screenHeight_ * scale);
  }
  // PrepareOutput refuses buffer sides below 1, so a screen size borrowed from the buffer above
  // cannot stay zero and be divided by in PlaceIn.
  if (!presenter->PrepareOutput(bufferWidth, bufferHeight)) {
    return nullptr;
  }
  presenter->MakeResizable();
  presenter->UpdatePresentation();
  g_newest = presenter.get();
  return presenter;
}

std::unique_ptr<WindowPresenter> WindowPresenter::AttachToHostWindow(HWND host, int32_t screenWidth,
                                                                     int32_t screenHeight,
                                                                     int32_t bufferWidth,
                                                                     int32_t bufferHeight) {
  return AttachToHostWindow(host, wince::sdlWindowOf(host), screenWidth, screenHeight, bufferWidth,
                            bufferHeight);
}

std::unique_ptr<WindowPresenter> WindowPresenter::AttachToHostWindow(HWND host, SDL_Window* window,
                                                                     int32_t screenWidth,
                                                                     int32_t screenHeight,
                                                                     int32_t bufferWidth,
                                                                     int32_t bufferHeight) {
  if (window == nullptr || screenWidth < 1 || screenHeight < 1) {
    return nullptr;
  }
  std::unique_ptr<WindowPresenter> presenter(new WindowPresenter);
  presenter->window_ = window;
  presenter->host_ = host;
  presenter->screenWidth_ = screenWidth;
  presenter->screenHeight_ = screenHeight;
  if (!presenter->PrepareOutput(bufferWidth, bufferHeight)) {
    return nullptr;
  }
  presenter->MakeResizable();
  presenter->UpdatePresentation();
  WindowPresenter* shown = presenter.get();
  // Registered after the last step that can return null, so a failed attach leaves no callback
  // with the host window.
  wince::setWindowRepaint(host, [shown] { shown->ShowAgain(); });
  g_newest = shown;
  return presenter;
}

bool WindowPresenter::PrepareOutput(int32_t bufferWidth, int32_t bufferHeight) {
  if (bufferWidth < 1 || bufferHeight < 1) {
    return false;
  }
  bufferWidth_ = bufferWidth;
  bufferHeight_ = bufferHeight;
  // SDL does not allow a window surface and a renderer on the same window, so a renderer that is
  // already there settles which path is used.
  renderer_ = SDL_GetRenderer(window_);
  if (renderer_ == nullptr && !AcceleratedRendererAsked() && UseWindowSurface()) {
    // format_ is the window surface's.
  } else if (!MakeRendererTexture()) {
    return false;
  }
  // format_ is already set by either path; this call is needed for layout_, which the conversion
  // reads.
  if (!SetFormat(format_)) {
    return false;
  }
  const size_t pixels = static_cast<size_t>(bufferWidth) * static_cast<size_t>(bufferHeight);
  // These zeros are not taken for a shown frame: hasFrame_ is still false, so the first
  // TakeChanges copies every row without comparing.
  lastFrame_.assign(pixels, 0);
  return true;
}

bool WindowPresenter::UseWindowSurface() {
  // A window surface backed by a GL texture would cost the GL context this way avoids.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr || !IsPlainRgb32(surface->format->format)) {
    return false;
  }
  format_ = surface->format->format;
  return true;
}

bool WindowPresenter::MakeRendererTexture() {
  renderer_ = SDL_GetRenderer(window_);
  if (renderer_ == nullptr) {
    ownRenderer_.reset(MakeRenderer(window_));
    renderer_ = ownRenderer_.get();
  }
  if (renderer_ == nullptr) {
    return false;
  }
  // Must be set before PrepareEnlarged, which creates the texture in format_.
  format_ = TextureFormatFor(window_);
  return PrepareEnlarged(1) && texture_ != nullptr;
}

void WindowPresenter::MakeResizable() {
  SDL_SetWindowMinimumSize(window_, std::max(screenWidth_, 1), std::max(screenHeight_, 1));
  SDL_SetWindowResizable(window_, SDL_TRUE);
}

WindowPresenter::~WindowPresenter() {
  if (g_newest == this) {
    g_newest = nullptr;
    // The newest presenter is the one the window asks to repaint.
    if (host_ != nullptr) {
      wince::setWindowRepaint(host_, nullptr);
    }
  }
  // The texture belongs to the renderer: it goes first.
  texture_.reset();
}

bool WindowPresenter::Show(const Surface& backBuffer) {
  if (backBuffer.width != bufferWidth_ || backBuffer.height != bufferHeight_) {
    return false;
  }
  // Read before TakeChanges, which sets hasFrame_.
  const bool first = !hasFrame_;
  const Rect changed = TakeChanges(backBuffer);
  if (!first && IsEmpty(changed)) {
    return false;
  }
  Present(changed, first);
  return true;
}

void WindowPresenter::ShowAgain() {
  if (hasFrame_) {
    Present(Rect{0, 0, bufferWidth_, bufferHeight_}, true);
  }
}

bool WindowPresenter::SetFormat(uint32_t format) {
  SDL_PixelFormat* layout = SDL_AllocFormat(format);
  if (layout == nullptr) {
    return false;
  }
  format_ = format;
  // Reached only when SDL knows the format; on failure format_ and layout_ both stay as they were.
  layout_ = PixelLayout{layout->Rshift, layout->Gshift, layout->Bshift, layout->Amask};
  SDL_FreeFormat(layout);
  return true;
}

Rect WindowPresenter::TakeChanges(const Surface& backBuffer) {
  // Starts inside out, so the first differing row sets all the edges through min and max, and a
  // frame without differences still counts as empty. In a buffer 8 wide, row 3 differing in
  // columns 2 to 5 gives left 2, right 6, top 3, bottom 4; if row 5 then differs in column 7 only,
  // the result grows to right 8 and bottom 6.
  Rect changed{bufferWidth_, bufferHeight_, 0, 0};
  const size_t rowBytes = static_cast<size_t>(bufferWidth_) * sizeof(uint16_t);
  for (int32_t y = 0; y < bufferHeight_; ++y) {
    const uint16_t* row = backBuffer.Row(y);
    const size_t start = static_cast<size_t>(y) * bufferWidth_;
    uint16_t* kept = &lastFrame_[start];
    // Rows are compared one at a time because the surface's rows may be padded while the kept ones
    // are not.
    if (hasFrame_ && std::memcmp(row, kept, rowBytes) == 0) {
      continue;
    }
    int32_t left = 0;
    int32_t right = bufferWidth_;
    // The comparison above found a difference in this row, so both scans stop at a differing pixel
    // and need no bounds check.
    if (hasFrame_) {
      while (row[left] == kept[left]) ++left;
      while (row[right - 1] == kept[right - 1]) --right;
    }
    // Pixels outside this span are already equal, so after the loop the kept frame matches the
    // back buffer completely.
    std::memcpy(kept + left, row + left, static_cast<size_t>(right - left) * sizeof(uint16_t));
    changed.left = std::min(changed.left, left);
    changed.right = std::max(changed.right, right);
    changed.top = std::min(changed.top, y);
    // Rows are visited downwards, so the latest differing row is the lowest and needs no max.
    changed.bottom = y + 1;
  }
  hasFrame_ = true;
  return IsEmpty(changed) ? Rect{0, 0, 0, 0} : changed;
}

void WindowPresenter::Present(const Rect& changed, bool whole) {
  if (renderer_ != nullptr) {
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    PresentWithRenderer(PlaceIn(outputWidth, outputHeight), changed, whole);
  } else {
    // Fetched for every present, because SDL discards the old window surface when the window is
    // resized.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) {
      return;
    }
    PresentToSurface(*surface, PlaceIn(surface->w, surface->h), changed, whole);
  }
  ++presented_;
  UpdatePresentation();
}

void WindowPresenter::PresentToSurface(SDL_Surface& window, const Placement& place,
                                       const Rect& changed, bool whole) {
  SDL_Surface* surface = &window;
  const Rect all{0, 0, bufferWidth_, bufferHeight_};
  const bool smooth = place.Smooth(bufferWidth_, bufferHeight_);
  // When the placement moved, what the window holds lies in the wrong place, and the changed
  // rectangle alone would not cover it.
  whole = whole || !(place == shown_);
  shown_ = place;
  if (surface->format->format != format_) {
    // The window surface was made anew in another format.
    if (!SetFormat(surface->format->format)) return;
    // The enlarged copy is in the old format; dropping it makes PrepareEnlarged build another.
    enlarged_.reset();
    enlargedScale_ = 0;
    whole = true;
  }
  const Rect part = whole ? all : changed;
  if (smooth) {
    // PrepareEnlarged stands left of the || so that it runs even when whole is already true. A
    // copy made anew holds no picture yet, so the entire frame has to be converted into it.
    whole = PrepareEnlarged(place.wholeScale) || whole;
    if (!enlarged_) return;
    const Rect drawn = whole ? all : part;
    // The target is the corner of the drawn part in enlarged pixels: with a scale of 3, left 10
    // and top 5 start 15 rows down and 10 * 3 * 4 = 120 bytes in.
    EnlargeConverted(lastFrame_.data(), bufferWidth_, drawn, place.wholeScale, layout_,
                     static_cast<uint8_t*>(enlarged_->pixels) +
                         static_cast<ptrdiff_t>(drawn.top) * place.wholeScale * enlarged_->pitch +
                         static_cast<ptrdiff_t>(drawn.left) * place.wholeScale * kBytesPerPixel,
                     enlarged_->pitch);
  } else {
    // What smooth scaling read is stale from here on.
    enlarged_.reset();
    enlargedScale_ = 0;
  }
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  const SDL_Rect picture{place.x, place.y, place.width, place.height};
  // The window surface keeps its contents between presents, so the black strips are painted only
  // when everything is.
  if (whole) {
    SDL_Rect beside[4];
    const int count = BesideRects(surface->w, surface->h, picture, beside);
    SDL_FillRects(surface, beside, count, SDL_MapRGB(surface->format, 0, 0, 0));
  }
  SDL_Rect updated = picture;
  // Smooth scaling mixes neighbouring pixels, so a change reaches past its own rectangle; the
  // picture is stretched whole and updated stays the whole picture.
  if (smooth) {
    SDL_SoftStretchLinear(enlarged_.get(), nullptr, surface, &updated);
  } else if (!IsEmpty(part)) {
    const int32_t scale = place.wholeScale;
    // With the picture at x 16, a scale of 3 and changed columns 2 to 5 (left 2, right 6), the
    // window rectangle starts at 22 and is 12 wide.
    updated = SDL_Rect{place.x + part.left * scale, place.y + part.top * scale,
                       (part.right - part.left) * scale, (part.bottom - part.top) * scale};
    EnlargeConverted(lastFrame_.data(), bufferWidth_, part, scale, layout_,
                     static_cast<uint8_t*>(surface->pixels) +
                         static_cast<ptrdiff_t>(updated.y) * surface->pitch +
                         static_cast<ptrdiff_t>(updated.x) * kBytesPerPixel,
                     surface->pitch);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  // A whole present also has to hand over the strips beside the picture, which updated does not
  // cover.
  if (whole) {
    SDL_UpdateWindowSurface(window_);
  } else {
    SDL_UpdateWindowSurfaceRects(window_, &updated, 1);
  }
}

void WindowPresenter::PresentWithRenderer(const Placement& place, const Rect& changed, bool whole) {
  const Rect all{0, 0, bufferWidth_, bufferHeight_};
  const bool smooth = place.Smooth(bufferWidth_, bufferHeight_);
  shown_ = place;
  // At whole multiples the renderer repeats the pixels itself; enlarging them first would only
  // give it more to upload.
  const int32_t scale = smooth ? place.wholeScale : 1;
  // As in PresentToSurface, the call must come first in the ||, and a new texture needs the whole
  // frame.
  whole = PrepareEnlarged(scale) || whole;
  if (!texture_) return;
  const Rect part = whole ? all : changed;
  if (!IsEmpty(part)) {
    const SDL_Rect locked{part.left * scale, part.top * scale, (part.right - part.left) * scale,
                          (part.bottom - part.top) * scale};
    void* pixels = nullptr;
    int pitch = 0;
    // SDL returns a pointer to the corner of the locked rectangle, so no offset is added here. The
    // lock is for writing only and does not promise the old pixels, so the rectangle is locked no
    // larger than the part converted into it.
    if (SDL_LockTexture(texture_.get(), &locked, &pixels, &pitch) == 0) {
      EnlargeConverted(lastFrame_.data(), bufferWidth_, part, scale, layout_,
                       static_cast<uint8_t*>(pixels), pitch);
      SDL_UnlockTexture(texture_.get());
    }
  }
  // A renderer's picture is drawn whole every time: what it showed before is not kept. Black
  // shows only beside the picture; a picture that covers the output needs no clearing.
  const SDL_Rect picture{place.x, place.y, place.width, place.height};
  SDL_Rect beside[4];
  const int count = BesideRects(place.outputWidth, place.outputHeight, picture, beside);
  if (count > 0) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderFillRects(renderer_, beside, count);
  }
  // Set for each present, because both the texture and the kind of scaling can change with the
  // window's size.
  SDL_SetTextureScaleMode(texture_.get(), smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  SDL_RenderCopy(renderer_, texture_.get(), nullptr, &picture);
  SDL_RenderPresent(renderer_);
}

bool WindowPresenter::PrepareEnlarged(int32_t wholeScale) {
  // The scale is enough to compare, since the buffer's size is fixed once PrepareOutput has run.
  // After a failed creation neither copy exists, so the next call tries again even at the same
  // scale.
  if (enlargedScale_ == wholeScale && (texture_ || enlarged_)) {
    return false;
  }
  const int32_t width = bufferWidth_ * wholeScale;
  const int32_t height = bufferHeight_ * wholeScale;
  if (renderer_ != nullptr) {
    // The old texture goes first, so two enlarged frames are not held at the same time.
    texture_.reset();
    texture_.reset(
        SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_STREAMING, width, height));
    // Without blending the pixels are copied as they stand, whatever the alpha bits hold.
    if (texture_) SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_NONE);
  } else {
    enlarged_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format_));
  }
  enlargedScale_ = wholeScale;
  return true;
}

WindowPresenter::Placement WindowPresenter::PlaceIn(int32_t outputWidth,
                                                    int32_t outputHeight) const {
  const wince::PictureGeometry picture =
      wince::placePicture(screenWidth_, screenHeight_, outputWidth, outputHeight);
  const int64_t shownWidth = wince::shownWidthOf(picture);
  const int64_t shownHeight = wince::shownHeightOf(picture);
  Placement place;
  place.x = picture.offsetX;
  place.y = picture.offsetY;
  // The buffer takes its share of the shown screen: a buffer 120 wide on a screen 240 wide that is
  // shown at 600 covers 120 * 600 / 240 = 300. The products are 64-bit, and at least one pixel is
  // kept so the picture never has an empty side.
  place.width =
      static_cast<int32_t>(std::max<int64_t>(bufferWidth_ * shownWidth / screenWidth_, 1));
  place.height =
      static_cast<int32_t>(std::max<int64_t>(bufferHeight_ * shownHeight / screenHeight_, 1));
  place.outputWidth = outputWidth;
  place.outputHeight = outputHeight;
  // The nearest whole multiple at or above the size shown: scaled down a little, the pixels
  // keep edges one pixel soft; scaled up from below, they would blur across the whole step. The
  // enlarged frame stays within the kit's largest surface.
  const int64_t above = std::max((shownWidth + screenWidth_ - 1) / screenWidth_,
                                 (shownHeight + screenHeight_ - 1) / screenHeight_);
  const int64_t largest =
      std::max(1, std::min(kMaxSurfaceSide / bufferWidth_, kMaxSurfaceSide / bufferHeight_));
  // A screen 240 wide shown at 600 gives (600 + 239) / 240 = 3, and one shown at exactly 480 gives
  // 2, which needs no smoothing if the height fits too. Where the surface limit cuts the multiple
  // down, the copy is smaller than the picture and is stretched up instead.
  place.wholeScale = static_cast<int32_t>(std::clamp<int64_t>(above, 1, largest));
  return place;
}

void WindowPresenter::UpdatePresentation() {
  int width = 0;
  int height = 0;
  // Measured in window coordinates, the units windowToDevice receives, which on high-density
  // displays can differ from the output pixels used for drawing.
  SDL_GetWindowSize(window_, &width, &height);
  const wince::PictureGeometry picture =
      wince::placePicture(screenWidth_, screenHeight_, width, height);
  Presentation updated{picture.scale,       picture.offsetX, picture.offsetY, picture.shownWidth,
                       picture.shownHeight, screenWidth_,    screenHeight_};
  // The screen's size is left out of the comparison because it does not change after attaching.
  const bool changed =
      updated.scale != presentation_.scale || updated.offsetX != presentation_.offsetX ||
      updated.offsetY != presentation_.offsetY || updated.width != presentation_.width ||
      updated.height != presentation_.height;
  presentation_ = updated;
  // Until setWindowPicture answers true the host is told again on each update, even when the
  // geometry stayed the same.
  if (host_ != nullptr && (changed || !pictureTold_)) {
    pictureTold_ = wince::setWindowPicture(host_, picture);
  }
}

Presentation CurrentPresentation() {
  return g_newest != nullptr ? g_newest->GetPresentation() : kUnscaled;
}

DevicePoint windowToDevice(int32_t windowX, int32_t windowY) {
  const Presentation presentation = CurrentPresentation();
  const int64_t x = int64_t{windowX} - presentation.offsetX;
  const int64_t y = int64_t{windowY} - presentation.offsetY;
  // Without sizes to divide by, only the scale is applied; the scale of 1 and zero offsets of
  // kUnscaled leave a point as it is.
  if (presentation.screenWidth < 1 || presentation.screenHeight < 1 || presentation.width < 1 ||
      presentation.height < 1) {
    return DevicePoint{static_cast<int32_t>(FloorDivide(x, presentation.scale)),
                       static_cast<int32_t>(FloorDivide(y, presentation.scale))};
  }
  // With a screen 240 wide shown at 600 from offset 20, window x 270 gives 250 * 240 / 600 = 100.
  // Window x 18 gives -480 / 600, rounded down to -1: points beside the picture are not clamped,
  // so they stay outside the screen. Multiplying before dividing keeps the precision, in 64 bits.
  return DevicePoint{
      static_cast<int32_t>(FloorDivide(x * presentation.screenWidth, presentation.width)),
      static_cast<int32_t>(FloorDivide(y * presentation.screenHeight, presentation.height))};
}

}  // namespace displaykit
