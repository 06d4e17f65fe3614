// What tests need to drive a window of the window stand-in the way the desktop does: events
// queued for the window (read by the next PeekMessage or GetMessage) and the window's size on the
// desktop. The kit's own tests, which check how desktop (SDL) events become messages and what the
// desktop window shows, also get the desktop window and its id here.
#pragma once

#include <cstdint>

#include "wince/detail/WinTypes.h"

struct SDL_Window;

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

// The desktop window behind a window, null without one (no window, or a null handle).
SDL_Window* DesktopWindowOf(HWND window);
// Its window id, which desktop events name; 0 without one.
uint32_t DesktopWindowId(HWND window);

// How often, so far, the window thread slept until an event or a time, and read the desktop's
// events.
struct WaitCounts {
  uint64_t waits = 0;
  uint64_t eventReads = 0;
};
WaitCounts WaitCountsSoFar();

}  // namespace wince::testing
