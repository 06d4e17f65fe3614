#include "wince/detail/Message.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "wince/WindowHandle.h"
#include "wince/detail/Clock.h"
#include "wince/detail/MessageKeys.h"
#include "wince/detail/Replay.h"
#include "wince/detail/WindowStateKeys.h"
#include "wince/detail/WindowSystem.h"

using wince::detail::postMessage;
using wince::detail::WindowRecord;
using wince::detail::WindowSystem;
using wince::detail::windowSystem;

namespace {

// PeekMessage's wait while no step time is known.
constexpr uint64_t kIdleWaitMicros = 1000;
// The longest sleep at once where no event can end a sleep (drivers without events): a raise
// request or a quit is seen this late at most.
constexpr uint64_t kLongestBlindSleepMicros = 100000;
constexpr uint64_t kMicrosPerMilli = 1000;
// SDL's waits take an int of milliseconds.
constexpr uint64_t kLongestEventWaitMillis = 1u << 30;
constexpr LPARAM kKeyPressBits = kKeyRepeatCountOne;
constexpr LPARAM kKeyRepeatBits = kKeyRepeatCountOne | kKeyWasDownBit;
constexpr LPARAM kKeyReleaseBits = kKeyRepeatCountOne | kKeyWasDownBit | kKeyReleasedBit;

LPARAM pointParam(wince::DevicePoint point) {
  return MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y));
}

WindowRecord* targetOf(WindowSystem& system, Uint32 sdlWindowId) {
  WindowRecord* record = system.findBySdlId(sdlWindowId);
  return record != nullptr ? record : system.mainWindow();
}

void translateKey(WindowSystem& system, const SDL_KeyboardEvent& key) {
  WindowRecord* record = targetOf(system, key.windowID);
  if (wince::detail::takeWindowStateKey(system, record, key.type == SDL_KEYDOWN, key.repeat != 0,
                                        key.keysym.sym, key.keysym.mod)) {
    return;
  }
  UINT code = wince::virtualKeyOfSdlKey(key.keysym.sym);
  if (code == 0 || record == nullptr) return;
  if (key.type == SDL_KEYDOWN) {
    postMessage(system, record->handle, WM_KEYDOWN, code,
                key.repeat != 0 ? kKeyRepeatBits : kKeyPressBits);
  } else {
    postMessage(system, record->handle, WM_KEYUP, code, kKeyReleaseBits);
  }
}

void translateButton(WindowSystem& system, const SDL_MouseButtonEvent& button) {
  WindowRecord* record = targetOf(system, button.windowID);
  if (button.button != SDL_BUTTON_LEFT || record == nullptr) return;
  if (button.type == SDL_MOUSEBUTTONDOWN) {
    wince::DevicePoint point;
    // A press beside the picture is nobody's; its release still comes, clamped.
    if (!wince::pictureToDevice(record->picture, button.x, button.y, point)) return;
    postMessage(system, record->handle, WM_LBUTTONDOWN, MK_LBUTTON, pointParam(point));
  } else {
    wince::DevicePoint point = wince::pictureToDeviceClamped(record->picture, button.x, button.y);
    postMessage(system, record->handle, WM_LBUTTONUP, 0, pointParam(point));
  }
}

void translateMotion(WindowSystem& system, const SDL_MouseMotionEvent& motion) {
  WindowRecord* record = targetOf(system, motion.windowID);
  if (record == nullptr) return;
  wince::DevicePoint point = wince::pictureToDeviceClamped(record->picture, motion.x, motion.y);
  WPARAM buttons = (motion.state & SDL_BUTTON_LMASK) != 0 ? MK_LBUTTON : 0;
  postMessage(system, record->handle, WM_MOUSEMOVE, buttons, pointParam(point));
}

bool closeQueued(const WindowSystem& system, HWND window) {
  return std::any_of(system.queue.begin(), system.queue.end(), [window](const MSG& message) {
    return message.hwnd == window && message.message == WM_CLOSE;
  });
}

// Whether the window's picture must be shown again: what was shown is gone or in a new place.
bool losesPicture(Uint8 event) {
  switch (event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
      return true;
    default:
      return false;
  }
}

void translateWindowEvent(WindowSystem& system, const SDL_WindowEvent& event, bool replaying) {
  WindowRecord* record = system.findBySdlId(event.windowID);
  if (record == nullptr) return;
  // Repainting sends no message, so it happens also while a replay runs or the window is
  // inactive: a window uncovered shows its picture, not what covered it.
  if (losesPicture(event.event) && record->repaint) record->repaint();
  if (event.event == SDL_WINDOWEVENT_CLOSE) {
    if (!closeQueued(system, record->handle)) {
      postMessage(system, record->handle, WM_CLOSE, 0, 0);
    }
    return;
  }
  // A replay decides activation itself, and repaints only when the program asks, so that the
  // messages it sees do not depend on the desktop.
  if (replaying) return;
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      record->focused = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      record->focused = false;
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      record->minimised = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      record->minimised = false;
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      record->needsPaint = true;
      return;
    default:
      return;
  }
  wince::detail::updateActivation(system, *record);
}

