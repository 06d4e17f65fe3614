/*
 * Keeps the input state in static variables shared by the whole program, all starting at zero or
 * null. Code that handles key events can turn an action into a flag address with flagOfAction, and
 * clearFlags puts the flags back to 0 in one call.
 */
#include "InputState.h"

#include "win/microedition/lcdui/GameAction.h"

namespace gamelib {

using namespace zan::microedition::lcdui;

uint8_t InputState::left = 0;
uint8_t InputState::right = 0;
uint8_t InputState::up = 0;
uint8_t InputState::down = 0;
uint8_t InputState::fire = 0;
uint8_t InputState::upRight = 0;
uint8_t InputState::upLeft = 0;
uint8_t InputState::downRight = 0;
uint8_t InputState::downLeft = 0;
uint8_t InputState::softKey1 = 0;
uint8_t InputState::softKey2 = 0;
uint8_t InputState::anyKey = 0;
uint8_t InputState::pointerPressed = 0;
uint8_t InputState::pointerDragged = 0;
uint8_t InputState::levelJumpRequested = 0;
// Identifies a flag by its address, which works because the flags are statics that never move.
const uint8_t* InputState::newlyPressedFlag = nullptr;
uint8_t InputState::keyNewlyPressed = 0;
int32_t InputState::lastKeyCode = 0;
int32_t InputState::levelJumpNumber = 0;
int32_t InputState::pointerX = 0;
int32_t InputState::pointerY = 0;
int32_t InputState::previousPointerX = 0;
int32_t InputState::previousPointerY = 0;

void InputState::clearFlags() {
  left = right = up = down = fire = 0;
  upRight = upLeft = downRight = downLeft = 0;
  softKey1 = softKey2 = anyKey = 0;
  pointerPressed = pointerDragged = 0;
  // Without this, isNewlyPressed could still answer true for a flag that has just been cleared.
  forgetNewPresses();
}

// Up and down each have two action codes sharing one flag, so a reader of the flag can't tell
// which was used. Callers must check for null before writing.
uint8_t* InputState::flagOfAction(int32_t action) {
  switch (action) {
    case kActionUp:
    case kActionUpSecond:
      return &up;
    case kActionDown:
    case kActionDownSecond:
      return &down;
    case kActionLeft:
      return &left;
    case kActionRight:
      return &right;
    case kActionFire:
      return &fire;
    case kActionUpLeft:
      return &upLeft;
    case kActionUpRight:
      return &upRight;
    case kActionDownLeft:
      return &downLeft;
    case kActionDownRight:
      return &downRight;
    case kActionSoftKey1:
      return &softKey1;
    case kActionSoftKey2:
      return &softKey2;
    default:
      return nullptr;
  }
}

}  // namespace gamelib
