// The fixed key table that every key profile starts from: 23 (key code, game action) pairs in
// the order the key map is built from, so a code listed twice would keep its later action.
#pragma once

#include <array>
#include <cstdint>

#include "win/lang/DintArray.h"
#include "win/microedition/lcdui/GameAction.h"
#include "win/microedition/lcdui/KeyCode.h"

namespace zan::microedition::lcdui {

struct KeyBinding {
  int32_t keyCode;
  int32_t action;
};

class DefaultKeyTable {
 public:
  static constexpr std::array<KeyBinding, 23> kBindings{{
      {'1', kActionUpLeft},
      {'2', kActionUp},
      {'3', kActionUpRight},
      {'4', kActionLeft},
      {'5', kActionFire},
      {'6', kActionRight},
      {'8', kActionDown},
      {'7', kActionDownLeft},
      {'9', kActionDownRight},
      {KeyCode::kPound, kActionPound},
      {KeyCode::kStar, kActionStar},
      {KeyCode::kSoftLeft, kActionSoftKey1},
      {KeyCode::kSoftRight, kActionSoftKey2},
      {KeyCode::kAction, kActionFire},
      {KeyCode::kLeft, kActionLeft},
      {KeyCode::kRight, kActionRight},
      {KeyCode::kUp, kActionUp},
      {KeyCode::kDown, kActionDown},
      {KeyCode::kPause, kActionPause},
      {KeyCode::kEnter, kActionFire},
      {KeyCode::kLineFeed, kActionFire},
      {KeyCode::kUpSecond, kActionUpSecond},
      {KeyCode::kDownSecond, kActionDownSecond},
  }};

  // Asks for every default key of the action.
  static constexpr int32_t kAllDefaults = -1;

  // A new array of `count` codes, all -1, filled in table order with the action's default keys
  // until full; with kAllDefaults exactly as many as the action has. Null for an action outside
  // 0-15, a count of 0 or below (other than kAllDefaults), or kAllDefaults for an action
  // without defaults.
  static zan::lang::DintArrayPtr defaultKeyCodes(int32_t action, int32_t count);
  // How many default keys the action has.
  static int32_t defaultKeyCount(int32_t action);
};

}  // namespace zan::microedition::lcdui
