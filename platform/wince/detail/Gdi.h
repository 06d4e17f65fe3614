// What device fonts need of the Windows CE GDI: one screen device context, memory
// contexts, fonts made from a LOGFONT, their text metrics and advance widths, and the glyph cell
// that ExtTextOutW would leave in a bitmap, handed out directly as a mask.
//
// A device font is built like this (every call answers like GDI, nothing needs checking):
//
//   HDC screen = GetDC(nullptr);
//   LOGFONTW request{};  request.lfHeight = -(GetDeviceCaps(screen, LOGPIXELSY) * 9) / 72; ...
//   HFONT font = CreateFontIndirectW(&request);
//   HDC memory = CreateCompatibleDC(screen);
//   SelectObject(memory, font);
//   TEXTMETRICW metrics{};  GetTextMetricsW(memory, &metrics);   // tmHeight, tmAscent, tmDescent
//   INT width = 0;  if (!GetCharWidth32(memory, code, code, &width)) width = 0;
//   wince::drawGlyphMask(memory, code, width, metrics.tmHeight, rows);
//   DeleteDC(memory);  ReleaseDC(nullptr, screen);  DeleteObject(font);
//
// Faces: "Tahoma", an empty name and any other proportional request get DejaVu Sans;
// "Courier New" and every fixed-pitch or modern-family request get DejaVu Sans Mono; the weight
// (600 and above is bold) and italic pick the bold and oblique faces, drawn by slanting or
// thickening the regular face when those are not installed. When no face can be had, the font
// still exists: its metrics follow the requested height, its widths are 0 and its cells have no
// ink, and one line on standard error says why.
#pragma once

#include <string>
#include <string_view>

#include "wince/detail/WinTypes.h"

using INT = int32_t;

struct HDC__;
using HDC = HDC__*;
struct HFONT__;
using HFONT = HFONT__*;
using HGDIOBJ = void*;

constexpr int LF_FACESIZE = 32;

struct LOGFONTW {
  LONG lfHeight;  // < 0: character (em) height in pixels; > 0: cell height; 0: default
  LONG lfWidth;
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  WCHAR lfFaceName[LF_FACESIZE];
};

struct TEXTMETRICW {
  LONG tmHeight;  // tmAscent + tmDescent
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  WCHAR tmFirstChar;
  WCHAR tmLastChar;
  WCHAR tmDefaultChar;
  WCHAR tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
};

constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;

constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_SEMIBOLD = 600;
constexpr LONG FW_BOLD = 700;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE NONANTIALIASED_QUALITY = 3;
constexpr BYTE DEFAULT_PITCH = 0;
constexpr BYTE FIXED_PITCH = 1;
constexpr BYTE VARIABLE_PITCH = 2;
constexpr BYTE FF_DONTCARE = 0x00;
constexpr BYTE FF_MODERN = 0x30;

// The screen's context (the stand-in has one screen; any window gives it). ReleaseDC frees it.
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
// LOGPIXELSX and LOGPIXELSY: 96; anything else 0.
int GetDeviceCaps(HDC dc, int index);

HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);

// Never null for a request; the face is chosen and loaded here.
HFONT CreateFontIndirectW(const LOGFONTW* request);
// Selects a font into a context; returns the font selected before (null for none).
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// Frees a font (and drops it from every context that has it selected).
BOOL DeleteObject(HGDIOBJ object);

// FALSE when the context has no font selected.
BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* metrics);
// Advance widths in pixels of the codes first..last into widths[0..last-first]. FALSE without a
// font, when the font has no face or when a glyph cannot be loaded.
BOOL GetCharWidth32(HDC dc, UINT first, UINT last, INT* widths);

namespace wince {

// The glyph cell of `code` in the context's font as ExtTextOutW at (0, 0), top-left aligned, in
// black on a white cell of width x height would leave it, read back pixel by pixel: rows[r][c]
// (r < height, c < width) becomes 0xFF where the pixel is black and 0 elsewhere. Row 0 is the
// top, the baseline lies tmAscent rows down, ink left of 0 or past the cell is cut. Drawn without
// anti-aliasing; an underlined font draws its underline across the cell. Every byte of the cell
// is written (all 0 when the font has no face); without a font selected the rows stay as they
// are.
void drawGlyphMask(HDC dc, UINT code, int width, int height, BYTE* const* rows);

// "DejaVu Sans Bold" and the like: the installed face the font draws with ("+ bold", "+ oblique"
// when thickened or slanted by hand); empty when it has none.
std::string fontFaceName(HFONT font);

// Where fonts made from now on find their faces: the fontconfig configuration file `path`, or
// the system's configuration when empty. Fonts made before keep their faces. For tests.
void useFontConfigurationFile(std::string_view path);

}  // namespace wince
