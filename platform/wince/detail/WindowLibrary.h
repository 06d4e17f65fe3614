// Dynamic libraries of the device. None exist here (there is no "aygshell.dll" and so no
// SHFullScreen); callers that may do without them simply skip what they would have called.
#pragma once

#include "wince/detail/WinTypes.h"

using FARPROC = void (*)();

HMODULE LoadLibrary(LPCWSTR name);
FARPROC GetProcAddress(HMODULE module, LPCWSTR name);
FARPROC GetProcAddress(HMODULE module, const char* name);
BOOL FreeLibrary(HMODULE module);
