// The window stand-in: the part of Windows CE the framework runs on, over SDL, POSIX, FreeType
// and fontconfig. Code above the platform includes this header and nothing else of the kit;
// tests that drive a window as the desktop would also include wince/WindowTesting.h.
//
// Conventions for the whole kit:
// - Names, types, constants and results are those of Windows CE (CreateWindow, PeekMessage,
//   RegSetValueEx, HWND, BOOL, ERROR_*), in the global namespace; what the device does not have
//   (clocks for tests, the replay, the user's folders) is in namespace wince.
// - Text is UTF-16 (WCHAR is char16_t) as inside the framework; it becomes UTF-8 only inside the
//   kit, at the edge to POSIX and SDL (wince/Utf8.h has the conversion for the layers that need
//   it too).
// - Handles are opaque numbers, never reused: a stale, null or foreign handle is simply not found
//   and the call fails the way the device's would (FALSE, INVALID_HANDLE_VALUE, an ERROR_* code).
// - File and system calls set the calling thread's last error (GetLastError); registry calls
//   answer their code. Whatever the kit reads from disk may be damaged: reading it answers a
//   failure, never a crash.
// - The window thread owns windows, messages and painting; the clock, files and the registry may
//   be called from any thread.
//
// The declarations, one header per concern under wince/detail/:
#pragma once

// Types, errors and text.
#include "wince/detail/Errors.h"    // ERROR_* codes, GetLastError / SetLastError
#include "wince/detail/Utf8.h"      // UTF-16 <-> UTF-8 at the platform edge
#include "wince/detail/WinTypes.h"  // BYTE .. LPARAM, HWND, HKEY, HANDLE, show commands

// Time and the system.
#include "wince/detail/Clock.h"        // GetTickCount, the test and replay clocks
#include "wince/detail/Locale.h"       // GetLocaleInfoW: the desktop's language
#include "wince/detail/System.h"       // GetModuleFileNameW, the platform type
#include "wince/detail/UserFolders.h"  // the XDG folders the program's data lives in

// Windows, messages and input.
#include "wince/detail/InstanceLock.h"   // one running copy per window class and title
#include "wince/detail/Message.h"        // the message queue: PeekMessage, DispatchMessage, WM_*
#include "wince/detail/MessageKeys.h"    // virtual-key codes and the desktop keys behind them
#include "wince/detail/Replay.h"         // timed input replayed on a virtual clock
#include "wince/detail/Window.h"         // window classes and windows
#include "wince/detail/WindowLibrary.h"  // LoadLibrary: no device libraries here
#include "wince/detail/WindowMetrics.h"  // the emulated screen and its display settings
#include "wince/detail/WindowPicture.h"  // where the device picture sits in the desktop window

// Painting and fonts.
#include "wince/detail/Gdi.h"         // device fonts: LOGFONT, text metrics, glyph cells
#include "wince/detail/Paint.h"       // paint and memory contexts, bitmaps, BitBlt
#include "wince/detail/PaintTypes.h"  // RECT, POINT and the painting handles

// Resources, files, the registry and the shell.
#include "wince/detail/Files.h"             // CreateFile, ReadFile, WriteFile, folders
#include "wince/detail/MessageBox.h"        // MessageBox: standard error, and a dialog if seen
#include "wince/detail/Registry.h"          // HKEY_CURRENT_USER as a folder of files
#include "wince/detail/Resource.h"          // the program's built-in strings, bitmap and icon
#include "wince/detail/ResourcePictures.h"  // the built-in pictures, drawn in code
#include "wince/detail/Shell.h"             // ShellExecuteEx: web addresses only
#include "wince/detail/Temporaries.h"       // which copy wrote a temporary file
#include "wince/detail/WriteFailure.h"      // the last failed write of the program's data
