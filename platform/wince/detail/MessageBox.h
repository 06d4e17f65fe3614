// Message boxes: the text always goes to standard error; a dialog is shown as well when a real
// video driver is available (never under SDL's dummy, offscreen or evdev drivers).
#pragma once

#include "wince/detail/WinTypes.h"

constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_ICONSTOP = 0x00000010;
constexpr UINT MB_ICONERROR = MB_ICONSTOP;
constexpr UINT MB_ICONWARNING = 0x00000030;
constexpr UINT MB_ICONINFORMATION = 0x00000040;

// Answers IDOK (1).
int MessageBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
