// The anchor word of a widget: which point of the parent's area a widget's position is measured
// from, and which point of the widget that position places. Bits 0-1 are horizontal, bits 2-3
// vertical. (Graphics and bitmap-font drawing use a different anchor convention.)
#pragma once

#include <cstdint>

namespace gamelib {

struct WidgetAnchor {
  static constexpr int32_t kHorizontalMask = 3;
  static constexpr int32_t kLeft = 0;
  static constexpr int32_t kRight = 1;
  static constexpr int32_t kHCenter = 2;
  static constexpr int32_t kVerticalMask = 12;
  static constexpr int32_t kTop = 0;
  static constexpr int32_t kBottom = 4;
  static constexpr int32_t kVCenter = 8;

  static constexpr int32_t kTopLeft = kLeft | kTop;
  static constexpr int32_t kTopCenter = kHCenter | kTop;
  static constexpr int32_t kBottomLeft = kLeft | kBottom;
  static constexpr int32_t kBottomRight = kRight | kBottom;
  static constexpr int32_t kBottomCenter = kHCenter | kBottom;
  static constexpr int32_t kRightVCenter = kRight | kVCenter;
  static constexpr int32_t kCenter = kHCenter | kVCenter;
};

}  // namespace gamelib
