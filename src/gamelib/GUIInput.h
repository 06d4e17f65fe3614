// Seam: the input state that the GUI reads. The fields carry the names of the game library's
// level-triggered input state so that the GUI code and its tests read the same either way;
// once that input state is in the library this class becomes an alias of it.
//
// Flags are 0 or 1 and stay set until their consumer clears them or the input is reset.
#pragma once

#include <cstdint>

namespace gamelib {

class GUIInput {
 public:
  static uint8_t left;
  static uint8_t right;
  static uint8_t up;
  static uint8_t down;
  static uint8_t fire;
  static uint8_t softKey1;
  static uint8_t softKey2;
  static uint8_t anyKey;
  static uint8_t pointerPressed;
  static uint8_t pointerDragged;

  static int32_t lastKeyCode;
  // Screen pixels: the stylus now, and where it was before the latest drag step.
  static int32_t pointerX;
  static int32_t pointerY;
  static int32_t previousPointerX;
  static int32_t previousPointerY;

  // Clears every flag; the last key code and the positions stay.
  static void clearFlags();
};

}  // namespace gamelib
