/*
 * Keeps the state shared by the window calls: finds window records, queues messages and derives
 * activation from focus and minimising. The state is one WindowSystem, created on the first call
 * of windowSystem(), and nothing here locks it.
 */
#include "wince/detail/WindowSystem.h"

#include <SDL.h>

#include <algorithm>

#include "wince/detail/Clock.h"
#include "wince/detail/Utf8.h"

namespace wince::detail {

HWND WindowSystem::newHandle() {
  return handles.next();
}

// The records are held by pointer, so a result stays valid while other windows are added, but not
// once its own record is removed.
WindowRecord* WindowSystem::find(HWND window) {
  if (window == nullptr) return nullptr;
  for (auto& record : windows) {
    if (record->handle == window) return record.get();
  }
  return nullptr;
}

WindowRecord* WindowSystem::findBySdlId(uint32_t id) {
  for (auto& record : windows) {
    if (record->sdlId == id) return record.get();
  }
  return nullptr;
}

WindowRecord* WindowSystem::mainWindow() {
  // Goes from newest to oldest and passes over windows already being destroyed, so input falls
  // back to an older window, or to null when none is left.
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    if (!(*it)->destroying) return it->get();
  }
  return nullptr;
}

void WindowSystem::forgetMessagesOf(HWND window) {
  std::erase_if(queue, [window](const MSG& message) { return message.hwnd == window; });
}

WindowSystem& windowSystem() {
  static WindowSystem system;
  return system;
}

bool videoRunning() {
  return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

std::u16string instanceNameOf(std::u16string_view className, std::u16string_view title) {
  std::u16string name(className);
  name += u'-';
  name += title;
  return name;
}

void postMessage(WindowSystem& system, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG entry{};
  entry.hwnd = window;
  entry.message = message;
  entry.wParam = wParam;
  entry.lParam = lParam;
  // Under the virtual clock every read moves time on, so the queue leaves the clock alone.
  entry.time = clockIsVirtual() ? 0 : GetTickCount();
  if (message == WM_MOUSEMOVE && !system.queue.empty()) {
    // Only the last entry is compared, so a button message between two moves keeps both and their
    // order. A move with a different wParam is also queued separately.
    MSG& last = system.queue.back();
    if (last.message == WM_MOUSEMOVE && last.hwnd == window && last.wParam == wParam) {
      last = entry;
      return;
    }
  }
  system.queue.push_back(entry);
}

void updateActivation(WindowSystem& system, WindowRecord& window) {
  bool active = window.focused && !window.minimised;
  // Changes that leave the combined state alone post nothing: minimising a focused window posts
  // one WA_INACTIVE, and losing the focus afterwards posts no second one.
  if (active == window.active) return;
  window.active = active;
  WORD state = active ? WA_ACTIVE : WA_INACTIVE;
  WORD minimised = window.minimised ? 1 : 0;
  // The low word carries the active state and the high word whether the window is minimised.
  postMessage(system, window.handle, WM_ACTIVATE, static_cast<WPARAM>(MAKELPARAM(state, minimised)),
              0);
}

std::u16string textOf(LPCWSTR text) {
  return text == nullptr ? std::u16string{} : text;
}

std::string utf8Of(std::u16string_view text) {
  return *toUtf8(text, RawBytes::kReplaced);
}

}  // namespace wince::detail
