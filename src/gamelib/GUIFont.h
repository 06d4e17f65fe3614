// Seam: the bitmap-font operations that texts use. The library's bitmap fonts are reached
// through an implementation of this interface; tests give their own.
#pragma once

#include <cstdint>

#include "GUIFont.ptr"
#include "win/lang/DObject.h"
#include "win/lang/DString.h"
#include "win/microedition/lcdui/DGraphics.h"

namespace gamelib {

class GUIFont : public zan::lang::DObject {
 public:
  const char* getClassName() const override { return "GUIFont"; }

  // Draws the text with its top-left corner at (x, y).
  virtual void drawString(zan::microedition::lcdui::DGraphicsPtr graphics,
                          zan::lang::DStringPtr text, int32_t x, int32_t y) = 0;
  virtual int32_t stringWidth(zan::lang::DStringPtr text) = 0;
  virtual int32_t getHeight() = 0;
};

}  // namespace gamelib
