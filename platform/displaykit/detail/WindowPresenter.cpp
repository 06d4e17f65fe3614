#include "displaykit/detail/WindowPresenter.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "wince/WinCE.h"
#include "wince/WindowHandle.h"

namespace displaykit {

namespace {

constexpr Presentation kUnscaled{1, 0, 0};

// The presentation of the newest presenter, read by windowToDevice.
const WindowPresenter* g_newest = nullptr;

SDL_Rect UsableDesktopOf(SDL_Window* window) {
  SDL_Rect area{0, 0, 0, 0};
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window));
  if (SDL_GetDisplayUsableBounds(display, &area) == 0 && area.w > 0 && area.h > 0) {
    return area;
  }
  SDL_DisplayMode mode{};
  if (SDL_GetDesktopDisplayMode(display, &mode) == 0) {
    return SDL_Rect{0, 0, mode.w, mode.h};
  }
  return SDL_Rect{0, 0, 0, 0};
}

// The texture takes the window's own 32-bit format when it has one, so presenting copies
// pixels as they stand; otherwise the common X8R8G8B8.
Uint32 TextureFormatFor(SDL_Window* window) {
  const Uint32 format = SDL_GetWindowPixelFormat(window);
  const bool plainRgb = format != SDL_PIXELFORMAT_UNKNOWN && !SDL_ISPIXELFORMAT_FOURCC(format) &&
                        !SDL_ISPIXELFORMAT_INDEXED(format) && SDL_BYTESPERPIXEL(format) == 4 &&
                        SDL_BITSPERPIXEL(format) >= 24;
  return plainRgb ? format : static_cast<Uint32>(SDL_PIXELFORMAT_RGB888);
}

// A renderer for a window that has none: the one SDL_RENDER_DRIVER names, else the software one.
SDL_Renderer* MakeRenderer(SDL_Window* window) {
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (asked != nullptr && *asked != '\0') {
    return SDL_CreateRenderer(window, -1, 0);
  }
  // The software renderer draws into the window surface, which must not be a GL texture itself.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// An RGB565 channel widened to 8 bits by repeating its top bits, so white stays white.
uint32_t Widen5(uint32_t value) {
  return (value << 3) | (value >> 2);
}
uint32_t Widen6(uint32_t value) {
  return (value << 2) | (value >> 4);
}

int64_t FloorDivide(int64_t value, int64_t divisor) {
  const int64_t quotient = value / divisor;
  return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

}  // namespace

int32_t WholeScaleToFit(int32_t screenWidth, int32_t screenHeight, int32_t areaWidth,
                        int32_t areaHeight) {
  if (screenWidth < 1 || screenHeight < 1) {
    return 1;
  }
  return std::max(1, std::min(areaWidth / screenWidth, areaHeight / screenHeight));
}

std::unique_ptr<WindowPresenter> WindowPresenter::Attach(SDL_Window* window, int32_t bufferWidth,
                                                         int32_t bufferHeight) {
  if (window == nullptr) {
    return nullptr;
  }
  std::unique_ptr<WindowPresenter> presenter(new WindowPresenter);
  presenter->window_ = window;
  SDL_GetWindowSize(window, &presenter->screenWidth_, &presenter->screenHeight_);
  if (presenter->screenWidth_ < 1 || presenter->screenHeight_ < 1) {
    presenter->screenWidth_ = bufferWidth;
    presenter->screenHeight_ = bufferHeight;
  }
  if ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) == 0) {
    const SDL_Rect desktop = UsableDesktopOf(window);
    const int32_t scale =
        WholeScaleToFit(presenter->screenWidth_, presenter->screenHeight_, desktop.w, desktop.h);
    SDL_SetWindowSize(window, presenter->screenWidth_ * scale, presenter->screenHeight_ * scale);
  }
  if (!presenter->MakeTexture(bufferWidth, bufferHeight)) {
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
  if (!presenter->MakeTexture(bufferWidth, bufferHeight)) {
    return nullptr;
  }
  presenter->MakeResizable();
  presenter->UpdatePresentation();
  WindowPresenter* shown = presenter.get();
  wince::setWindowRepaint(host, [shown] { shown->ShowAgain(); });
  g_newest = shown;
  return presenter;
}

bool WindowPresenter::MakeTexture(int32_t bufferWidth, int32_t bufferHeight) {
  renderer_ = SDL_GetRenderer(window_);
  if (renderer_ == nullptr) {
    ownRenderer_.reset(MakeRenderer(window_));
    renderer_ = ownRenderer_.get();
  }
  if (renderer_ == nullptr) {
    return false;
  }
  const Uint32 format = TextureFormatFor(window_);
  texture_.reset(
      SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, bufferWidth, bufferHeight));
  SDL_PixelFormat* layout = SDL_AllocFormat(format);
  if (!texture_ || layout == nullptr) {
    SDL_FreeFormat(layout);
    return false;
  }
  layout_.redShift = layout->Rshift;
  layout_.greenShift = layout->Gshift;
  layout_.blueShift = layout->Bshift;
  layout_.alphaMask = layout->Amask;
  SDL_FreeFormat(layout);
  SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeNearest);
  SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_NONE);
  bufferWidth_ = bufferWidth;
  bufferHeight_ = bufferHeight;
  const size_t pixels = static_cast<size_t>(bufferWidth) * static_cast<size_t>(bufferHeight);
  lastFrame_.assign(pixels, 0);
  converted_.assign(pixels, 0);
  return true;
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
  if (backBuffer.width != bufferWidth_ || backBuffer.height != bufferHeight_ ||
      IsLastFrame(backBuffer)) {
    return false;
  }
  TakeFrame(backBuffer);
  Present();
  return true;
}

