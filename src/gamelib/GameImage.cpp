/*
 * Maps a frame's rectangle into a transformed copy of its set's atlas and hands drawing back to
 * that set, reaching it through owner(), which refuses a frame whose set is gone.
 */
#include "GameImage.h"

#include <utility>

#include "ImageManager.h"
#include "win/microedition/lcdui/DGraphics.h"
#include "win/microedition/lcdui/DImage.h"

using zan::microedition::lcdui::DGraphicsPtr;
using zan::microedition::lcdui::DImage;

namespace gamelib {

// The rectangle is rewritten in place from its current values, so it must still be in
// untransformed atlas coordinates when this is called.
void GameImage::setTransform(int32_t transform) {
  transform_ = transform;
  switch (transform) {
    case DImage::kTransformMirror:
      x_ = owner().getAtlasWidth() - width_ - x_;
      break;
    case DImage::kTransformRotate180:
      x_ = owner().getAtlasWidth() - width_ - x_;
      y_ = owner().getAtlasHeight() - height_ - y_;
      break;
    case DImage::kTransformRotate90: {
      const int32_t atlasHeight = owner().getAtlasHeight();
      // The swap comes first because the next steps need the new size: in an atlas 100 high, a
      // 30x40 frame at (10, 20) becomes 40x30 at (40, 10).
      std::swap(width_, height_);
      const int32_t oldX = x_;
      x_ = atlasHeight - width_ - y_;
      y_ = oldX;
      break;
    }
    case DImage::kTransformRotate270: {
      const int32_t atlasWidth = owner().getAtlasWidth();
      std::swap(width_, height_);
      const int32_t oldX = x_;
      x_ = y_;
      y_ = atlasWidth - height_ - oldX;
      break;
    }
    default:
      break;
  }
}

void GameImage::draw(DGraphicsPtr graphics, int32_t x, int32_t y) {
  owner().drawImage(std::move(graphics), this, x, y, 0, DImage::kTransformNone, 0);
}

ImageManager& GameImage::owner() const {
  if (owner_ == nullptr) {
    zan::lang::throwNullPointerException(nullptr, "ImageManager", "GameImage.h", __LINE__);
  }
  return *owner_;
}

}  // namespace gamelib
