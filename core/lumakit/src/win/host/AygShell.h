// The shell library of the device, loaded when the program starts: its SHFullScreen hides and
// shows the task bar, the input-panel button and the start icon. The library or the call may be
// missing (they are here), and the host then simply does without.
#pragma once

#include "wince/WinCE.h"

namespace zan::host {

class AygShell {
 public:
  // Hide the task bar, the input-panel button and the start icon; show them again.
  static constexpr DWORD kHideTaskBarAndIcons = 0x2A;
  static constexpr DWORD kShowTaskBarAndIcons = 0x15;

  static void load();
  static void unload();
  static bool hasFullScreen();
  // Does nothing when SHFullScreen is missing.
  static void fullScreen(HWND window, DWORD state);
};

}  // namespace zan::host
