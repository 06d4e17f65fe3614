/*
 * Converts caption and text to UTF-8, prints them, and lets dialogsVisible decide whether SDL
 * shows them too. The answer is the same either way, so a caller cannot tell whether a dialog
 * appeared.
 */
#include "wince/detail/MessageBox.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "wince/WindowHandle.h"
#include "wince/detail/WindowSystem.h"

namespace {

constexpr int kAnswerOk = 1;
constexpr UINT kIconMask = 0xF0;

bool dialogsVisible() {
  // A driver already running settles the question; the environment counts only while SDL has none.
  if (const char* driver = SDL_GetCurrentVideoDriver()) return !wince::showsNothing(driver);
  // An empty value asks for no driver, as when unset.
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (asked != nullptr && *asked != 0) return !wince::showsNothing(asked);
  return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

Uint32 dialogKind(UINT type) {
  switch (type & kIconMask) {
    case MB_ICONSTOP:
      return SDL_MESSAGEBOX_ERROR;
    case MB_ICONWARNING:
      return SDL_MESSAGEBOX_WARNING;
    default:
      return SDL_MESSAGEBOX_INFORMATION;
  }
}

}  // namespace

int MessageBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  std::string body = wince::detail::utf8Of(wince::detail::textOf(text));
  std::string title = wince::detail::utf8Of(wince::detail::textOf(caption));
  std::fprintf(stderr, "%s: %s\n", title.c_str(), body.c_str());
  // Flushed first because the dialog blocks until it is closed.
  std::fflush(stderr);
  if (dialogsVisible()) {
    // An owner that is not found leaves this null, and SDL then shows the dialog without a parent.
    SDL_Window* parent = nullptr;
    if (wince::detail::WindowRecord* record = wince::detail::windowSystem().find(owner)) {
      parent = record->sdl.get();
    }
    SDL_ShowSimpleMessageBox(dialogKind(type), title.c_str(), body.c_str(), parent);
  }
  return kAnswerOk;
}
