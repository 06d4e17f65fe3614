// The message queue of the window thread. SDL events become window messages (keys, the left
// mouse button as the stylus, activation, closing), an input replay adds its timed messages (see
// Replay.h), and a request of a second copy of the program raises the window.
//
// PeekMessage hands out what is queued first; when nothing is, it waits once until the next
// event or until the program's next step is due (setNextStepDue; 1 ms while none is known) and
// then reads the window system's events once, so a loop that polls wakes once per step and
// otherwise only for events. The wait ends within the millisecond the step is due in. Nothing
// sleeps under the virtual clock of a replay. GetMessage and the waits of waitUntil sleep until
// an event comes or their time is up, never waking in between (with a driver that delivers no
// events they look again every 100 ms).
#pragma once

#include <cstdint>

#include "wince/detail/PaintTypes.h"
#include "wince/detail/WinTypes.h"

// Message numbers.
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_SETTINGCHANGE = 0x001A;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_USER = 0x0400;

// WM_ACTIVATE: low word of wParam.
constexpr WORD WA_INACTIVE = 0;
constexpr WORD WA_ACTIVE = 1;
// Mouse messages: button state in wParam.
constexpr WPARAM MK_LBUTTON = 0x0001;
// Key messages: bits of lParam.
constexpr LPARAM kKeyRepeatCountOne = 1;
constexpr LPARAM kKeyWasDownBit = LPARAM{1} << 30;
constexpr LPARAM kKeyReleasedBit = LPARAM{1} << 31;
// WM_COMMAND: the OK command.
constexpr WORD IDOK = 1;

// PeekMessage: whether the message is taken off the queue.
constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};

constexpr WORD LOWORD(uintptr_t value) {
  return static_cast<WORD>(value & 0xFFFF);
}
constexpr WORD HIWORD(uintptr_t value) {
  return static_cast<WORD>((value >> 16) & 0xFFFF);
}
constexpr LPARAM MAKELPARAM(WORD low, WORD high) {
  return static_cast<LPARAM>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}

// 1 for a message, 0 for WM_QUIT, -1 when there is nothing that could ever wake it (no window
// system running) or the window handle is unknown. A null window and 0, 0 take any message.
BOOL GetMessage(MSG* message, HWND window, UINT firstMessage, UINT lastMessage);
// TRUE when a message was found (and, with PM_REMOVE, taken).
BOOL PeekMessage(MSG* message, HWND window, UINT firstMessage, UINT lastMessage, UINT removal);
// Character messages are not made: nothing in the program reads them.
BOOL TranslateMessage(const MSG* message);
// Calls the procedure of the message's window and answers its result.
LRESULT DispatchMessage(const MSG* message);
// WM_CLOSE destroys the window, WM_PAINT validates it; everything else answers 0.
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Calls the window's procedure at once, on this thread.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Queues a message for the window (a null window: for the thread, delivered with a null handle).
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// GetMessage answers 0 once the queue is empty.
void PostQuitMessage(int exitCode);

namespace wince {

// The tick count at which the program's next step is due: PeekMessage sleeps no longer.
void setNextStepDue(uint64_t tickCount);
// The time last set; 0 while none is known.
uint64_t nextStepDue();
// Sleeps until the tick count reaches `tickCount`, meanwhile queueing the window's messages (for
// the program to take later) and showing its picture again when the window needs it. False as
// soon as a window is asked to close or a quit is posted. Under the virtual clock it only reads
// the clock until then, as a busy wait would, so a replay's clock stays where it was; under a
// clock set by hand it answers at once.
bool waitUntil(uint64_t tickCount);

}  // namespace wince
