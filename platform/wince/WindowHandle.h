// The bridge between the window stand-in and the display kit: the SDL window behind a window
// handle. Only platform code uses it.
#pragma once

#include "wince/WinTypes.h"

struct SDL_Window;

namespace wince {

// The SDL window of a window made by CreateWindow, or null (no window, or a null handle).
SDL_Window* sdlWindowOf(HWND window);

}  // namespace wince
