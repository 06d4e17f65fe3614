/*
 * Does the GUI's rectangle arithmetic on plain values, with no shared state. Anchoring goes
 * through one shift that is either added or subtracted, so the two moves undo each other exactly.
 * Cutting and joining work on edges and turn them back into sizes at the end. The yes-or-no checks
 * count shared edges as inside, so two rectangles can intersect while their cut is empty.
 */
#include "GUIRect.h"

#include <algorithm>

#include "WidgetAnchor.h"

namespace gamelib {

namespace {

// The offset that the anchor word asks for along one axis: the whole extent or half of it.
int32_t anchorOffset(int32_t extent, int32_t anchorBits, int32_t whole, int32_t half) {
  if (anchorBits == whole) return extent;
  // Rounds down: an extent of 5 shifts by 2.
  if (anchorBits == half) return extent >> 1;
  return 0;
}

GUIPoint anchorShift(GUIPoint size, int32_t anchor) {
  return {anchorOffset(size.x, anchor & WidgetAnchor::kHorizontalMask, WidgetAnchor::kRight,
                       WidgetAnchor::kHCenter),
          anchorOffset(size.y, anchor & WidgetAnchor::kVerticalMask, WidgetAnchor::kBottom,
                       WidgetAnchor::kVCenter)};
}

}  // namespace

GUIPoint applyAnchor(GUIPoint point, GUIPoint size, int32_t anchor) {
  const GUIPoint shift = anchorShift(size, anchor);
  return {point.x + shift.x, point.y + shift.y};
}

GUIPoint removeAnchor(GUIPoint point, GUIPoint size, int32_t anchor) {
  const GUIPoint shift = anchorShift(size, anchor);
  return {point.x - shift.x, point.y - shift.y};
}

GUIRect intersectRect(GUIRect a, GUIRect b) {
  const int32_t left = std::max(a.x, b.x);
  const int32_t top = std::max(a.y, b.y);
  const int32_t right = std::min(a.x + a.width, b.x + b.width);
  const int32_t bottom = std::min(a.y + a.height, b.y + b.height);
  GUIRect cut{left, top, right - left, bottom - top};
  // {0, 0, 10, 10} cut to {20, 5, 10, 10} has width -10 and height 5 here, and comes out as {20,
  // 5, 0, 0}.
  if (cut.width <= 0 || cut.height <= 0) {
    cut.width = 0;
    cut.height = 0;
  }
  return cut;
}

GUIRect unionRect(GUIRect a, GUIRect b) {
  // Only b is tested: an empty a still counts with its corner, so {0, 0, 0, 0} joined with {10,
  // 10, 5, 5} gives {0, 0, 15, 15}.
  if (b.width <= 0 || b.height <= 0) return a;
  const int32_t left = std::min(a.x, b.x);
  const int32_t top = std::min(a.y, b.y);
  const int32_t right = std::max(a.x + a.width, b.x + b.width);
  const int32_t bottom = std::max(a.y + a.height, b.y + b.height);
  return {left, top, right - left, bottom - top};
}

bool rectContainsPoint(GUIRect r, GUIPoint p) {
  // With x = 0 and width 10 this accepts 0 to 10, eleven values, so neighbours share their common
  // edge.
  return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

bool rectContainsRect(GUIRect a, GUIRect b) {
  return b.x >= a.x && b.y >= a.y && b.x + b.width <= a.x + a.width &&
         b.y + b.height <= a.y + a.height;
}

bool rectsIntersect(GUIRect a, GUIRect b) {
  return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height &&
         b.y <= a.y + a.height;
}

}  // namespace gamelib
