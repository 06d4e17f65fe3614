/*
 * Translation runs in two stages: a table shared by both platform types is asked first, and a key
 * it does not know goes on to the table of the given platform. The stages are plain switches
 * without state, so equal arguments give equal results. An empty optional means "ask the next
 * table" when it comes from the shared one, but "drop this key" when it comes from a platform's.
 */
#include "win/host/KeyMapping.h"

#include "win/microedition/lcdui/KeyCode.h"
#include "wince/WinCE.h"

namespace zan::host {

using zan::microedition::lcdui::KeyCode;

namespace {

constexpr int32_t kF2 = VK_F1 + 1;
constexpr int32_t kF3 = VK_F1 + 2;  // talk
constexpr int32_t kF4 = VK_F1 + 3;  // end
constexpr int32_t kF8 = VK_F1 + 7;  // "*" of a phone keypad
constexpr int32_t kF9 = VK_F1 + 8;  // "#" of a phone keypad
constexpr int32_t kF24 = VK_F13 + 11;

// Keys both platform types treat alike; nothing when the key is not one of them.
std::optional<int32_t> commonKey(int32_t key) {
  switch (key) {
    case VK_F1:
      return KeyCode::kSoftLeft;
    case kF2:
    case VK_ESCAPE:
      return KeyCode::kSoftRight;
    case VK_RETURN:
      return KeyCode::kAction;
    default:
      return std::nullopt;
  }
}

std::optional<int32_t> pocketPcKey(int32_t key) {
  switch (key) {
    case VK_APP1:
      return KeyCode::kSoftLeft;
    case VK_APP2:
      return KeyCode::kStar;
    case VK_APP3:
      return KeyCode::kPound;
    case VK_APP4:
      return KeyCode::kSoftRight;
    case VK_LWIN:
      return std::nullopt;
    default:
      // F13 to F24 are dropped as a block; a key not handled above keeps its device code.
      if (key >= static_cast<int32_t>(VK_F13) && key <= kF24) return std::nullopt;
      return key;
  }
}

std::optional<int32_t> smartPhoneKey(int32_t key) {
  switch (key) {
    case kF3:
    case kF4:
      return std::nullopt;
    case kF8:
      return KeyCode::kStar;
    case kF9:
      return KeyCode::kPound;
    default:
      return key;
  }
}

}  // namespace

std::optional<int32_t> KeyMapping::map(int32_t deviceKey, PlatformType platform) {
  // Tests for presence, not value, so a mapped code of 0 would still count.
  if (std::optional<int32_t> common = commonKey(deviceKey)) return common;
  return platform == PlatformType::kSmartPhone ? smartPhoneKey(deviceKey) : pocketPcKey(deviceKey);
}

}  // namespace zan::host
