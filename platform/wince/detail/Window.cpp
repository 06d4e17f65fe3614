/*
 * Implements the window calls on top of SDL, with classes, windows, instance claims and the
 * handles of other copies kept in the shared windowSystem(). A class must be registered first, as
 * that starts SDL video; CreateWindowEx then builds a record, lists it and sends WM_CREATE.
 * FindWindow doubles as the check for a second copy: when nothing matches, it claims the instance
 * lock, which the window created later takes over. DestroyWindow sends WM_DESTROY and drops the
 * record, and a class can be unregistered only when none of its windows is left.
 */
#include "wince/detail/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "wince/detail/Message.h"
#include "wince/detail/ProcessSignals.h"
#include "wince/detail/Replay.h"
#include "wince/detail/ResourcePictures.h"
#include "wince/detail/WindowMetrics.h"
#include "wince/detail/WindowSystem.h"

using wince::detail::WindowClassRecord;
using wince::detail::WindowRecord;
using wince::detail::WindowSystem;
using wince::detail::windowSystem;

namespace {

constexpr uintptr_t kHandleFlagBits = 3;
constexpr LRESULT kCreateFailed = -1;

// The pointer leads into system.classes itself, so do not keep it across a call that adds or
// removes a class.
WindowClassRecord* findClass(WindowSystem& system, std::u16string_view name) {
  for (auto& entry : system.classes) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

// SDL's drivers that show nothing: taken only when asked for by name (headless runs).
bool drawsNowhere(std::string_view driver) {
  return driver == "dummy" || driver == "offscreen" || driver == "evdev";
}

// Unless a driver was asked for, SDL falls back to one that draws nowhere when there is no
// display, and the program would run unseen: the list it may pick from leaves those out. An
// empty SDL_VIDEODRIVER asks for none, but would win over a hint of ordinary priority.
// Answers whether a driver was asked for.
bool askOnlyForVisibleDrivers() {
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (asked != nullptr && *asked != 0) return true;
  std::string visible;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* name = SDL_GetVideoDriver(i);
    if (name == nullptr || drawsNowhere(name)) continue;
    if (!visible.empty()) visible += ",";
    visible += name;
  }
  // If only invisible drivers are built in, the hint stays unset and the choice is left to SDL.
  if (!visible.empty()) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, visible.c_str(), SDL_HINT_OVERRIDE);
  }
  return false;
}

// Runs once for each registered class. SDL counts the initialisations of a subsystem, and
// UnregisterClass gives one back.
bool startVideo(WindowSystem& system) {
  wince::detail::takeProcessSignals();
  // Painting before the display kit attaches uses the window surface; an accelerated one would
  // take the window's renderer slot and the kit could not make its renderer afterwards.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const bool driverAsked = askOnlyForVisibleDrivers();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "sunnybeads: %s: %s\n",
                 driverAsked ? "no video" : "no display to open the window on", SDL_GetError());
    return false;
  }
  // The event type is requested once and kept across restarts of the video. If SDL has none left,
  // it stays 0 and the wake-up function does nothing.
  if (system.wakeEventType == 0) {
    Uint32 type = SDL_RegisterEvents(1);
    if (type != static_cast<Uint32>(-1)) system.wakeEventType = type;
  }
  return true;
}

// Wakes a window thread waiting in GetMessage; safe on any thread.
std::function<void()> wakeUpOf(WindowSystem& system) {
  // Copied into the function, so a call from another thread does not read the shared window
  // system.
  Uint32 type = system.wakeEventType;
  return [type] {
    if (type == 0) return;
    SDL_Event event{};
    event.type = type;
    SDL_PushEvent(&event);
  };
}

wince::PictureGeometry initialPicture(int width, int height) {
  // Starts as the requested size, which remains the answer when SDL can tell neither the usable
  // bounds nor the desktop mode.
  SDL_Rect desktop{0, 0, width, height};
  if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) {
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) desktop = {0, 0, mode.w, mode.h};
  }
  return wince::fitPicture(width, height, desktop.w, desktop.h);
}