void WindowPresenter::ShowAgain() {
  if (hasFrame_) {
    Present();
  }
}

bool WindowPresenter::IsLastFrame(const Surface& backBuffer) const {
  if (!hasFrame_) {
    return false;
  }
  const size_t rowBytes = static_cast<size_t>(bufferWidth_) * sizeof(uint16_t);
  for (int32_t y = 0; y < bufferHeight_; ++y) {
    if (std::memcmp(backBuffer.Row(y), &lastFrame_[static_cast<size_t>(y) * bufferWidth_],
                    rowBytes) != 0) {
      return false;
    }
  }
  return true;
}

void WindowPresenter::TakeFrame(const Surface& backBuffer) {
  const PixelLayout layout = layout_;
  for (int32_t y = 0; y < bufferHeight_; ++y) {
    const uint16_t* row = backBuffer.Row(y);
    const size_t start = static_cast<size_t>(y) * bufferWidth_;
    std::memcpy(&lastFrame_[start], row, static_cast<size_t>(bufferWidth_) * sizeof(uint16_t));
    uint32_t* out = &converted_[start];
    for (int32_t x = 0; x < bufferWidth_; ++x) {
      const uint32_t pixel = row[x];
      out[x] = (Widen5(pixel >> 11) << layout.redShift) |
               (Widen6((pixel >> 5) & 0x3F) << layout.greenShift) |
               (Widen5(pixel & 0x1F) << layout.blueShift) | layout.alphaMask;
    }
  }
  hasFrame_ = true;
  SDL_UpdateTexture(texture_.get(), nullptr, converted_.data(),
                    bufferWidth_ * static_cast<int>(sizeof(uint32_t)));
}

void WindowPresenter::Present() {
  int outputWidth = 0;
  int outputHeight = 0;
  SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
  const Presentation place = PlaceIn(outputWidth, outputHeight);
  const SDL_Rect placed{place.offsetX, place.offsetY, bufferWidth_ * place.scale,
                        bufferHeight_ * place.scale};
  // Black shows only beside the picture; a picture that covers the window needs no clearing.
  const bool covers =
      placed.x == 0 && placed.y == 0 && placed.w >= outputWidth && placed.h >= outputHeight;
  if (!covers) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(renderer_);
  }
  SDL_RenderCopy(renderer_, texture_.get(), nullptr, &placed);
  SDL_RenderPresent(renderer_);
  ++presented_;
  UpdatePresentation();
}

Presentation WindowPresenter::PlaceIn(int32_t areaWidth, int32_t areaHeight) const {
  const int32_t scale = WholeScaleToFit(screenWidth_, screenHeight_, areaWidth, areaHeight);
  const int64_t spareX = int64_t{areaWidth} - int64_t{screenWidth_} * scale;
  const int64_t spareY = int64_t{areaHeight} - int64_t{screenHeight_} * scale;
  return Presentation{scale, static_cast<int32_t>(std::max<int64_t>(spareX / 2, 0)),
                      static_cast<int32_t>(std::max<int64_t>(spareY / 2, 0))};
}

void WindowPresenter::UpdatePresentation() {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  const Presentation updated = PlaceIn(width, height);
  const bool changed = updated.scale != presentation_.scale ||
                       updated.offsetX != presentation_.offsetX ||
                       updated.offsetY != presentation_.offsetY;
  presentation_ = updated;
  if (host_ != nullptr && (changed || !pictureTold_)) {
    wince::PictureGeometry picture;
    picture.scale = presentation_.scale;
    picture.offsetX = presentation_.offsetX;
    picture.offsetY = presentation_.offsetY;
    picture.width = screenWidth_;
    picture.height = screenHeight_;
    pictureTold_ = wince::setWindowPicture(host_, picture);
  }
}

Presentation CurrentPresentation() {
  return g_newest != nullptr ? g_newest->GetPresentation() : kUnscaled;
}

DevicePoint windowToDevice(int32_t windowX, int32_t windowY) {
  const Presentation presentation = CurrentPresentation();
  return DevicePoint{static_cast<int32_t>(
                         FloorDivide(int64_t{windowX} - presentation.offsetX, presentation.scale)),
                     static_cast<int32_t>(
                         FloorDivide(int64_t{windowY} - presentation.offsetY, presentation.scale))};
}

}  // namespace displaykit
