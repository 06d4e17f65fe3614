// The base of everything the display can show: its size and whether the display shows it now.
// Only the display changes the shown flag (DDisplay::setCurrent); the canvas sets the size.
#pragma once

#include <cstdint>

#include "win/lang/DObject.h"
#include "win/microedition/lcdui/DDisplayable.ptr"

namespace zan::microedition::lcdui {

class DDisplay;

class DDisplayable : public zan::lang::DObject {
 public:
  const char* getClassName() const override { return "DDisplayable"; }
  virtual void sizeChanged(int32_t width, int32_t height);

  int32_t getWidth() const { return width_; }
  int32_t getHeight() const { return height_; }
  // True exactly while this displayable is the display's current one.
  bool isShown() const { return shown_ != 0; }

 protected:
  DDisplayable() = default;

  void setSize(int32_t width, int32_t height) {
    width_ = width;
    height_ = height;
  }

 private:
  friend class DDisplay;

  uint8_t shown_ = 0;
  int32_t height_ = 0;
  int32_t width_ = 0;
};

}  // namespace zan::microedition::lcdui
