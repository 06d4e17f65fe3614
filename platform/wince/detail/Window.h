// Window classes and windows of the stand-in. A window is an SDL window showing the emulated
// device screen enlarged by an integer scale; its client area is measured in device pixels.
// Only one class and one window are needed by the program, but nothing here depends on that.
//
// "A window of this class and title exists" is answered across processes: the first window of
// a class and title holds a lock in a per-user folder (see InstanceLock.h), so FindWindow in a
// second copy of the program reports the first copy, and SetForegroundWindow on that report
// asks the first copy to raise its window.
#pragma once

#include "wince/detail/PaintTypes.h"
#include "wince/detail/WinTypes.h"

using ATOM = WORD;
using WNDPROC = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Class styles (accepted and kept; the stand-in always repaints the whole window).
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;

// Window styles.
constexpr DWORD WS_VISIBLE = 0x10000000;

struct WNDCLASS {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCWSTR lpszMenuName;
  LPCWSTR lpszClassName;
};

// Registering starts the SDL video subsystem, unregistering stops it again. A class cannot be
// registered twice, nor unregistered while one of its windows exists.
ATOM RegisterClass(const WNDCLASS* windowClass);
BOOL UnregisterClass(LPCWSTR className, HINSTANCE instance);

// Creates the SDL window for a client area of width x height device pixels (x and y are kept
// for the record; the desktop places the window). Sends WM_CREATE to the procedure before
// answering. Null when the class is unknown or SDL cannot make the window.
HWND CreateWindowEx(DWORD extendedStyle, LPCWSTR className, LPCWSTR title, DWORD style, int x,
                    int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                    void* parameter);
HWND CreateWindow(LPCWSTR className, LPCWSTR title, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menu, HINSTANCE instance, void* parameter);

// A window of this process with that class and title, else a handle standing for the window of
// another running copy, else null. A null class or title matches any.
HWND FindWindow(LPCWSTR className, LPCWSTR title);
// Raises the window; the lowest bit of the handle is ignored. For another copy's window this
// sends it the request to raise itself.
BOOL SetForegroundWindow(HWND window);

BOOL ShowWindow(HWND window, int command);
// Sends WM_PAINT to the procedure at once when the window needs painting.
BOOL UpdateWindow(HWND window);
// Sends WM_DESTROY to the procedure, then closes the SDL window and forgets every message still
// queued for it.
BOOL DestroyWindow(HWND window);

// (0, 0) to the client size in device pixels.
BOOL GetClientRect(HWND window, RECT* rect);
