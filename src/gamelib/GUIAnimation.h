// One drawable of a widget skin: an animation of an image set (kind kImageSet), a colour box
// (kColorBox) or a single image (kImage). Drawables cover rectangles (tiled, or stretched for
// colour boxes), draw corners and give the tagged rectangles of their current frame. Image-set
// drawables advance one frame per paint and either loop or stop on their last frame, where
// they count as finished; the other kinds have no frames and are always finished.
#pragma once

#include <cstdint>

#include "Animation.h"
#include "GUIAnimation.ptr"
#include "GUIRect.h"
#include "ImageManager.h"
#include "win/lang/DObject.h"
#include "win/microedition/lcdui/DGraphics.h"
#include "win/microedition/lcdui/DImage.h"

namespace gamelib {

class GUIAnimation : public zan::lang::DObject {
 public:
  static constexpr int32_t kImageSet = 0;
  static constexpr int32_t kColorBox = 1;
  static constexpr int32_t kImage = 2;
  // A colour that is not drawn.
  static constexpr int32_t kNoColor = -1;

  GUIAnimation(ImageManagerPtr imageSet, int32_t animationIndex, bool loop);
  GUIAnimation(int32_t fillColor, int32_t borderColor);
  explicit GUIAnimation(zan::microedition::lcdui::DImagePtr image);
  const char* getClassName() const override { return "GUIAnimation"; }

  int32_t getKind() const { return kind_; }
  int32_t getFrame() const { return frame_; }
  bool isLooping() const { return loop_ != 0; }
  // Image-set drawables only; the others ignore them.
  void setFrame(int32_t frame);
  void setFinished(bool finished);
  bool isFinished() const;

  // The colour box's own size, used by draw (fillRect stretches it).
  void setBoxSize(int32_t width, int32_t height);

  // The image-set animation drawn (null for the other kinds).
  AnimationPtr getAnimation() const;
  // The tag's rectangle in the current frame; (0, 0, 0, 0) when there is none or for the
  // kinds without frames. An image set without the index raises
  // ArrayIndexOutOfBoundsException; a missing image set NullPointerException.
  GUIRect getRect(int32_t tagId);
  // Draws the current state once with its origin at (x, y) and answers the index of the frame
  // after the one drawn (0 for the kinds without frames); the frame itself is not stored.
  int32_t draw(zan::microedition::lcdui::DGraphicsPtr graphics, int32_t x, int32_t y,
               int32_t conditionMask, uint8_t mirror);
  // draw, then stores the next frame; a non-looping drawable stays on its last frame.
  void drawAndAdvance(zan::microedition::lcdui::DGraphicsPtr graphics, int32_t x, int32_t y,
                      int32_t conditionMask, uint8_t mirror);
  // The tile size: the image-set animation's box as last computed, the image's size, (0, 0)
  // for a colour box.
  GUIPoint getSize();
  // The natural size of a skin part: the right and bottom edge of frame 0's box, the image's
  // size, (0, 0) for a colour box.
  GUIPoint getExtent();
  // Covers the rectangle, clipped to it: tiles of the current frame row by row (every tile
  // shows the same frame, then the drawable advances once), or the colour box stretched.
  void fillRect(zan::microedition::lcdui::DGraphicsPtr graphics, int32_t x, int32_t y,
                int32_t width, int32_t height);

 private:
  // The animation at the index of the image set; raises ArrayIndexOutOfBoundsException outside
  // the table and NullPointerException without an image set. Null for an empty slot.
  AnimationPtr animationAtIndex() const;
  int32_t drawColorBox(zan::microedition::lcdui::DGraphics& graphics, int32_t x, int32_t y);
  // Draws the tiles and answers the last tile's next frame, or 0 when none was drawn.
  int32_t drawTiles(const zan::microedition::lcdui::DGraphicsPtr& graphics, GUIRect area);
  void advanceAfterTiling(int32_t lastNext);

  int32_t kind_;
  ImageManagerPtr imageSet_;
  zan::microedition::lcdui::DImagePtr image_;
  int32_t fillColor_ = kNoColor;
  int32_t borderColor_ = kNoColor;
  int32_t width_ = 0;
  int32_t height_ = 0;
  int32_t animationIndex_ = 0;
  int32_t frame_ = 0;
  uint8_t loop_ = 0;
  uint8_t finished_ = 0;
};

}  // namespace gamelib
