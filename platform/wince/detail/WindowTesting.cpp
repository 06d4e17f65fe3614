/*
 * Lets tests feed mouse and focus events into SDL's queue and look at the desktop window behind a
 * handle. Pushed events carry the SDL window id and take effect only when the program next reads
 * SDL's events, not during the push.
 */
#include "wince/WindowTesting.h"

#include <SDL.h>

#include "wince/WindowHandle.h"
#include "wince/detail/WindowSystem.h"

namespace wince::testing {

void PushLeftButton(HWND window, bool pressed, int x, int y) {
  SDL_Event event{};
  event.type = pressed ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.windowID = SDL_GetWindowID(sdlWindowOf(window));
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = pressed ? SDL_PRESSED : SDL_RELEASED;
  // Passed on unconverted, so these are positions in the SDL window, not device pixels.
  event.button.x = x;
  event.button.y = y;
  SDL_PushEvent(&event);
}

void PushFocusLost(HWND window) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  event.window.windowID = SDL_GetWindowID(sdlWindowOf(window));
  SDL_PushEvent(&event);
}

DesktopSize DesktopSizeOf(HWND window) {
  DesktopSize size;
  SDL_Window* desktopWindow = sdlWindowOf(window);
  if (desktopWindow != nullptr) {
    SDL_GetWindowSize(desktopWindow, &size.width, &size.height);
  }
  return size;
}

SDL_Window* DesktopWindowOf(HWND window) {
  return sdlWindowOf(window);
}

uint32_t DesktopWindowId(HWND window) {
  SDL_Window* desktopWindow = sdlWindowOf(window);
  // SDL gives no window the id 0, so it can stand for an unknown handle.
  return desktopWindow != nullptr ? SDL_GetWindowID(desktopWindow) : 0;
}

WaitCounts WaitCountsSoFar() {
  const detail::WindowSystem& system = detail::windowSystem();
  // A copy of the totals at this moment; later waits do not change it.
  return {system.waits, system.eventReads};
}

}  // namespace wince::testing
