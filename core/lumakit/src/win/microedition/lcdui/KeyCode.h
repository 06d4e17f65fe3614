// Key codes beyond the window's virtual-key codes: the host's codes for the device's special
// keys, and the negative codes that only the program itself feeds in.
#pragma once

#include <cstdint>

namespace zan::microedition::lcdui {

struct KeyCode {
  static constexpr int32_t kSoftLeft = 10000;
  static constexpr int32_t kSoftRight = 10001;
  static constexpr int32_t kAction = 10002;
  static constexpr int32_t kPound = 10003;  // "#"
  static constexpr int32_t kStar = 10004;   // "*"

  // Queued by the application object when the window is deactivated.
  static constexpr int32_t kPause = -4;
  // Mapped by the default table; nothing produces them.
  static constexpr int32_t kUpSecond = -2;
  static constexpr int32_t kDownSecond = -3;

  // Window virtual-key codes the default table names.
  static constexpr int32_t kLineFeed = 10;
  static constexpr int32_t kEnter = 13;
  static constexpr int32_t kLeft = 37;
  static constexpr int32_t kUp = 38;
  static constexpr int32_t kRight = 39;
  static constexpr int32_t kDown = 40;
};

}  // namespace zan::microedition::lcdui
