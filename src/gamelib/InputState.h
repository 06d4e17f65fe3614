// The input the game's step reads: level-triggered flags (0 or 1) and positions. A flag stays as
// set until its consumer clears it, a release event clears it, or the input is reset. Key
// events reach the flags one per 42 ms step through the screen canvas's key event list; the
// stylus sets its flags and position at once, or at the next step when a step has not yet seen
// its last change.
#pragma once

#include <cstdint>

namespace gamelib {

class InputState {
 public:
  static uint8_t left;
  static uint8_t right;
  static uint8_t up;
  static uint8_t down;
  static uint8_t fire;
  static uint8_t upRight;
  static uint8_t upLeft;
  static uint8_t downRight;
  static uint8_t downLeft;
  static uint8_t softKey1;
  static uint8_t softKey2;
  static uint8_t anyKey;
  static uint8_t pointerPressed;
  static uint8_t pointerDragged;
  static uint8_t levelJumpRequested;

  // The key event of the current step: the flag its press raised from 0 (null when it raised
  // none), and whether it was a press at all. The GUI's key pass handles such a press at once;
  // its repeat interval paces only a key that stays down.
  static const uint8_t* newlyPressedFlag;
  static uint8_t keyNewlyPressed;

  static int32_t lastKeyCode;
  static int32_t levelJumpNumber;
  // Screen pixels: the stylus now, and where it was at the press or before the latest drag.
  static int32_t pointerX;
  static int32_t pointerY;
  static int32_t previousPointerX;
  static int32_t previousPointerY;

  // Clears the direction, diagonal, fire, soft-key, any-key and pointer flags; the level jump,
  // the last key code and the positions stay.
  static void clearFlags();
  static bool isNewlyPressed(const uint8_t& flag) { return newlyPressedFlag == &flag; }
  static void forgetNewPresses() {
    newlyPressedFlag = nullptr;
    keyNewlyPressed = 0;
  }

  // The flag a game action sets, or null for an action without one (star, pound, pause, none).
  static uint8_t* flagOfAction(int32_t action);
};

}  // namespace gamelib
