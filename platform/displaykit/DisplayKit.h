// The display kit: 16-bit surfaces, the rasteriser that draws into them, the PNG and JPEG
// loaders, and the display that shows a back buffer in the host window.
//
// Pixels are RGB565 words: red in the top five bits, green in the middle six, blue in the low
// five. A Surface is a block of them; a KeyedSurface pairs a surface with a colour key, the pixel
// value that Blit skips (images use magenta, 0xF81F, so magenta pixels are holes). A
// RasterContext names the surface drawn into and a clip rectangle; every drawing call takes one.
//
// Conventions for the whole kit:
// - Coordinates and sizes are signed 32-bit pixels; rectangles are {left, top, right, bottom}
//   with right and bottom exclusive. Sums such as x + n are formed in 64 bits, so no argument
//   can overflow them.
// - Drawing clips to the context's clip rectangle, and always to the surface. A clip with no area
//   (right <= left or bottom <= top) means "unclipped": the whole surface.
// - A context without a target (null context, null target or a target without surface) draws
//   nothing.
// - Makers answer null on failure (size refused, memory exhausted, data not decodable); nothing
//   here throws or aborts.
//
// Only kit .cpp files include SDL, libpng and libjpeg.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "wince/WinCE.h"

namespace displaykit {

// ---- Colours ------------------------------------------------------------------------------

// The transparent colour of images: magenta (255, 0, 255) in RGB565.
constexpr uint16_t kColourKey = 0xF81F;
// A KeyedSurface colour key that skips nothing.
constexpr int32_t kNoColourKey = -1;

// 8-bit channels to RGB565 by truncation: red >> 3, green >> 2, blue >> 3.
constexpr uint16_t RGB565(uint32_t red, uint32_t green, uint32_t blue) {
  return static_cast<uint16_t>(((red & 0xF8) << 8) | ((green & 0xFC) << 3) | ((blue & 0xFF) >> 3));
}
// 0xRRGGBB (any top byte ignored) to RGB565.
constexpr uint16_t RGB565FromRGB(uint32_t rgb) {
  return static_cast<uint16_t>(((rgb >> 8) & 0xF800) | ((rgb >> 5) & 0x07E0) | ((rgb >> 3) & 0x1F));
}

// ---- Surfaces -----------------------------------------------------------------------------

// The largest width or height of any surface the kit makes or decodes (32 MiB of pixels).
constexpr int32_t kMaxSurfaceSide = 4096;

struct Rect {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
};

// A block of RGB565 pixels. Pixel (x, y) is the word at byte pitch * y + 2 * x of pixels.
// The owner deletes it through the virtual destructor, which frees the pixels when ownsPixels.
class Surface {
 public:
  // A new surface of width x height, every pixel 0, pitch by PitchFor. Null when a side is
  // below 1 or above kMaxSurfaceSide, or when memory runs out.
  static std::unique_ptr<Surface> Create(int32_t width, int32_t height);
  // Bytes per row of the surfaces Create makes: width * 2 + 3, rounded down to a multiple of 4.
  static constexpr int32_t PitchFor(int32_t width) { return (width * 2 + 3) & ~3; }

  // Wraps pixel memory; with ownsPixels the memory must come from new uint16_t[].
  Surface(int32_t width, int32_t height, int32_t pitch, uint16_t* pixels, bool ownsPixels);
  virtual ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  uint16_t* Row(int32_t y) const {
    return reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(pixels) +
                                       static_cast<ptrdiff_t>(pitch) * y);
  }
  // Unchecked; x and y must lie inside.
  uint16_t& At(int32_t x, int32_t y) const { return Row(y)[x]; }
  bool Contains(int64_t x, int64_t y) const { return x >= 0 && y >= 0 && x < width && y < height; }

  int32_t width;
  int32_t height;
  int32_t pitch;
  uint16_t* pixels;
  bool ownsPixels;
};

// A surface with its colour key: negative = none, otherwise the RGB565 value Blit skips.
// A plain record: whoever made it deletes the surface, then the record (DeleteKeyedSurface).
struct KeyedSurface {
  Surface* surface = nullptr;
  int32_t colourKey = kNoColourKey;
  int32_t reserved[2] = {0, 0};
};

