#include "wince/detail/WindowLibrary.h"

#include "wince/detail/Replay.h"

HMODULE LoadLibrary(LPCWSTR) {
  // The program's first call into the platform: a replay must own the clock from here on.
  wince::startReplayFromEnvironment();
  return nullptr;
}

FARPROC GetProcAddress(HMODULE, LPCWSTR) {
  return nullptr;
}

FARPROC GetProcAddress(HMODULE, const char*) {
  return nullptr;
}

BOOL FreeLibrary(HMODULE) {
  return FALSE;
}