void translate(WindowSystem& system, const SDL_Event& event) {
  bool replaying = wince::replayRunning();
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (!replaying) translateKey(system, event.key);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (!replaying) translateButton(system, event.button);
      break;
    case SDL_MOUSEMOTION:
      if (!replaying) translateMotion(system, event.motion);
      break;
    case SDL_WINDOWEVENT:
      translateWindowEvent(system, event.window, replaying);
      break;
    case SDL_QUIT:
      if (WindowRecord* record = system.mainWindow();
          record && !closeQueued(system, record->handle)) {
        postMessage(system, record->handle, WM_CLOSE, 0, 0);
      }
      break;
    default:
      break;  // the wake-up of a raise request and everything the program does not read
  }
}

void postReplayKey(WindowSystem& system, HWND window, const wince::ReplayEvent& event) {
  UINT code = static_cast<UINT>(event.first);
  if (event.action == wince::ReplayAction::kKeyDown) {
    bool wasDown = !system.replayKeysDown.insert(code).second;
    postMessage(system, window, WM_KEYDOWN, code, wasDown ? kKeyRepeatBits : kKeyPressBits);
  } else {
    system.replayKeysDown.erase(code);
    postMessage(system, window, WM_KEYUP, code, kKeyReleaseBits);
  }
}

void postReplayEvent(WindowSystem& system, WindowRecord& window, const wince::ReplayEvent& event) {
  LPARAM point = MAKELPARAM(static_cast<WORD>(event.first), static_cast<WORD>(event.second));
  switch (event.action) {
    case wince::ReplayAction::kKeyDown:
    case wince::ReplayAction::kKeyUp:
      postReplayKey(system, window.handle, event);
      break;
    case wince::ReplayAction::kStylusDown:
      system.replayStylusDown = true;
      postMessage(system, window.handle, WM_LBUTTONDOWN, MK_LBUTTON, point);
      break;
    case wince::ReplayAction::kStylusMove:
      postMessage(system, window.handle, WM_MOUSEMOVE, system.replayStylusDown ? MK_LBUTTON : 0,
                  point);
      break;
    case wince::ReplayAction::kStylusUp:
      system.replayStylusDown = false;
      postMessage(system, window.handle, WM_LBUTTONUP, 0, point);
      break;
    case wince::ReplayAction::kActivate:
      window.focused = event.first != 0;
      window.minimised = false;
      wince::detail::updateActivation(system, window);
      break;
    case wince::ReplayAction::kEnd:
      postMessage(system, window.handle, WM_CLOSE, 0, 0);
      break;
  }
}

void deliverReplay(WindowSystem& system) {
  if (!wince::replayEventsLeft()) return;
  WindowRecord* window = system.mainWindow();
  if (window == nullptr) return;  // events wait for the window
  for (const wince::ReplayEvent& event : wince::takeDueReplayEvents()) {
    postReplayEvent(system, *window, event);
  }
}

// A second copy asked this one to come to the front: raising activates the window.
void handleRaiseRequests(WindowSystem& system) {
  for (auto& record : system.windows) {
    if (!record->instance || !record->instance->takeRaiseRequest()) continue;
    SDL_RestoreWindow(record->sdl.get());
    SDL_RaiseWindow(record->sdl.get());
    record->focused = true;
    record->minimised = false;
    wince::detail::updateActivation(system, *record);
  }
}

void pump(WindowSystem& system) {
  handleRaiseRequests(system);
  deliverReplay(system);
  if (!wince::detail::videoRunning()) return;
  ++system.eventReads;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) translate(system, event);
}

bool inRange(UINT message, UINT first, UINT last) {
  return (first == 0 && last == 0) || (message >= first && message <= last);
}

bool takeMessage(WindowSystem& system, MSG* out, HWND window, UINT first, UINT last, bool remove) {
  for (auto it = system.queue.begin(); it != system.queue.end(); ++it) {
    if ((window != nullptr && it->hwnd != window) || !inRange(it->message, first, last)) continue;
    *out = *it;
    if (remove) system.queue.erase(it);
    return true;
  }
  if (system.quitPosted && window == nullptr && inRange(WM_QUIT, first, last)) {
    *out = MSG{};
    out->message = WM_QUIT;
    out->wParam = static_cast<WPARAM>(system.quitCode);
    if (remove) system.quitPosted = false;
    return true;
  }
  // Painting comes last and stays due until the window is painted (BeginPaint).
  for (auto& record : system.windows) {
    if (!record->needsPaint || record->destroying || !inRange(WM_PAINT, first, last)) continue;
    if (window != nullptr && record->handle != window) continue;
    *out = MSG{};
    out->hwnd = record->handle;
    out->message = WM_PAINT;
    return true;
  }
  return false;
}

bool closeAsked(const WindowSystem& system) {
  return system.quitPosted ||
         std::any_of(system.queue.begin(), system.queue.end(),
                     [](const MSG& message) { return message.message == WM_CLOSE; });
}

