// What the key-binding screen (CustomControls) and the on-screen keyboard (VirtualKeyboard) take
// from the rest of the game library, in one place: the input flags they read and clear
// (InputState, ScreenCanvas::resetInput), the screen size (ScreenCanvas), the bitmap fonts of
// the registry by index (ImageFont), the game's texts (GameLib::stringManager), the canvas's key
// names and default keys (DCanvas) and images by resource name (GameLib::loadImage).
//
// The fonts are a table of calls so that tests can measure and draw with fonts of their own.
#pragma once

#include <cstdint>

#include "win/lang/DString.h"
#include "win/lang/DintArray.h"
#include "win/microedition/lcdui/DGraphics.h"
#include "win/microedition/lcdui/DImage.h"

namespace gamelib {

class CustomControlsLibrary {
 public:
  // The flags (0 or 1) and values of the input state that the two screens use.
  struct Input {
    uint8_t& left;
    uint8_t& right;
    uint8_t& up;
    uint8_t& down;
    uint8_t& fire;
    uint8_t& softKey1;
    uint8_t& softKey2;
    uint8_t& anyKey;
    uint8_t& pointerPressed;
    int32_t& lastKeyCode;
    int32_t& pointerX;
    int32_t& pointerY;
  };

  // Bitmap-font text by registry index; drawing uses the bitmap-font anchor bits (1 horizontal
  // centre, 8 right, 64 vertical centre, 32 bottom; the others have no effect).
  struct Fonts {
    void (*setCurrent)(int32_t index);
    int32_t (*height)(int32_t index);
    int32_t (*stringWidth)(int32_t index, zan::lang::DStringPtr text);
    void (*drawString)(int32_t index, zan::microedition::lcdui::DGraphicsPtr graphics,
                       zan::lang::DStringPtr text, int32_t x, int32_t y, int32_t anchor);
  };

  static Input input();
  // Clears every flag of Input (the key code and the position stay).
  static void resetInput();

  static int32_t screenWidth();
  static int32_t screenHeight();

  // The registry's fonts (ImageFont) unless a test replaces them.
  static Fonts fonts;

  // The value of the key in GameLib::stringManager.
  static zan::lang::DStringPtr getString(const char16_t* key);

  // The canvas's name of a key code ("KEY " and the number for a code without a name).
  static zan::lang::DStringPtr keyName(int32_t keyCode);
  // The canvas's default keys of a game action: `count` codes, -1 beyond the defaults; null
  // for an action outside 0-15 or a count of 0.
  static zan::lang::DintArrayPtr defaultKeyCodes(int32_t action, int32_t count);

  // An image by resource name through the resource lookup; null when there is none.
  static zan::microedition::lcdui::DImagePtr loadImage(const char16_t* name);
};

}  // namespace gamelib
