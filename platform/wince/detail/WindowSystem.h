// Inside the window stand-in: the classes, windows and message queue that the window, message
// and painting calls share. Window thread only (the single-instance listener reaches the window
// thread only through its lock object and an SDL wake-up event).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "wince/Owners.h"
#include "wince/detail/HandleTable.h"
#include "wince/detail/InstanceLock.h"
#include "wince/detail/Message.h"
#include "wince/detail/Window.h"
#include "wince/detail/WindowPicture.h"

namespace wince::detail {

struct WindowClassRecord {
  std::u16string name;
  UINT style = 0;
  WNDPROC procedure = nullptr;
  HICON icon = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
};

struct WindowRecord {
  HWND handle = nullptr;
  std::u16string className;
  std::u16string title;
  WNDPROC procedure = nullptr;
  int width = 0;  // client area in device pixels
  int height = 0;
  PictureGeometry picture;
  std::function<void()> repaint;  // shows the picture again; set by whoever shows it
  SdlWindowPtr sdl;
  uint32_t sdlId = 0;
  bool needsPaint = true;
  bool focused = true;
  bool minimised = false;
  bool active = true;
  bool destroying = false;
  int windowedWidth = 0;  // the desktop window's size before it went fullscreen
  int windowedHeight = 0;
  std::unique_ptr<InstanceLock> instance;  // held while this is the first copy's window
};

struct WindowSystem {
  static constexpr uintptr_t kFirstHandle = 0x10000;

  std::vector<WindowClassRecord> classes;
  std::vector<std::unique_ptr<WindowRecord>> windows;              // in creation order
  std::map<std::u16string, std::unique_ptr<InstanceLock>> claims;  // claimed before a window
  std::map<uintptr_t, std::u16string> otherCopies;  // handles standing for another copy's window
  std::deque<MSG> queue;
  bool quitPosted = false;
  int quitCode = 0;
  // Windows are kept in creation order; the handles of other copies' windows share the count.
  HandleCounter<HWND> handles{kFirstHandle};
  uint32_t wakeEventType = 0;
  std::set<UINT> replayKeysDown;
  std::set<int32_t> windowStateKeysDown;  // SDL keys of F11 or Alt+Enter still held
  bool replayStylusDown = false;
  uint64_t nextStepDue = 0;  // the tick count PeekMessage waits for at most; 0: none known
  // How often the window thread slept (until an event or a time) and read SDL's events.
  uint64_t waits = 0;
  uint64_t eventReads = 0;

  HWND newHandle();
  WindowRecord* find(HWND window);
  WindowRecord* findBySdlId(uint32_t id);
  // The newest window: the one that input without a window of its own goes to.
  WindowRecord* mainWindow();
  void forgetMessagesOf(HWND window);
};

WindowSystem& windowSystem();

// Whether SDL's video subsystem runs (a class is registered).
bool videoRunning();
// The name under which the first copy of a window class and title is known.
std::u16string instanceNameOf(std::u16string_view className, std::u16string_view title);
// Queues a message; WM_MOUSEMOVE replaces a move of the same window still waiting at the end.
void postMessage(WindowSystem& system, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// WM_ACTIVATE when the window's active state (focused and not minimised) changes.
void updateActivation(WindowSystem& system, WindowRecord& window);

// Text at the platform edge.
std::u16string textOf(LPCWSTR text);
std::string utf8Of(std::u16string_view text);

}  // namespace wince::detail
