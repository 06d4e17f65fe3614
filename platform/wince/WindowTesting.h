// What tests need to drive a window of the window stand-in the way the desktop does, without
// naming the desktop library: events queued for the window (read by the next PeekMessage or
// GetMessage) and the window's size on the desktop.
#pragma once

#include "wince/detail/WinTypes.h"

namespace wince::testing {

// A press or release of the left button at window pixel (x, y), which may lie outside it.
void PushLeftButton(HWND window, bool pressed, int x, int y);
// The window losing the keyboard focus.
void PushFocusLost(HWND window);

struct DesktopSize {
  int width = 0;
  int height = 0;
};
// The window's size on the desktop in device pixels; 0 x 0 without a desktop window.
DesktopSize DesktopSizeOf(HWND window);

}  // namespace wince::testing
