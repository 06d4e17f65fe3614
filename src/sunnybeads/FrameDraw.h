// One draw of the board frame: which frame image goes where, with which anchor, inside which
// clip (or the whole screen).
#pragma once

#include <cstdint>

namespace sunnybeads {

struct FrameDraw {
  enum Image : int32_t {
    kBorder = 0,          // the horizontal strip
    kBorderVertical = 1,  // the strip turned upright
    kCornerTopLeft = 2,
    kCornerTopRight = 3,
    kCornerBottomRight = 4,
    kCornerBottomLeft = 5,
  };
  // Graphics anchors: left 4, right 8, top 16, bottom 32.
  static constexpr int32_t kAnchorNone = 0;
  static constexpr int32_t kAnchorTopLeft = 16 | 4;
  static constexpr int32_t kAnchorTopRight = 16 | 8;
  static constexpr int32_t kAnchorBottomLeft = 32 | 4;
  static constexpr int32_t kAnchorBottomRight = 32 | 8;

  bool operator==(const FrameDraw&) const = default;

  int32_t image = kBorder;
  int32_t x = 0;
  int32_t y = 0;
  int32_t anchor = kAnchorNone;
  bool clipped = false;  // false: clipped to the whole screen
  int32_t clipX = 0;
  int32_t clipY = 0;
  int32_t clipWidth = 0;
  int32_t clipHeight = 0;
};

}  // namespace sunnybeads
