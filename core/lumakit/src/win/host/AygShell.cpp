/*
 * Loads the shell library at run time and forwards full-screen requests through a stored function
 * pointer, which stays null when the library or the call is missing.
 */
#include "win/host/AygShell.h"

#include "wince/WinCE.h"

namespace zan::host {

namespace {

using FullScreenCall = BOOL (*)(HWND window, DWORD state);

HMODULE library = nullptr;
FullScreenCall fullScreenCall = nullptr;

}  // namespace

void AygShell::load() {
  library = LoadLibrary(u"aygshell.dll");
  if (library != nullptr) {
    fullScreenCall = reinterpret_cast<FullScreenCall>(GetProcAddress(library, u"SHFullScreen"));
  }
}

void AygShell::unload() {
  // Cleared before the library goes, so a later fullScreen does nothing instead of jumping into
  // unloaded code.
  fullScreenCall = nullptr;
  if (library != nullptr) FreeLibrary(library);
  library = nullptr;
}

bool AygShell::hasFullScreen() {
  return fullScreenCall != nullptr;
}

void AygShell::fullScreen(HWND window, DWORD state) {
  if (fullScreenCall != nullptr) fullScreenCall(window, state);
}

}  // namespace zan::host