// Deletes the surface through its destructor, then the record. Null is allowed.
void DeleteKeyedSurface(KeyedSurface* keyed);
struct KeyedSurfaceDeleter {
  void operator()(KeyedSurface* keyed) const { DeleteKeyedSurface(keyed); }
};
using KeyedSurfacePtr = std::unique_ptr<KeyedSurface, KeyedSurfaceDeleter>;

// A new record owning the surface; null when the surface is null or memory runs out.
KeyedSurfacePtr MakeKeyedSurface(std::unique_ptr<Surface> surface, int32_t colourKey);

// ---- Rasteriser ---------------------------------------------------------------------------

struct RasterContext;

// The kit's one rasteriser. The named calls below are its primitives; these two are the
// operations that have no call of their own.
class Raster2D {
 public:
  static Raster2D* Instance();
  // Sets one pixel when it lies inside the target surface; the clip is not consulted. Glyph
  // drawing goes through it.
  void PutPixel(RasterContext* context, int32_t x, int32_t y, uint16_t colour) const;
  // Sets every pixel of the target surface; the clip is not consulted.
  void Clear(RasterContext* context, uint16_t colour) const;
};

struct RasterContext {
  KeyedSurface* target = nullptr;
  int32_t clipLeft = 0;
  int32_t clipTop = 0;
  int32_t clipRight = 0;   // exclusive
  int32_t clipBottom = 0;  // exclusive
  Raster2D* rasterizer = Raster2D::Instance();
  int32_t reserved[2] = {0, 0};
};

// Copies the source rectangle (null: the whole source; limited to the source surface) so that
// its top-left lands at (x, y). Source pixels equal to source->colourKey are skipped unless
// the key is negative.
void Blit(RasterContext* context, int32_t x, int32_t y, const KeyedSurface* source,
          const Rect* sourceRect);
// Columns x1 .. x2 - 1 of rows y1 .. y2 - 1; nothing when that is empty.
void FillRect(RasterContext* context, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
              uint16_t colour);
// Row y, columns x .. x + n - 1; nothing when n < 1.
void HLine(RasterContext* context, int32_t x, int32_t y, int32_t n, uint16_t colour);
// Column x, rows y .. y + n - 1; nothing when n < 1.
void VLine(RasterContext* context, int32_t x, int32_t y, int32_t n, uint16_t colour);
// x1 = x2: VLine(x1, min(y1, y2), |y2 - y1|). y1 = y2: HLine(min(x1, x2), y1, |x2 - x1|).
// Otherwise a Bresenham line including both ends, its ends clipped by Cohen-Sutherland.
void Line(RasterContext* context, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t colour);
// Sets the pixel when it lies inside the target surface; the clip is not consulted.
void Pixel(RasterContext* context, int32_t x, int32_t y, uint16_t colour);

// ---- Image loading ------------------------------------------------------------------------
// Every loader answers a new KeyedSurface with colour key -1, or null. Channels are truncated to
// RGB565. PNG: palette, grey and packed pixels become RGB, 16-bit channels 8-bit, alpha is
// dropped, and palette entries that tRNS makes fully transparent become magenta (0xF81F).

// The largest encoded image read from a file.
constexpr size_t kMaxImageFileBytes = 64u << 20;

// A file by its full path in the device's "\" form (every "\" is read as "/"). Null when the
// file is missing, unreadable, larger than kMaxImageFileBytes or not decodable.
KeyedSurfacePtr LoadImageFile(std::u16string_view fullPath);
// PNG when the data starts with the PNG signature, JPEG otherwise.
KeyedSurfacePtr LoadImageMemory(const uint8_t* begin, const uint8_t* end);
KeyedSurfacePtr DecodePng(const uint8_t* data, size_t size);
KeyedSurfacePtr DecodeJpeg(const uint8_t* data, size_t size);

// Writes the surface as an 8-bit RGB PNG (channels widened by repeating their top bits, so
// white stays white). False when the file cannot be written.
bool WritePngFile(const Surface& surface, const std::string& path);

// ---- Display ------------------------------------------------------------------------------

