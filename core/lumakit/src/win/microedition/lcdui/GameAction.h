// The game actions that key codes are mapped to. Each action becomes one input flag of the game
// library's screen canvas; the second up and down actions feed the same flags as the first.
#pragma once

#include <cstdint>

namespace zan::microedition::lcdui {

enum GameAction : int32_t {
  kActionNone = -1,  // a key code that maps to nothing
  kActionUp = 0,
  kActionDown = 1,
  kActionLeft = 2,
  kActionRight = 3,
  kActionFire = 4,
  kActionUpLeft = 5,
  kActionUpRight = 6,
  kActionDownLeft = 7,
  kActionDownRight = 8,
  kActionSoftKey1 = 9,
  kActionSoftKey2 = 10,
  kActionStar = 11,
  kActionPound = 12,
  kActionPause = 13,
  kActionUpSecond = 14,
  kActionDownSecond = 15,
};

// Actions are 0 .. kGameActionCount - 1; a key profile has at most one row per action.
constexpr int32_t kGameActionCount = 16;

}  // namespace zan::microedition::lcdui
