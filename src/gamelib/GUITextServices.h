// Seam: what mark-up texts need from the GUI engine (text revision, string manager, default
// font, name table) and from the skin drawables they show inline. Until the engine is part of
// the library these answers come from a small local record that tests fill in.
#pragma once

#include <cstdint>

#include "ImageFont.h"
#include "StringManager.h"
#include "win/lang/DObject.h"
#include "win/lang/DString.h"
#include "win/microedition/lcdui/DGraphics.h"

namespace gamelib {

class GUITextServices {
 public:
  // The engine's text revision: the index of the language in use.
  static int32_t textRevision();
  static StringManagerPtr stringManager();
  static ImageFontPtr defaultFont();
  // The engine's named object (names compared in lower case), or null.
  static zan::lang::DObjectPtr getObject(zan::lang::DStringPtr name);

  // Whether the object is a drawable that text can show inline.
  static bool isAnimation(const zan::lang::DObjectPtr& object);
  // The drawable's natural size (right and bottom edge of its first frame).
  static void animationExtent(const zan::lang::DObjectPtr& object, int32_t& width,
                              int32_t& height);
  // Draws the drawable once at (x, y) and moves it on by one frame.
  static void drawAnimation(const zan::lang::DObjectPtr& object,
                            zan::microedition::lcdui::DGraphicsPtr graphics, int32_t x,
                            int32_t y);

  // The local record that stands in for the engine.
  static void setTextRevision(int32_t revision);
  static void setStringManager(StringManagerPtr manager);
  static void setDefaultFont(ImageFontPtr font);
  static void setObject(zan::lang::DStringPtr name, zan::lang::DObjectPtr object);
  // Forgets everything set above.
  static void reset();
};

}  // namespace gamelib