void setIcon(SDL_Window* window, HICON icon) {
  const wince::detail::PaintPicture* picture = wince::detail::pictureOfIcon(icon);
  if (picture == nullptr) return;
  // The surface borrows the picture's pixels without copying them, hence the const_cast; a row is
  // width * 4 bytes, 128 for a picture 32 wide. SDL makes its own copy for the window, so the
  // surface can be freed straight away.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint32_t*>(picture->pixels.data()), picture->width, picture->height, 32,
      picture->width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

// The first window of a class and title takes over the instance lock (claimed by FindWindow or
// claimed now); later ones, or those of a second copy, hold none.
void takeInstanceLock(WindowSystem& system, WindowRecord& record) {
  // The record must not be in system.windows yet, so the loop below compares it with the other
  // windows only.
  std::u16string name = wince::detail::instanceNameOf(record.className, record.title);
  for (auto& other : system.windows) {
    if (other->instance && wince::detail::instanceNameOf(other->className, other->title) == name) {
      return;
    }
  }
  if (auto claimed = system.claims.find(name); claimed != system.claims.end()) {
    // Moving the held lock, rather than claiming it again, leaves no gap in which another copy
    // could take it. The emptied entry is then removed from the claims.
    record.instance = std::move(claimed->second);
    system.claims.erase(claimed);
    return;
  }
  // The result is not looked at: the window is created even when the lock is held elsewhere or
  // cannot be had.
  wince::InstanceLock::claim(name, wakeUpOf(system), record.instance);
}

// A null class or title matches any, and a window that is being destroyed is no longer found.
bool matches(const WindowRecord& record, LPCWSTR className, LPCWSTR title) {
  return !record.destroying && (className == nullptr || record.className == className) &&
         (title == nullptr || record.title == title);
}

// Repeated searches for the same name get the same handle; a new one is made only for a name not
// seen before.
HWND otherCopyHandle(WindowSystem& system, const std::u16string& name) {
  for (auto& [handle, known] : system.otherCopies) {
    if (known == name) return reinterpret_cast<HWND>(handle);
  }
  HWND handle = system.newHandle();
  system.otherCopies[reinterpret_cast<uintptr_t>(handle)] = name;
  return handle;
}

}  // namespace

ATOM RegisterClass(const WNDCLASS* windowClass) {
  wince::startReplayFromEnvironment();
  WindowSystem& system = windowSystem();
  // All refusals come before startVideo, so a class that is turned down leaves no video
  // initialisation to be given back.
  if (windowClass == nullptr || windowClass->lpszClassName == nullptr ||
      windowClass->lpfnWndProc == nullptr || findClass(system, windowClass->lpszClassName)) {
    return 0;
  }
  if (!startVideo(system)) return 0;
  WindowClassRecord entry;
  entry.name = windowClass->lpszClassName;
  entry.style = windowClass->style;
  entry.procedure = windowClass->lpfnWndProc;
  entry.icon = windowClass->hIcon;
  entry.cursor = windowClass->hCursor;
  entry.background = windowClass->hbrBackground;
  system.classes.push_back(std::move(entry));
  // The length after adding, so the first class gets 1 and 0 keeps its meaning of failure.
  return static_cast<ATOM>(system.classes.size());
}

BOOL UnregisterClass(LPCWSTR className, HINSTANCE) {
  WindowSystem& system = windowSystem();
  if (className == nullptr || findClass(system, className) == nullptr) return FALSE;
  bool inUse =
      std::any_of(system.windows.begin(), system.windows.end(),
                  [className](const auto& record) { return record->className == className; });
  // The windows still need SDL video, and the call below may shut it down.
  if (inUse) return FALSE;
  std::erase_if(system.classes, [className](const auto& entry) { return entry.name == className; });
  // Pairs with the initialisation made when this class was registered; video ends with the last
  // one.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return TRUE;
}

// Position, parent, menu, instance and the creation parameter are ignored; the window is centred
// on the screen.
HWND CreateWindowEx(DWORD, LPCWSTR className, LPCWSTR title, DWORD style, int, int, int width,
                    int height, HWND, HMENU, HINSTANCE, void*) {
  wince::startReplayFromEnvironment();
  WindowSystem& system = windowSystem();
  WindowClassRecord* windowClass = className ? findClass(system, className) : nullptr;
  if (windowClass == nullptr || !wince::detail::videoRunning()) return nullptr;
  auto record = std::make_unique<WindowRecord>();
  record->className = windowClass->name;
  record->title = wince::detail::textOf(title);
  record->procedure = windowClass->procedure;
  // A width or height of 0 or less means the full size of the screen.
  record->width = width > 0 ? width : GetSystemMetrics(SM_CXSCREEN);
  record->height = height > 0 ? height : GetSystemMetrics(SM_CYSCREEN);
  record->picture = initialPicture(record->width, record->height);
  Uint32 flags = (style & WS_VISIBLE) != 0 ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
  // The record keeps the unscaled size and only the SDL window is enlarged: 240 by 320 at scale 2
  // opens as 480 by 640.
  record->sdl.reset(SDL_CreateWindow(
      wince::detail::utf8Of(record->title).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
      record->width * record->picture.scale, record->height * record->picture.scale, flags));
  // Leaving here is still free of side effects on the shared lists, as neither a handle nor the
  // instance lock has been taken.
  if (!record->sdl) {
    std::fprintf(stderr, "sunnybeads: cannot create the window: %s\n", SDL_GetError());
    return nullptr;
  }
  record->sdlId = SDL_GetWindowID(record->sdl.get());
  setIcon(record->sdl.get(), windowClass->icon);
  record->handle = system.newHandle();
  takeInstanceLock(system, *record);
  // Handle and procedure are copied out first, because the record is moved into the list and the
  // local pointer is null afterwards.
  HWND handle = record->handle;
  WNDPROC procedure = record->procedure;
  system.windows.push_back(std::move(record));
  // Sent after the record is listed, so the procedure can already use its handle with the other
  // window calls.
  if (procedure(handle, WM_CREATE, 0, 0) == kCreateFailed) {
    // The procedure therefore sees WM_DESTROY even for a creation it refused itself.
    DestroyWindow(handle);
    return nullptr;
  }
  return handle;
}

