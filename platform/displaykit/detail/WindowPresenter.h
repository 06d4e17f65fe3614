// Inside the kit: shows a display's back buffer in an SDL window, filling it at the largest size
// that keeps the screen's aspect, centred on black. Display owns one when it has a window to
// show into; nothing above the platform uses it.
//
// Only a frame that differs from the one presented last is presented, and of it only the
// rectangle that changed is converted from RGB565 to the window's 32-bit format and enlarged,
// pixels repeated by whole numbers in the same pass; the last frame is kept. At a whole multiple
// the enlarged pixels are the picture; in between, the nearest whole multiple above is scaled
// smoothly to the size shown. The last frame is presented again, whole, when the window needs
// it: exposed, resized, restored, moved to another screen, also while the window is inactive.
//
// Unless the window has a renderer or SDL_RENDER_DRIVER names one other than "software", the
// picture is drawn straight into the window surface and only the changed part of the window is
// handed to the desktop: the picture is small and changes a few times a second, which a GL
// context would cost far more processor time and memory for wherever GL is not accelerated, and
// SDL's software renderer one more copy of the whole picture. With a renderer the frame is a
// streaming texture, updated where it changed and copied whole for every present: at its own
// size when the renderer repeats its pixels, enlarged when it is scaled smoothly.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "displaykit/DisplayKit.h"
#include "displaykit/detail/EnlargedPixels.h"
#include "wince/Owners.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace displaykit {

// The largest whole factor by which a screen fits an area, at least 1.
int32_t WholeScaleToFit(int32_t screenWidth, int32_t screenHeight, int32_t areaWidth,
                        int32_t areaHeight);

class WindowPresenter {
 public:
  // Takes the window's size as the emulated screen, enlarges the window to the largest whole
  // multiple of it that fits the usable desktop, and prepares to draw the back buffer's size
  // into it. Null when neither the window surface nor a renderer and texture can be had. The
  // newest presenter sets CurrentPresentation(). The window becomes resizable, no smaller than
  // the screen.
  static std::unique_ptr<WindowPresenter> Attach(SDL_Window* window, int32_t bufferWidth,
                                                 int32_t bufferHeight);
  // For a window of the window stand-in, which already shows the screen (screenWidth x
  // screenHeight device pixels) enlarged: the geometry is taken from the window as it is, and
  // the stand-in is told where the picture sits (setWindowPicture), now and whenever it changes,
  // so its stylus mapping matches what is shown. The stand-in calls ShowAgain whenever the window
  // needs its picture again (setWindowRepaint).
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

  // Presents what changed of the back buffer, unless it equals the frame presented last (or
  // differs in size from the frame it was made for); true when it was presented.
  bool Show(const Surface& backBuffer);
  // Presents the last frame again, whole, at the window's present size; nothing before the
  // first frame.
  void ShowAgain();
  // How many times a picture was presented, counting ShowAgain.
  uint64_t PresentedFrames() const { return presented_; }
  Presentation GetPresentation() const { return presentation_; }
  // Whether it draws through an SDL renderer rather than into the window surface.
  bool UsesRenderer() const { return renderer_ != nullptr; }

 private:
  // Where the back buffer lands in the window's pixels, and the whole multiple it is enlarged by
  // before any smooth scaling (none when the size is that multiple).
  struct Placement {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t outputWidth = 0;
    int32_t outputHeight = 0;
    int32_t wholeScale = 1;
    bool Smooth(int32_t bufferWidth, int32_t bufferHeight) const {
      return width != bufferWidth * wholeScale || height != bufferHeight * wholeScale;
    }
    bool operator==(const Placement&) const = default;
  };

  WindowPresenter() = default;
  // The window surface, or else the renderer and its texture; false when neither can be had.
  bool PrepareOutput(int32_t bufferWidth, int32_t bufferHeight);
  bool UseWindowSurface();
  bool MakeRendererTexture();
  void MakeResizable();
  // The window's pixel format and where its channels go; false when SDL does not know it.
  bool SetFormat(uint32_t format);
  // Keeps the frame; the rectangle that changed (empty: none).
  Rect TakeChanges(const Surface& backBuffer);
  void Present(const Rect& changed, bool whole);
  void PresentToSurface(SDL_Surface& window, const Placement& place, const Rect& changed,
                        bool whole);
  void PresentWithRenderer(const Placement& place, const Rect& changed, bool whole);
  // Makes the enlarged copy of the frame (the texture, or the surface smooth scaling reads)
  // when its whole multiple changed; true when it was made anew.
  bool PrepareEnlarged(int32_t wholeScale);
  Placement PlaceIn(int32_t outputWidth, int32_t outputHeight) const;
  void UpdatePresentation();

  SDL_Window* window_ = nullptr;  // the window stand-in's
  HWND host_ = nullptr;           // told of the picture geometry when set
  bool pictureTold_ = false;
  wince::SdlRendererPtr ownRenderer_;  // null when borrowed
  SDL_Renderer* renderer_ = nullptr;   // null when drawing into the window surface
  uint32_t format_ = 0;                // the window's pixel format, or the texture's
  wince::SdlTexturePtr texture_;       // with a renderer: the enlarged frame
  wince::SdlSurfacePtr enlarged_;      // without: the enlarged frame that smooth scaling reads
  int32_t enlargedScale_ = 0;          // the whole multiple of texture_ or enlarged_; 0: none
  int32_t screenWidth_ = 0;
  int32_t screenHeight_ = 0;
  int32_t bufferWidth_ = 0;
  int32_t bufferHeight_ = 0;
  PixelLayout layout_;
  bool hasFrame_ = false;
  Placement shown_;                  // where the last present drew
  std::vector<uint16_t> lastFrame_;  // rows of bufferWidth_ pixels, without padding
  uint64_t presented_ = 0;
  Presentation presentation_{1, 0, 0};
};

}  // namespace displaykit
