#include "wince/detail/WindowLibrary.h"

#include "wince/detail/ProcessSignals.h"
#include "wince/detail/Replay.h"

HMODULE LoadLibrary(LPCWSTR) {
  // The program's first call into the platform: a replay must own the clock from here on, and
  // the desktop's signals are taken before anything can be written to standard error.
  wince::detail::takeProcessSignals();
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
