// Where the device picture sits in an SDL window: it covers shownWidth x shownHeight window
// pixels from (offsetX, offsetY), device pixel (x, y) the window pixels from
// offsetX + x * shownWidth / width (and likewise down) to where the next one starts. The window
// stand-in starts every window with the largest integer scale that fits the desktop (at least
// 1) and the picture at the origin; the display kit sets its own geometry when it shows the
// picture elsewhere or at another size. Stylus positions are mapped back through it. Whoever
// shows the picture also says how to show it again (setWindowRepaint); the stand-in does so when
// the window is exposed, resized, restored, moved to another screen or switched to or from
// fullscreen.
#pragma once

#include <functional>

#include "wince/detail/PaintTypes.h"
#include "wince/detail/WinTypes.h"

namespace wince {

struct PictureGeometry {
  int scale = 1;  // the largest whole multiple of the picture within its shown size, at least 1
  int offsetX = 0;
  int offsetY = 0;
  int width = 0;   // device pixels
  int height = 0;  // device pixels
  // Window pixels the picture covers; 0: the picture's side times scale.
  int shownWidth = 0;
  int shownHeight = 0;
};

struct DevicePoint {
  int x;
  int y;
};

// The largest integer scale at which a device picture fits the desktop, at least 1.
PictureGeometry fitPicture(int deviceWidth, int deviceHeight, int desktopWidth, int desktopHeight);
// The picture filling an area: the largest size with the picture's aspect that fits (at least one
// window pixel a side), centred.
PictureGeometry placePicture(int deviceWidth, int deviceHeight, int areaWidth, int areaHeight);

int shownWidthOf(const PictureGeometry& picture);
int shownHeightOf(const PictureGeometry& picture);
// The window pixels that the device pixels of a rectangle cover.
RECT windowAreaOf(const PictureGeometry& picture, const RECT& device);

// A window position inside the picture, as a device pixel; false outside it.
bool pictureToDevice(const PictureGeometry& picture, int windowX, int windowY, DevicePoint& out);
// A window position as the nearest device pixel of the picture (clamped to its edges).
DevicePoint pictureToDeviceClamped(const PictureGeometry& picture, int windowX, int windowY);

// The geometry of a window made by CreateWindow; a default one (scale 1, empty) for an unknown
// window.
PictureGeometry windowPicture(HWND window);
// False for an unknown window or a scale below 1.
bool setWindowPicture(HWND window, const PictureGeometry& picture);
// Replaces what shows the window's picture again (empty: nothing); false for an unknown window.
bool setWindowRepaint(HWND window, std::function<void()> repaint);

}  // namespace wince
