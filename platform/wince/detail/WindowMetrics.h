// The emulated device screen and its display settings. The screen is 240 x 320 unless the
// environment variable SUNNYBEADS_SCREEN gives another size as WxH (such as 480x640).
#pragma once

#include "wince/detail/WinTypes.h"

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;

// The screen size in device pixels; 0 for any other index.
int GetSystemMetrics(int index);

// Display settings record (192 bytes); only size, fields and the orientations are read or
// answered here.
struct DEVMODE {
  WCHAR dmDeviceName[32];
  WORD dmSpecVersion;
  WORD dmDriverVersion;
  WORD dmSize;
  WORD dmDriverExtra;
  DWORD dmFields;
  int16_t dmOrientation;
  int16_t dmPaperSize;
  int16_t dmPaperLength;
  int16_t dmPaperWidth;
  int16_t dmScale;
  int16_t dmCopies;
  int16_t dmDefaultSource;
  int16_t dmPrintQuality;
  int16_t dmColor;
  int16_t dmDuplex;
  int16_t dmYResolution;
  int16_t dmTTOption;
  int16_t dmCollate;
  WCHAR dmFormName[32];
  WORD dmLogPixels;
  DWORD dmBitsPerPel;
  DWORD dmPelsWidth;
  DWORD dmPelsHeight;
  DWORD dmDisplayFlags;
  DWORD dmDisplayFrequency;
  DWORD dmDisplayOrientation;
};
static_assert(sizeof(DEVMODE) == 192);

constexpr DWORD DM_ORIENTATION = 0x00000001;
constexpr DWORD DM_DISPLAYORIENTATION = 0x00800000;
constexpr DWORD DMDO_0 = 0;
constexpr DWORD DMDO_90 = 1;
constexpr DWORD DMDO_180 = 2;
constexpr DWORD DMDO_270 = 4;
constexpr DWORD CDS_TEST = 0x00000002;
constexpr LONG DISP_CHANGE_SUCCESSFUL = 0;
constexpr LONG DISP_CHANGE_BADMODE = -2;
constexpr LONG DISP_CHANGE_BADPARAM = -5;

// With CDS_TEST: answers the current settings asked for in dmFields; the screen is always in
// its usual orientation, so both orientations read 0. Changing the settings is not possible.
LONG ChangeDisplaySettingsEx(LPCWSTR device, DEVMODE* mode, HWND window, DWORD flags,
                             void* parameter);
