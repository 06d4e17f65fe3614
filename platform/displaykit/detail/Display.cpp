#include <SDL.h>

#include <new>

#include "displaykit/DisplayKit.h"
#include "displaykit/detail/FrameDump.h"
#include "displaykit/detail/WindowPresenter.h"
#include "wince/WinCE.h"
#include "wince/WindowHandle.h"

namespace displaykit {

namespace {

constexpr int32_t kSceneReady = 1;
constexpr int32_t kNoScene = 0;

// The window's presenter, or null when there is nothing to show into: no SDL window behind the
// handle, a video driver that shows nothing (SDL's dummy ones), or a window that cannot render. The
// emulated screen is the window's client area in device pixels (the window stand-in has already
// enlarged the window by its scale); the back buffer, which may be smaller, sits at the screen's
// origin.
std::unique_ptr<WindowPresenter> PresenterFor(HWND window, const Surface& backBuffer) {
  SDL_Window* sdlWindow = wince::sdlWindowOf(window);
  if (sdlWindow == nullptr) {
    return nullptr;
  }
  if (wince::currentVideoDriverShowsNothing()) {
    return nullptr;
  }
  RECT client{0, 0, 0, 0};
  if (GetClientRect(window, &client) == FALSE || client.right <= client.left ||
      client.bottom <= client.top) {
    return WindowPresenter::Attach(sdlWindow, backBuffer.width, backBuffer.height);
  }
  return WindowPresenter::AttachToHostWindow(window, sdlWindow, client.right - client.left,
                                             client.bottom - client.top, backBuffer.width,
                                             backBuffer.height);
}

}  // namespace

// ---- Display ----

Display::Display() = default;
Display::~Display() = default;

int32_t Display::BeginScene() {
  return backBuffer_ ? kSceneReady : kNoScene;
}

Surface* Display::GetBackBuffer() {
  return backBuffer_.get();
}

void Display::Swap(uint32_t) {
  if (presenter_) {
    presenter_->Show(*backBuffer_);
  }
  if (dump_) {
    dump_->Offer(*backBuffer_);
  }
}

// ---- DisplayDevice ----

DisplayDevice::DisplayDevice(HWND window, const DisplayParameters& parameters)
    : parameters_(parameters) {
  auto backBuffer = Surface::Create(parameters.width, parameters.height);
  std::unique_ptr<Display> display(new (std::nothrow) Display);
  if (!backBuffer || !display) {
    return;
  }
  display->presenter_ = PresenterFor(window, *backBuffer);
  display->dump_ = FrameDump::FromEnvironment();
  display->backBuffer_ = std::move(backBuffer);
  display_ = std::move(display);
}

DisplayDevice::~DisplayDevice() = default;

void DisplayDevice::SetRenderTarget(Surface* target, const Rect& clip) {
  targetRecord_.surface = target;
  targetRecord_.colourKey = kNoColourKey;
  context_.target = target != nullptr ? &targetRecord_ : nullptr;
  context_.clipLeft = clip.left;
  context_.clipTop = clip.top;
  context_.clipRight = clip.right;
  context_.clipBottom = clip.bottom;
}

}  // namespace displaykit
