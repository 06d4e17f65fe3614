// Painting into a window: the paint context, memory contexts holding a bitmap, and the block
// copy between them. Bitmaps are 32-bit pixels (0x00RRGGBB). A copy into a window context shows
// the pixels in the SDL window, enlarged by the window's scale (through the window's renderer
// when the display kit has made one, else through the window surface).
#pragma once

#include "wince/detail/PaintTypes.h"
#include "wince/detail/WinTypes.h"

// Raster operations: only the plain copy.
constexpr DWORD SRCCOPY = 0x00CC0020;
// Stock objects.
constexpr int WHITE_BRUSH = 0;

struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[32];
};

struct BITMAP {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  void* bmBits;
};

// The window's paint context; the window no longer needs painting.
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);

// A memory context without a bitmap; any reference context (or none) will do.
HDC CreateCompatibleDC(HDC reference);
BOOL DeleteDC(HDC context);
// Selects a bitmap into a memory context and answers the one it held before (null for none).
// Null when the context or bitmap is unknown.
HGDIOBJ SelectObject(HDC context, HGDIOBJ object);
// Bytes written: a BITMAP for a bitmap. 0 when the object is unknown or the buffer too small.
int GetObject(HGDIOBJ object, int bufferSize, void* buffer);
BOOL DeleteObject(HGDIOBJ object);
HGDIOBJ GetStockObject(int which);

// Copies width x height pixels from the source memory context's bitmap at (sourceX, sourceY) to
// (x, y) of the destination, clipped to both. Only SRCCOPY.
BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX,
            int sourceY, DWORD operation);
