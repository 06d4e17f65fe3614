// The part ids of a widget skin. Ids from kFirstCustom on are free for subclasses.
#pragma once

#include <cstdint>

namespace gamelib {

struct SkinPart {
  static constexpr int32_t kTopLeftCorner = 0;
  static constexpr int32_t kTopRightCorner = 1;
  static constexpr int32_t kBottomLeftCorner = 2;
  static constexpr int32_t kBottomRightCorner = 3;
  static constexpr int32_t kTopEdge = 4;
  static constexpr int32_t kBottomEdge = 5;
  static constexpr int32_t kLeftEdge = 6;
  static constexpr int32_t kRightEdge = 7;
  static constexpr int32_t kClientBackground = 8;
  static constexpr int32_t kBackground = 9;
  // The slider's fill.
  static constexpr int32_t kSliderFill = 256;
};

}  // namespace gamelib
