// Rectangles and points of the GUI (signed 32-bit values) and the rectangle operations that the
// widget code shares.
#pragma once

#include <cstdint>

namespace gamelib {

struct GUIPoint {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const GUIPoint&) const = default;
};

struct GUIRect {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  bool operator==(const GUIRect&) const = default;
  GUIPoint position() const { return {x, y}; }
  GUIPoint size() const { return {width, height}; }
};

// Moves the point by the size (given as a point) as the WidgetAnchor word says: the whole width
// for "right", half of it for "centre", likewise the height for "bottom" and "vertical centre".
GUIPoint applyAnchor(GUIPoint point, GUIPoint size, int32_t anchor);
// The inverse move.
GUIPoint removeAnchor(GUIPoint point, GUIPoint size, int32_t anchor);
// a cut to b on each side; an empty result keeps x and y as cut and has width and height 0.
GUIRect intersectRect(GUIRect a, GUIRect b);
// a grown to cover b; a when b has no positive size.
GUIRect unionRect(GUIRect a, GUIRect b);
// All four edges count as inside, (x + width, y + height) included.
bool rectContainsPoint(GUIRect r, GUIPoint p);
// b inside a, edges included.
bool rectContainsRect(GUIRect a, GUIRect b);
// They overlap or touch.
bool rectsIntersect(GUIRect a, GUIRect b);

}  // namespace gamelib
