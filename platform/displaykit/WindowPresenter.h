// Inside the kit: shows a display's back buffer in an SDL window, scaled by a whole factor.
// Display owns one when it has a window to show into; nothing outside the kit uses it.
#pragma once

#include <cstdint>
#include <memory>

#include "displaykit/DisplayKit.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace displaykit {

// The largest whole factor by which a screen fits an area, at least 1.
int32_t WholeScaleToFit(int32_t screenWidth, int32_t screenHeight, int32_t areaWidth,
                        int32_t areaHeight);

class WindowPresenter {
 public:
  // Takes the window's size as the emulated screen, enlarges the window to the largest whole
  // multiple of it that fits the usable desktop, and makes a streaming RGB565 texture of the
  // back buffer's size in the window's renderer (made when the window has none). Null when no
  // renderer or texture can be made. The newest presenter sets CurrentPresentation().
  static std::unique_ptr<WindowPresenter> Attach(SDL_Window* window, int32_t bufferWidth,
                                                 int32_t bufferHeight);
  // For a window of the window stand-in, which already shows the screen (screenWidth x
  // screenHeight device pixels) enlarged: the scale is taken from the window as it is, and the
  // stand-in is told where the picture sits (setWindowPicture), now and whenever the scale
  // changes, so its stylus mapping matches what is shown.
  static std::unique_ptr<WindowPresenter> AttachToHostWindow(HWND host, SDL_Window* window,
                                                             int32_t screenWidth,
                                                             int32_t screenHeight,
                                                             int32_t bufferWidth,
                                                             int32_t bufferHeight);
  ~WindowPresenter();
  WindowPresenter(const WindowPresenter&) = delete;
  WindowPresenter& operator=(const WindowPresenter&) = delete;

  // Uploads the back buffer and presents it at the top-left, nearest-neighbour, the rest black.
  void Show(const Surface& backBuffer);
  Presentation GetPresentation() const { return presentation_; }

 private:
  struct RendererDeleter {
    void operator()(SDL_Renderer* renderer) const;
  };
  struct TextureDeleter {
    void operator()(SDL_Texture* texture) const;
  };

  WindowPresenter() = default;
  // The renderer and texture; false when either cannot be made.
  bool MakeTexture(int32_t bufferWidth, int32_t bufferHeight);
  void UpdatePresentation();

  SDL_Window* window_ = nullptr;  // the window stand-in's
  HWND host_ = nullptr;           // told of the picture geometry when set
  bool pictureTold_ = false;
  std::unique_ptr<SDL_Renderer, RendererDeleter> ownRenderer_;  // null when borrowed
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SDL_Texture, TextureDeleter> texture_;
  int32_t screenWidth_ = 0;
  int32_t screenHeight_ = 0;
  Presentation presentation_{1, 0, 0};
};

}  // namespace displaykit
