// The device's special keys as the program's key codes, by platform type. A Pocket PC has
// application buttons and no phone keys; a SmartPhone has a phone keypad with "*", "#", talk and
// end. The same mapping applies to presses, repeats and releases, so a release always carries
// the code of its press.
#pragma once

#include <cstdint>
#include <optional>

namespace zan::host {

enum class PlatformType { kPocketPC, kSmartPhone };

class KeyMapping {
 public:
  // The code delivered for the device key, or nothing for a key that reaches nobody.
  static std::optional<int32_t> map(int32_t deviceKey, PlatformType platform);
};

}  // namespace zan::host
