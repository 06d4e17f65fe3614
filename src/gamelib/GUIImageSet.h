// Seam: the image-set operations that skin drawables use, on an animation of the set chosen by
// its index in the set's animation table. The library's image sets are reached through an
// implementation of this interface; tests give their own.
#pragma once

#include <cstdint>

#include "GUIImageSet.ptr"
#include "GUIRect.h"
#include "win/lang/DObject.h"
#include "win/microedition/lcdui/DGraphics.h"

namespace gamelib {

class GUIImageSet : public zan::lang::DObject {
 public:
  const char* getClassName() const override { return "GUIImageSet"; }

  // Entries of the animation table; indexes from 0 to this - 1 are valid.
  virtual int32_t animationCount() = 0;
  // Draws one frame with its origin at (x, y), leaving the frame's box in the animation, and
  // answers the index of the next frame (0 after the last).
  virtual int32_t drawAnimation(zan::microedition::lcdui::DGraphicsPtr graphics, int32_t index,
                                int32_t x, int32_t y, int32_t frame, int32_t conditionMask,
                                uint8_t mirror) = 0;
  // The rectangle of the first tag with the id in the frame, in the animation's coordinates;
  // false when the frame has none.
  virtual bool findTag(int32_t index, int32_t tagId, int32_t frame, GUIRect& rect) = 0;
  // Width and height of the animation's box as last computed (frame 0's after loading).
  virtual GUIPoint boxSize(int32_t index) = 0;
  // Right and bottom edge of frame 0's box.
  virtual GUIPoint extent(int32_t index) = 0;
};

}  // namespace gamelib
