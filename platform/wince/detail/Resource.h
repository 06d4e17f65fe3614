// The program's resources, built into the stand-in: strings 101 "SunnyBeads" (the window title)
// and 102 "GameEngine" (the window class), bitmap 101 (the splash picture), icon 103 (the window
// icon) and cursor 104 (the system cursor).
#pragma once

#include "wince/detail/PaintTypes.h"
#include "wince/detail/WinTypes.h"

// A resource number in place of a resource name.
inline LPCWSTR MAKEINTRESOURCE(int id) {
  return reinterpret_cast<LPCWSTR>(static_cast<uintptr_t>(static_cast<WORD>(id)));
}

// Copies the string into the buffer, cut to bufferUnits - 1 units and ended by 0; answers the
// units copied. 0 (and an empty buffer) for an unknown id.
int LoadString(HINSTANCE instance, UINT id, LPWSTR buffer, int bufferUnits);
// A new bitmap (delete it with DeleteObject), or null.
HBITMAP LoadBitmap(HINSTANCE instance, LPCWSTR name);
// Shared handles, never deleted; null for an unknown resource.
HICON LoadIcon(HINSTANCE instance, LPCWSTR name);
HCURSOR LoadCursor(HINSTANCE instance, LPCWSTR name);
