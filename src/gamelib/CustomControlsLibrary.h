// What the key-binding screen (CustomControls) and the on-screen keyboard (VirtualKeyboard) take
// from the rest of the game library, gathered behind one small seam: the input flags they read
// and clear, the screen size, the bitmap fonts by registry index, the game's string table, the
// canvas's key names and default keys, and the frame images.
//
// Today the input flags, the screen size and the string table are stand-in storage here, and the
// key names and default keys a copy of the canvas's fixed table; once the screen canvas, the
// input state, the key profiles and the bitmap-font registry are in the library, these calls
// forward to them (ScreenCanvas::screenWidth, InputState, ScreenCanvas::resetInput,
// DCanvas::getKeyName, DCanvas::getDefaultKeyCodes, ImageFont::setCurrent and the registry's
// font, GameLib::stringManager). Tests replace the fonts with their own measuring and drawing.
#pragma once

#include <cstdint>

#include "StringManager.h"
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
  // Sets the stand-in screen size.
  static void setScreenSize(int32_t width, int32_t height);

  // The registry's fonts; replaceable, the stand-in has no fonts (height 0, width 0, no ink).
  static Fonts fonts;

  // The game's texts; null makes every text its own key.
  static StringManagerPtr stringManager;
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
