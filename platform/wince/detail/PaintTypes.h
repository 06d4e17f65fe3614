// The small geometry records and the handle types of the window and painting stand-ins.
// Handles are opaque numbers; a stale or foreign handle is simply not found.
#pragma once

#include "wince/detail/WinTypes.h"

struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};

struct POINT {
  LONG x;
  LONG y;
};

struct HDC__;
using HDC = HDC__*;
struct HBITMAP__;
using HBITMAP = HBITMAP__*;
struct HBRUSH__;
using HBRUSH = HBRUSH__*;
struct HICON__;
using HICON = HICON__*;
struct HCURSOR__;
using HCURSOR = HCURSOR__*;
struct HMENU__;
using HMENU = HMENU__*;
// Any drawing object: bitmaps and brushes convert to it.
using HGDIOBJ = void*;
using COLORREF = DWORD;
