// One frame rectangle of an image set's atlas. Frames are never cut out: drawing one clips the
// graphics to the rectangle's place on the screen and blits the whole atlas offset under it.
#pragma once

#include <cstdint>

#include "GameImage.ptr"
#include "ImageManager.ptr"
#include "win/lang/DObject.h"
#include "win/microedition/lcdui/DGraphics.ptr"

namespace gamelib {

class GameImage : public zan::lang::DObject {
 public:
  // The owner is the set whose atlas holds the frame; it is a back-reference that the set clears
  // when it lets its frames go, so a frame that outlives its set raises NullPointerException
  // when used instead of reaching a freed set.
  GameImage(ImageManager* owner, int32_t x, int32_t y, int32_t width, int32_t height)
      : owner_(owner), x_(x), y_(y), width_(width), height_(height) {}
  const char* getClassName() const override { return "GameImage"; }

  // Stores the transform and, for 2, 3, 5 and 6, rewrites the rectangle into the coordinates of
  // the owner's atlas copy for that transform.
  virtual void setTransform(int32_t transform);
  // Draws the frame with its top-left corner at (x, y), untransformed, through the owner.
  void draw(zan::microedition::lcdui::DGraphicsPtr graphics, int32_t x, int32_t y);

  int32_t getX() const { return x_; }
  int32_t getY() const { return y_; }
  int32_t getWidth() const { return width_; }
  int32_t getHeight() const { return height_; }
  int32_t getTransform() const { return transform_; }
  // Raises NullPointerException once the set has let the frame go.
  ImageManager& owner() const;

 private:
  friend class ImageManager;

  ImageManager* owner_;
  int32_t x_;
  int32_t y_;
  int32_t width_;
  int32_t height_;
  int32_t transform_ = 0;
};

}  // namespace gamelib
