/*
 * Resolves a window handle to its SDL window through the shared records, null when unknown.
 */
#include "wince/WindowHandle.h"

#include "wince/detail/WindowSystem.h"

namespace wince {

SDL_Window* sdlWindowOf(HWND window) {
  const detail::WindowRecord* record = detail::windowSystem().find(window);
  return record != nullptr ? record->sdl.get() : nullptr;
}

}  // namespace wince
