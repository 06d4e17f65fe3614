// Seam: what the GUI needs of the screen canvas: the screen size, the graphics of the off-screen
// surface that frames are painted into, and the reset of the input state. Once the screen canvas
// is in the library these forward to it.
#pragma once

#include <cstdint>

#include "win/microedition/lcdui/DGraphics.h"

namespace gamelib {

class GUIScreen {
 public:
  static int32_t width();
  static int32_t height();
  static zan::microedition::lcdui::DGraphicsPtr graphics();
  // Forgets every held key and the pointer, so input must be given again.
  static void resetInput();

  // Set by the application when the canvas is sized (and by tests).
  static void setSize(int32_t width, int32_t height);
  static void setGraphics(zan::microedition::lcdui::DGraphicsPtr graphics);
};

}  // namespace gamelib
