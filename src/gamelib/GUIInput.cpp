/*
 * Holds the one copy of the input state that the whole program shares, starting with no flag set
 * and the pointer at (0, 0).
 */
#include "GUIInput.h"

namespace gamelib {

uint8_t GUIInput::left = 0;
uint8_t GUIInput::right = 0;
uint8_t GUIInput::up = 0;
uint8_t GUIInput::down = 0;
uint8_t GUIInput::fire = 0;
uint8_t GUIInput::softKey1 = 0;
uint8_t GUIInput::softKey2 = 0;
uint8_t GUIInput::anyKey = 0;
uint8_t GUIInput::pointerPressed = 0;
uint8_t GUIInput::pointerDragged = 0;
int32_t GUIInput::lastKeyCode = 0;
int32_t GUIInput::pointerX = 0;
int32_t GUIInput::pointerY = 0;
int32_t GUIInput::previousPointerX = 0;
int32_t GUIInput::previousPointerY = 0;

// After this a reader must go by the flags, since lastKeyCode may still hold an old key.
void GUIInput::clearFlags() {
  left = right = up = down = fire = 0;
  softKey1 = softKey2 = anyKey = 0;
  pointerPressed = pointerDragged = 0;
}

}  // namespace gamelib
