// The bridge between the window stand-in and the display kit: the SDL window behind a window
// handle, and what SDL's video driver can do. Only platform code and the kits' own tests use it.
#pragma once

#include <string_view>

#include "wince/detail/WinTypes.h"

struct SDL_Window;

namespace wince {

// The SDL window of a window made by CreateWindow, or null (no window, or a null handle).
SDL_Window* sdlWindowOf(HWND window);

// SDL's video drivers that show nothing on any screen ("dummy", "offscreen", and "evdev", the
// dummy driver that reads console input): no window or dialog there can be seen.
bool showsNothing(std::string_view videoDriver);
// Whether SDL can wait for events of the driver rather than poll it: not on the drivers that show
// nothing and read no input ("dummy", "offscreen").
bool deliversEvents(std::string_view videoDriver);
// The two for SDL's current video driver; no driver (video not started) shows nothing and
// delivers no events.
bool currentVideoDriverShowsNothing();
bool currentVideoDriverDeliversEvents();

}  // namespace wince
