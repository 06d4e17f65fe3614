// Inside the kit: shows a display's back buffer in an SDL window, scaled by the largest whole
// factor that fits the window and centred on black. Display owns one when it has a window to
// show into; nothing above the platform uses it.
//
// Only a frame that differs from the one presented last is presented; the last frame is kept
// (converted to the 32-bit format of the window, so the renderer copies it without converting
// pixels) and presented again when the window needs it: exposed, resized, restored, moved to
// another screen, also while the window is inactive. Unless SDL_RENDER_DRIVER names another,
// the renderer made for the window is SDL's software renderer: the picture is small and changes
// a few times a second, which a GL context would cost far more processor time and memory for
// wherever GL is not accelerated.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "displaykit/DisplayKit.h"
#include "wince/Owners.h"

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
  // multiple of it that fits the usable desktop, and makes a streaming 32-bit texture of the
  // back buffer's size in the window's renderer (made when the window has none). Null when no
  // renderer or texture can be made. The newest presenter sets CurrentPresentation(). The
  // window becomes resizable, no smaller than the screen.
  static std::unique_ptr<WindowPresenter> Attach(SDL_Window* window, int32_t bufferWidth,
                                                 int32_t bufferHeight);
  // For a window of the window stand-in, which already shows the screen (screenWidth x
  // screenHeight device pixels) enlarged: the scale is taken from the window as it is, and the
  // stand-in is told where the picture sits (setWindowPicture), now and whenever the scale
  // changes, so its stylus mapping matches what is shown. The stand-in calls ShowAgain whenever
  // the window needs its picture again (setWindowRepaint).
  static std::unique_ptr<WindowPresenter> AttachToHostWindow(HWND host, SDL_Window* window,
                                                             int32_t screenWidth,
                                                             int32_t screenHeight,
                                                             int32_t bufferWidth,
                                                             int32_t bufferHeight);
  // The same for the desktop window behind `host`; null when there is none.
  static std::unique_ptr<WindowPresenter> AttachToHostWindow(HWND host, int32_t screenWidth,
                                                             int32_t screenHeight,
                                                             int32_t bufferWidth,
                                                             int32_t bufferHeight);
  ~WindowPresenter();
  WindowPresenter(const WindowPresenter&) = delete;
  WindowPresenter& operator=(const WindowPresenter&) = delete;

  // Presents the back buffer, nearest-neighbour, unless it equals the frame presented last (or
  // differs in size from the texture); true when it was presented.
  bool Show(const Surface& backBuffer);
  // Presents the last frame again at the window's present size; nothing before the first frame.
  void ShowAgain();
  // How many times a picture was presented, counting ShowAgain.
  uint64_t PresentedFrames() const { return presented_; }
  Presentation GetPresentation() const { return presentation_; }

 private:
  // Where a channel's 8 bits go in a pixel of the texture.
  struct PixelLayout {
    uint32_t redShift = 16;
    uint32_t greenShift = 8;
    uint32_t blueShift = 0;
    uint32_t alphaMask = 0;
  };

  WindowPresenter() = default;
  // The renderer and texture; false when either cannot be made.
  bool MakeTexture(int32_t bufferWidth, int32_t bufferHeight);
  void MakeResizable();
  bool IsLastFrame(const Surface& backBuffer) const;
  // Keeps the frame and uploads it, converted, to the texture.
  void TakeFrame(const Surface& backBuffer);
  void Present();
  // The picture's place for an area of the given size: the screen at the largest whole scale,
  // centred (at the top-left when it does not fit).
  Presentation PlaceIn(int32_t areaWidth, int32_t areaHeight) const;
  void UpdatePresentation();

  SDL_Window* window_ = nullptr;  // the window stand-in's
  HWND host_ = nullptr;           // told of the picture geometry when set
  bool pictureTold_ = false;
  wince::SdlRendererPtr ownRenderer_;  // null when borrowed
  SDL_Renderer* renderer_ = nullptr;
  wince::SdlTexturePtr texture_;
  int32_t screenWidth_ = 0;
  int32_t screenHeight_ = 0;
  int32_t bufferWidth_ = 0;
  int32_t bufferHeight_ = 0;
  PixelLayout layout_;
  bool hasFrame_ = false;
  std::vector<uint16_t> lastFrame_;  // rows of bufferWidth_ pixels, without padding
  std::vector<uint32_t> converted_;  // the same in the texture's format
  uint64_t presented_ = 0;
  Presentation presentation_{1, 0, 0};
};

}  // namespace displaykit