bool eventsWakeTheWait() {
  return wince::detail::videoRunning() && wince::currentVideoDriverDeliversEvents();
}

// Sleeps up to the given time in one wait, ending early when an SDL event comes. SDL counts
// whole milliseconds, so the wait is rounded up: it ends within the millisecond the tick count
// reaches, never before. Drivers that deliver no events are slept through in pieces (SDL's wait
// would poll them every millisecond).
void sleepOrTakeEvent(WindowSystem& system, uint64_t micros) {
  if (micros == 0) return;
  ++system.waits;
  if (!eventsWakeTheWait()) {
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::min(micros, kLongestBlindSleepMicros)));
    return;
  }
  const uint64_t millis =
      std::min((micros + kMicrosPerMilli - 1) / kMicrosPerMilli, kLongestEventWaitMillis);
  SDL_WaitEventTimeout(nullptr, static_cast<int>(millis));
}

// Waits until an SDL event comes; without events from the driver, until the next blind sleep
// ends.
void waitForEvent(WindowSystem& system) {
  ++system.waits;
  if (eventsWakeTheWait()) {
    SDL_WaitEvent(nullptr);
  } else {
    std::this_thread::sleep_for(std::chrono::microseconds(kLongestBlindSleepMicros));
  }
}

bool knownFilter(WindowSystem& system, HWND window) {
  return window == nullptr || system.find(window) != nullptr;
}

}  // namespace

BOOL GetMessage(MSG* message, HWND window, UINT firstMessage, UINT lastMessage) {
  wince::startReplayFromEnvironment();
  WindowSystem& system = windowSystem();
  if (message == nullptr || !knownFilter(system, window)) return -1;
  for (;;) {
    pump(system);
    if (takeMessage(system, message, window, firstMessage, lastMessage, true)) {
      return message->message == WM_QUIT ? 0 : 1;
    }
    // While a replay runs, every pump moves the virtual clock on towards its next event.
    if (wince::replayEventsLeft() && system.mainWindow() != nullptr) continue;
    if (!wince::detail::videoRunning()) return -1;
    waitForEvent(system);
  }
}

BOOL PeekMessage(MSG* message, HWND window, UINT firstMessage, UINT lastMessage, UINT removal) {
  wince::startReplayFromEnvironment();
  WindowSystem& system = windowSystem();
  if (message == nullptr || !knownFilter(system, window)) return FALSE;
  bool remove = (removal & PM_REMOVE) != 0;
  if (wince::clockIsVirtual() || !wince::detail::videoRunning()) {
    pump(system);
    return takeMessage(system, message, window, firstMessage, lastMessage, remove) ? TRUE : FALSE;
  }
  // What is queued goes first; the window system is read again only after a wait, once.
  if (takeMessage(system, message, window, firstMessage, lastMessage, remove)) return TRUE;
  sleepOrTakeEvent(system, system.nextStepDue != 0
                               ? wince::realMicrosecondsUntil(system.nextStepDue)
                               : kIdleWaitMicros);
  pump(system);
  return takeMessage(system, message, window, firstMessage, lastMessage, remove) ? TRUE : FALSE;
}

BOOL TranslateMessage(const MSG* message) {
  return message != nullptr && (message->message == WM_KEYDOWN || message->message == WM_KEYUP);
}

LRESULT DispatchMessage(const MSG* message) {
  if (message == nullptr) return 0;
  WindowRecord* record = windowSystem().find(message->hwnd);
  if (record == nullptr) return 0;
  return record->procedure(message->hwnd, message->message, message->wParam, message->lParam);
}

LRESULT DefWindowProc(HWND window, UINT message, WPARAM, LPARAM) {
  WindowRecord* record = windowSystem().find(window);
  if (record == nullptr) return 0;
  switch (message) {
    case WM_CLOSE:
      DestroyWindow(window);
      break;
    case WM_PAINT:
      record->needsPaint = false;
      break;
    default:
      break;
  }
  return 0;
}

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* record = windowSystem().find(window);
  if (record == nullptr) return 0;
  return record->procedure(window, message, wParam, lParam);
}

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowSystem& system = windowSystem();
  if (window != nullptr && system.find(window) == nullptr) return FALSE;
  postMessage(system, window, message, wParam, lParam);
  return TRUE;
}

void PostQuitMessage(int exitCode) {
  WindowSystem& system = windowSystem();
  system.quitPosted = true;
  system.quitCode = exitCode;
}

namespace wince {

void setNextStepDue(uint64_t tickCount) {
  windowSystem().nextStepDue = tickCount;
}

uint64_t nextStepDue() {
  return windowSystem().nextStepDue;
}

bool waitUntil(uint64_t tickCount) {
  if (clockIsVirtual()) {
    while (tickCount64() < tickCount) {
    }
    return true;
  }
  WindowSystem& system = windowSystem();
  for (;;) {
    pump(system);
    if (closeAsked(system)) return false;
    const uint64_t micros = realMicrosecondsUntil(tickCount);
    if (micros == 0) return true;
    sleepOrTakeEvent(system, micros);
  }
}

}  // namespace wince