HWND CreateWindow(LPCWSTR className, LPCWSTR title, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menu, HINSTANCE instance, void* parameter) {
  return CreateWindowEx(0, className, title, style, x, y, width, height, parent, menu, instance,
                        parameter);
}

HWND FindWindow(LPCWSTR className, LPCWSTR title) {
  wince::startReplayFromEnvironment();
  WindowSystem& system = windowSystem();
  // This copy's own windows come first; the instance lock is tried only when none of them matches.
  for (auto& record : system.windows) {
    if (matches(*record, className, title)) return record->handle;
  }
  // An instance name is made from both class and title, so a search with a wildcard ends here.
  if (className == nullptr || title == nullptr) return nullptr;
  std::u16string name = wince::detail::instanceNameOf(className, title);
  // This copy already holds the lock from an earlier search, so there is no other copy to find.
  if (system.claims.count(name) != 0) return nullptr;
  std::unique_ptr<wince::InstanceLock> lock;
  switch (wince::InstanceLock::claim(name, wakeUpOf(system), lock)) {
    case wince::InstanceLock::Claim::kClaimed:
      // Held from now on, so no copy started in between can also believe it is the first.
      system.claims[name] = std::move(lock);
      return nullptr;
    case wince::InstanceLock::Claim::kHeldElsewhere:
      return otherCopyHandle(system, name);
    case wince::InstanceLock::Claim::kUnavailable:
      // Nothing could be learned about another copy, so the answer is that there is none. Nothing
      // is stored either, and a later search tries again.
      break;
  }
  return nullptr;
}

BOOL SetForegroundWindow(HWND window) {
  WindowSystem& system = windowSystem();
  // The two lowest bits are cleared before the lookup, as callers may pass a found handle with
  // flags set in them: 0x1003 is looked up as 0x1000.
  auto plain = reinterpret_cast<HWND>(reinterpret_cast<uintptr_t>(window) & ~kHandleFlagBits);
  if (WindowRecord* record = system.find(plain)) {
    SDL_RaiseWindow(record->sdl.get());
    return TRUE;
  }
  auto other = system.otherCopies.find(reinterpret_cast<uintptr_t>(plain));
  if (other == system.otherCopies.end()) return FALSE;
  // A window of another copy has no record here, so that copy is asked, by its instance name, to
  // raise it.
  return wince::InstanceLock::requestRaise(other->second) ? TRUE : FALSE;
}

BOOL ShowWindow(HWND window, int command) {
  WindowRecord* record = windowSystem().find(window);
  if (record == nullptr) return FALSE;
  // Read before the change, because the answer is the former visibility and not success: showing a
  // hidden window answers FALSE.
  bool wasVisible = (SDL_GetWindowFlags(record->sdl.get()) & SDL_WINDOW_SHOWN) != 0;
  if (command == SW_HIDE) {
    SDL_HideWindow(record->sdl.get());
  } else {
    SDL_ShowWindow(record->sdl.get());
    // Set for every command but SW_HIDE, even if the window was visible already, so the next
    // UpdateWindow paints it.
    record->needsPaint = true;
  }
  return wasVisible ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND window) {
  WindowRecord* record = windowSystem().find(window);
  if (record == nullptr) return FALSE;
  // Calls the procedure directly instead of queueing a message, so WM_PAINT has been handled when
  // this returns.
  if (record->needsPaint) record->procedure(window, WM_PAINT, 0, 0);
  return TRUE;
}

BOOL DestroyWindow(HWND window) {
  WindowSystem& system = windowSystem();
  WindowRecord* record = system.find(window);
  if (record == nullptr || record->destroying) return FALSE;
  // Set before the procedure runs, so a DestroyWindow called from its WM_DESTROY answers FALSE
  // instead of recursing.
  record->destroying = true;
  record->procedure(window, WM_DESTROY, 0, 0);
  // Comes after WM_DESTROY, so messages queued for the window by that handler are covered too.
  system.forgetMessagesOf(window);
  // Searches by handle again, as the procedure may have created or destroyed other windows
  // meanwhile. Erasing the record also releases its SDL window and its instance lock, if it holds
  // one.
  std::erase_if(system.windows, [window](const auto& entry) { return entry->handle == window; });
  return TRUE;
}

BOOL GetClientRect(HWND window, RECT* rect) {
  WindowRecord* record = windowSystem().find(window);
  // On failure the caller's rectangle is left untouched. Otherwise it gets the unscaled size,
  // whatever the scale of the SDL window.
  if (record == nullptr || rect == nullptr) return FALSE;
  *rect = {0, 0, record->width, record->height};
  return TRUE;
}
