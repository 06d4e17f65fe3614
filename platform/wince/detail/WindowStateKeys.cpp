#include "wince/detail/WindowStateKeys.h"

#include <SDL.h>

#include "wince/detail/WindowSystem.h"

namespace wince::detail {

namespace {

bool switchesFullscreen(int32_t sdlKey, uint16_t modifiers) {
  const bool enter = sdlKey == SDLK_RETURN || sdlKey == SDLK_KP_ENTER;
  return sdlKey == SDLK_F11 || (enter && (modifiers & KMOD_ALT) != 0);
}

}  // namespace

bool takeWindowStateKey(WindowSystem& system, WindowRecord* window, bool pressed, bool repeated,
                        int32_t sdlKey, uint16_t modifiers) {
  if (!pressed) {
    // Enter let go after Alt is still the end of Alt+Enter.
    return system.windowStateKeysDown.erase(sdlKey) != 0 || sdlKey == SDLK_F11;
  }
  if (!switchesFullscreen(sdlKey, modifiers)) {
    return system.windowStateKeysDown.count(sdlKey) != 0;
  }
  if (!repeated && window != nullptr) toggleFullscreen(*window);
  system.windowStateKeysDown.insert(sdlKey);
  return true;
}

void toggleFullscreen(WindowRecord& window) {
  SDL_Window* desktopWindow = window.sdl.get();
  const bool fullscreen = (SDL_GetWindowFlags(desktopWindow) & SDL_WINDOW_FULLSCREEN) != 0;
  if (!fullscreen) {
    SDL_GetWindowSize(desktopWindow, &window.windowedWidth, &window.windowedHeight);
    SDL_SetWindowFullscreen(desktopWindow, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    SDL_SetWindowFullscreen(desktopWindow, 0);
    // Window managers give the window its size back; drivers without one leave it as large as
    // the desktop.
    if (window.windowedWidth > 0 && window.windowedHeight > 0) {
      SDL_SetWindowSize(desktopWindow, window.windowedWidth, window.windowedHeight);
    }
  }
  if (window.repaint) window.repaint();
}

}  // namespace wince::detail