struct DisplayParameters {
  int32_t width;  // of the back buffer
  int32_t height;
  int32_t orientation;  // 0 usual, 1 turned; accepted, the picture is never turned
  int32_t swapMode;     // accepted, every swap shows the whole back buffer
};

// The kit's display: one RGB565 back buffer, shown by Swap.
//
// With a window the back buffer is shown in it: drawn straight into the window surface, or as
// a streaming texture when the window has a renderer of its own (or SDL_RENDER_DRIVER asks for
// one). The emulated screen is the window's size when the display attaches; the kit enlarges
// the window by the largest integer factor that fits the usable desktop (at least 1). The screen
// fills the window (which the player may resize or make fullscreen) at the largest size that
// keeps its aspect, centred on black, the back buffer at the top-left of the screen: pixels are
// repeated at whole multiples, and the nearest whole multiple above is scaled smoothly to the
// size in between. Only what changed since the frame shown last is converted and drawn; a swap
// whose back buffer equals that frame shows nothing new, and the window stand-in has the last
// frame shown again whenever the window needs it. Without a window, or under a video driver
// that shows nothing (SDL's "dummy", "offscreen" and "evdev"), there is nothing to show and
// everything else is the same.
//
// Frame dump: when SUNNYBEADS_DUMP names a folder (made when missing), Swap writes presented
// frames there as frame-NNNNNN.png, NNNNNN the 1-based number of the presented frame. With
// SUNNYBEADS_DUMP_EVERY=N (N >= 1) every Nth frame is written (1, N + 1, ...); without it only
// frames that differ from the last one written.
class WindowPresenter;
class FrameDump;

class Display {
 public:
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // Nonzero when the back buffer may be drawn this frame.
  int32_t BeginScene();
  Surface* GetBackBuffer();
  // Shows the back buffer (flags: 0) when it changed; then offers the frame to the dump, changed
  // or not.
  void Swap(uint32_t flags);

 private:
  friend class DisplayDevice;
  Display();

  std::unique_ptr<Surface> backBuffer_;
  std::unique_ptr<WindowPresenter> presenter_;
  std::unique_ptr<FrameDump> dump_;
};

// The kit's display object for a window, with the drawing context that targets its back buffer.
class DisplayDevice {
 public:
  DisplayDevice(HWND window, const DisplayParameters& parameters);
  ~DisplayDevice();
  DisplayDevice(const DisplayDevice&) = delete;
  DisplayDevice& operator=(const DisplayDevice&) = delete;

  // Null when the display could not be created (a size refused by Surface::Create).
  Display* GetDisplay() { return display_.get(); }
  const DisplayParameters& GetParameters() const { return parameters_; }
  // The device's drawing context; it has no target until SetRenderTarget.
  RasterContext* GetContext() { return &context_; }
  // The context targets the surface (colour key -1) with the clip; null drops the target.
  void SetRenderTarget(Surface* target, const Rect& clip);
  // Drops the context's reference to the back buffer: drawing through it does nothing.
  void ReleaseRenderTarget() { SetRenderTarget(nullptr, Rect{0, 0, 0, 0}); }

 private:
  DisplayParameters parameters_;
  std::unique_ptr<Display> display_;
  KeyedSurface targetRecord_;
  RasterContext context_;
};

// Where the emulated screen sits in the window: it covers width x height window pixels from
// the offset, so window point = offset + device point * width / screenWidth (likewise down).
struct Presentation {
  int32_t scale;  // the largest whole multiple of the screen within its shown size, at least 1
  int32_t offsetX;
  int32_t offsetY;
  int32_t width = 0;  // window pixels; 0: the screen's side times scale
  int32_t height = 0;
  int32_t screenWidth = 0;  // device pixels; 0: unknown, the scale alone maps
  int32_t screenHeight = 0;
};
struct DevicePoint {
  int32_t x;
  int32_t y;
};

// The presentation of the newest display shown in a window; {1, 0, 0} when there is none.
Presentation CurrentPresentation();
// A point in window coordinates (as SDL mouse events give them) to device pixels, rounding
// towards minus infinity; points outside the screen map outside it. The window stand-in calls it
// for every stylus event.
DevicePoint windowToDevice(int32_t windowX, int32_t windowY);

}  // namespace displaykit
