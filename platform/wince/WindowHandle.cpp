#include "wince/WindowHandle.h"

// Until the window stand-in exists there is no window behind any handle.
namespace wince {

SDL_Window* sdlWindowOf(HWND) { return nullptr; }

}  // namespace wince
