/*
 * Draws a back buffer into an SDL window at a whole-number scale and converts window coordinates
 * back to device pixels. Either attach function sets the screen size, builds the renderer and
 * texture, computes the presentation and only then publishes the presenter through g_newest, which
 * does not own it. Show uploads and draws, then refreshes the presentation, so windowToDevice
 * picks up a resized window after the next Show.
 */
#include "displaykit/WindowPresenter.h"

#include <SDL.h>

#include <algorithm>

#include "wince/WindowPicture.h"

namespace displaykit {

namespace {

constexpr Presentation kUnscaled{1, 0, 0};

// The presentation of the newest presenter, read by windowToDevice.
const WindowPresenter* g_newest = nullptr;

SDL_Rect UsableDesktopOf(SDL_Window* window) {
  SDL_Rect area{0, 0, 0, 0};
  // A failed lookup gives a negative index; display 0 is used then.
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

// C++ division truncates towards zero, while this rounds down: -1 / 3 gives quotient 0 with a
// remainder and opposite signs, so the result is -1.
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
  // The tighter side decides: 240x320 in 1920x1040 gives min(8, 3) = 3. An area smaller than the
  // screen would give 0, which is raised to 1 so the scale can serve as a divisor.
  return std::max(1, std::min(areaWidth / screenWidth, areaHeight / screenHeight));
}

void WindowPresenter::RendererDeleter::operator()(SDL_Renderer* renderer) const {
  SDL_DestroyRenderer(renderer);
}

void WindowPresenter::TextureDeleter::operator()(SDL_Texture* texture) const {
  SDL_DestroyTexture(texture);
}

std::unique_ptr<WindowPresenter> WindowPresenter::Attach(SDL_Window* window, int32_t bufferWidth,
                                                         int32_t bufferHeight) {
  if (window == nullptr) {
    return nullptr;
  }
  std::unique_ptr<WindowPresenter> presenter(new WindowPresenter);
  presenter->window_ = window;
  // Read before the enlargement, because this size stays the unscaled screen that later scales are
  // measured against.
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
  presenter->UpdatePresentation();
  g_newest = presenter.get();
  return presenter;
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
  presenter->UpdatePresentation();
  g_newest = presenter.get();
  return presenter;
}

bool WindowPresenter::MakeTexture(int32_t bufferWidth, int32_t bufferHeight) {
  renderer_ = SDL_GetRenderer(window_);
  // An SDL window can have only one renderer, so an existing one is borrowed, and ownRenderer_
  // stays null to keep it from being destroyed here.
  if (renderer_ == nullptr) {
    ownRenderer_.reset(SDL_CreateRenderer(window_, -1, 0));
    renderer_ = ownRenderer_.get();
  }
  if (renderer_ == nullptr) {
    return false;
  }
  texture_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                                   bufferWidth, bufferHeight));
  if (!texture_) {
    return false;
  }
  SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeNearest);
  return true;
}

WindowPresenter::~WindowPresenter() {
  // A newer presenter may have taken over, and its registration must survive this one's
  // destruction.
  if (g_newest == this) {
    g_newest = nullptr;
  }
  // The texture belongs to the renderer: it goes first.
  texture_.reset();
}

void WindowPresenter::Show(const Surface& backBuffer) {
  // The null rectangle updates the whole texture, so the buffer must be at least as large as the
  // size given when attaching.
  SDL_UpdateTexture(texture_.get(), nullptr, backBuffer.pixels, backBuffer.pitch);
  int outputWidth = 0;
  int outputHeight = 0;
  // Output pixels can outnumber window units on high-DPI displays, so drawing takes its own scale,
  // apart from the one UpdatePresentation derives from the window size.
  SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
  const int32_t scale = WholeScaleToFit(screenWidth_, screenHeight_, outputWidth, outputHeight);
  const SDL_Rect placed{0, 0, backBuffer.width * scale, backBuffer.height * scale};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_.get(), nullptr, &placed);
  SDL_RenderPresent(renderer_);
  UpdatePresentation();
}

void WindowPresenter::UpdatePresentation() {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  const Presentation updated{WholeScaleToFit(screenWidth_, screenHeight_, width, height), 0, 0};
  const bool changed = updated.scale != presentation_.scale ||
                       updated.offsetX != presentation_.offsetX ||
                       updated.offsetY != presentation_.offsetY;
  presentation_ = updated;
  // The first scale may equal the initial 1 and so count as no change; pictureTold_ still forces
  // that first report. It also makes the next Show repeat a report that returned false.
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

// At scale 3, window x 7 maps to device 2 and x -1 to -1; truncation would fold -1 onto column 0,
// inside the picture.
DevicePoint windowToDevice(int32_t windowX, int32_t windowY) {
  const Presentation presentation = CurrentPresentation();
  return DevicePoint{static_cast<int32_t>(
                         FloorDivide(int64_t{windowX} - presentation.offsetX, presentation.scale)),
                     static_cast<int32_t>(
                         FloorDivide(int64_t{windowY} - presentation.offsetY, presentation.scale))};
}

}  // namespace displaykit
