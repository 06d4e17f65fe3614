/*
 * Draws one of three kinds of skin part behind a common interface, with the kind fixed at
 * construction and tested in each method. Drawing and advancing are separate steps: draw reports
 * the next frame, and drawAndAdvance or fillRect decides whether to store it. That lets fillRect
 * repeat one frame over many tiles and still move on only once. The stored frame and the finished
 * flag matter to image sets alone.
 */
#include "GUIAnimation.h"

#include <utility>

#include "GUIEngine.h"
#include "win/lang/DExceptionBase.h"

namespace gamelib {

using zan::microedition::lcdui::DGraphics;
using zan::microedition::lcdui::DGraphicsPtr;
using zan::microedition::lcdui::DImagePtr;

GUIAnimation::GUIAnimation(ImageManagerPtr imageSet, int32_t animationIndex, bool loop)
    : kind_(kImageSet),
      imageSet_(std::move(imageSet)),
      animationIndex_(animationIndex),
      loop_(loop ? 1 : 0) {}

GUIAnimation::GUIAnimation(int32_t fillColor, int32_t borderColor)
    : kind_(kColorBox), fillColor_(fillColor), borderColor_(borderColor) {}

GUIAnimation::GUIAnimation(DImagePtr image) : kind_(kImage), image_(std::move(image)) {}

void GUIAnimation::setFrame(int32_t frame) {
  if (kind_ == kImageSet) frame_ = frame;
}

void GUIAnimation::setFinished(bool finished) {
  if (kind_ == kImageSet) finished_ = finished ? 1 : 0;
}

bool GUIAnimation::isFinished() const {
  return kind_ != kImageSet || finished_ != 0;
}

void GUIAnimation::setBoxSize(int32_t width, int32_t height) {
  width_ = width;
  height_ = height;
}

AnimationPtr GUIAnimation::getAnimation() const {
  return kind_ == kImageSet ? animationAtIndex() : AnimationPtr();
}

GUIRect GUIAnimation::getRect(int32_t tagId) {
  GUIRect rect;
  if (kind_ != kImageSet) return rect;
  AnimationPtr animation = animationAtIndex();
  if (!animation ||
      animation->findRecord(tagId, frame_, rect.x, rect.y, rect.width, rect.height) == 0) {
    // A fresh rectangle is returned because the failed search was given the fields of rect to
    // write to.
    return GUIRect{};
  }
  return rect;
}

int32_t GUIAnimation::draw(DGraphicsPtr graphics, int32_t x, int32_t y, int32_t conditionMask,
                           uint8_t mirror) {
  switch (kind_) {
    case kImageSet: {
      // Called only for its checks: a bad index or a missing image set raises here, before
      // anything is drawn.
      animationAtIndex();
      const int32_t next = imageSet_->drawAnimation(std::move(graphics), animationIndex_, x, y,
                                                    frame_, conditionMask, mirror);
      // A next frame of 0 means the animation has wrapped. The flag is worked out anew at each
      // draw, so setting an earlier frame and drawing again clears it.
      finished_ = (loop_ == 0 && next == 0) ? 1 : 0;
      return next;
    }
    case kColorBox:
      return drawColorBox(*graphics, x, y);
    case kImage:
      if (image_) graphics->drawImage(image_, x, y, DGraphics::kTop | DGraphics::kLeft);
      return 0;
    default:
      return 0;
  }
}

void GUIAnimation::drawAndAdvance(DGraphicsPtr graphics, int32_t x, int32_t y,
                                  int32_t conditionMask, uint8_t mirror) {
  const int32_t next = draw(std::move(graphics), x, y, conditionMask, mirror);
  if (kind_ != kImageSet) return;
  // With frames 0 to 2, drawing frame 2 answers 0: a looping drawable stores 0, while a
  // non-looping one keeps 2 and shows it again.
  if (next != 0 || loop_ != 0) frame_ = next;
}

GUIPoint GUIAnimation::getSize() {
  switch (kind_) {
    case kImageSet: {
      AnimationPtr animation = animationAtIndex();
      return animation ? GUIPoint{animation->getWidth(), animation->getHeight()} : GUIPoint{};
    }
    case kImage:
      return image_ ? GUIPoint{image_->getWidth(), image_->getHeight()} : GUIPoint{};
    default:
      return {};
  }
}

GUIPoint GUIAnimation::getExtent() {
  switch (kind_) {
    case kImageSet: {
      AnimationPtr animation = animationAtIndex();
      // Right and bottom edges count from the drawing origin, so an offset of the box is included,
      // unlike the width and height in getSize.
      return animation ? GUIPoint{animation->getRight(), animation->getBottom()} : GUIPoint{};
    }
    case kImage:
      return image_ ? GUIPoint{image_->getWidth(), image_->getHeight()} : GUIPoint{};
    default:
      return {};
  }
}

void GUIAnimation::fillRect(DGraphicsPtr graphics, int32_t x, int32_t y, int32_t width,
                            int32_t height) {
  if (!graphics) return;
  // The caller's clip is saved because tiles may overhang the area and must be cut off there; it
  // is put back at the end.
  const GUIRect savedClip = GUIEngine::getClip(graphics);
  GUIEngine::clipRect(graphics, x, y, width, height);
  if (kind_ == kColorBox) {
    // The box takes the size of the area for this one draw, then gets its own size back for later
    // calls to draw.
    const int32_t ownWidth = width_;
    const int32_t ownHeight = height_;
    setBoxSize(width, height);
    draw(graphics, x, y, 0, 0);
    setBoxSize(ownWidth, ownHeight);
  } else {
    const int32_t lastNext = drawTiles(graphics, {x, y, width, height});
    if (kind_ == kImageSet) advanceAfterTiling(lastNext);
  }
  GUIEngine::setClip(graphics, savedClip.x, savedClip.y, savedClip.width, savedClip.height);
}

AnimationPtr GUIAnimation::animationAtIndex() const {
  AnimationArrayPtr table = imageSet_->getAnimations();
  if (!table || animationIndex_ < 0 || animationIndex_ >= table->length()) {
    zan::lang::throwException(zan::lang::kArrayIndexOutOfBoundsException);
  }
  return table->get(animationIndex_);
}

int32_t GUIAnimation::drawColorBox(DGraphics& graphics, int32_t x, int32_t y) {
  if (width_ <= 0 || height_ <= 0) return 0;
  const int32_t savedColor = graphics.getColor();
  // The graphics cover one pixel more than asked in each direction.
  if (fillColor_ != kNoColor) {
    graphics.setColor(fillColor_);
    // One is taken off for that extra pixel: a box 10 wide at x 5 asks for 9 and covers pixels 5
    // to 14.
    graphics.fillRect(x, y, width_ - 1, height_ - 1);
  }
  if (borderColor_ != kNoColor) {
    graphics.setColor(borderColor_);
    graphics.drawRect(x, y, width_ - 1, height_ - 1);
    // The graphics' outline leaves out its bottom-right pixel; a one-pixel fill (which, unlike
    // a point, honours the clip) completes the 2(w + h) - 4 pixel border.
    graphics.fillRect(x + width_ - 1, y + height_ - 1, 0, 0);
  }
  graphics.setColor(savedColor);
  return 0;
}

int32_t GUIAnimation::drawTiles(const DGraphicsPtr& graphics, GUIRect area) {
  const GUIPoint tile = getSize();
  // An empty tile would never move the loops below forward, so it ends the call here.
  if (tile.x <= 0 || tile.y <= 0) return 0;
  int32_t lastNext = 0;
  // An area 50 wide with tiles of 20 gets columns at offsets 0, 20 and 40; the last overhangs by
  // 10, which the clip set in fillRect removes. Every tile uses the same frame because draw does
  // not store the next one.
  for (int32_t tileY = area.y; tileY < area.y + area.height; tileY += tile.y) {
    for (int32_t tileX = area.x; tileX < area.x + area.width; tileX += tile.x) {
      lastNext = draw(graphics, tileX, tileY, 0, 0);
    }
  }
  return lastNext;
}

void GUIAnimation::advanceAfterTiling(int32_t lastNext) {
  // The same rule as in drawAndAdvance: a zero keeps a non-looping drawable on its current frame
  // and sends a looping one back to the start.
  if (lastNext != 0) {
    frame_ = lastNext;
  } else if (loop_ != 0) {
    frame_ = 0;
  }
}

}  // namespace gamelib
