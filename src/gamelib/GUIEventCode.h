// The codes of the events that GUIWidget::handleEvent receives. Soft keys, fire and the four
// directions are acted on only by a focused widget; every other code by any widget.
#pragma once

#include <cstdint>

namespace gamelib {

struct GUIEventCode {
  static constexpr int32_t kSoftKey1 = 1;
  static constexpr int32_t kFire = 2;
  static constexpr int32_t kSoftKey2 = 3;
  // Data: x, y of the pointer relative to the widget's top-left corner on the screen.
  static constexpr int32_t kPointerPressed = 4;
  // Every frame while captured, the press frame included (after kPointerPressed).
  static constexpr int32_t kPointerHeld = 5;
  static constexpr int32_t kClosed = 6;
  static constexpr int32_t kShown = 7;
  static constexpr int32_t kUp = 8;
  static constexpr int32_t kDown = 9;
  static constexpr int32_t kLeft = 10;
  static constexpr int32_t kRight = 11;
  static constexpr int32_t kScrolled = 12;
  static constexpr int32_t kPageUp = 13;
  static constexpr int32_t kPageDown = 14;
  // Data: previous x, y and current x, y relative to the client area's corner on the screen.
  static constexpr int32_t kDragged = 17;
  // Data: the key code.
  static constexpr int32_t kKeyTyped = 18;
  static constexpr int32_t kBoundsChanged = 19;
  static constexpr int32_t kFirstStateSet = 20;
  static constexpr int32_t kFirstStateCleared = 52;
  // Data: the new value.
  static constexpr int32_t kValueChanged = 256;

  static constexpr int32_t kPointBytes = 8;
  static constexpr int32_t kDragBytes = 16;
  static constexpr int32_t kIntBytes = 4;

  // The event of state bit b (0-31) going to 1, or to 0.
  static constexpr int32_t stateSet(int32_t bit) { return kFirstStateSet + bit; }
  static constexpr int32_t stateCleared(int32_t bit) { return kFirstStateCleared + bit; }

  // The events of the state bits of WidgetState.
  static constexpr int32_t kVisibleSet = 20;
  static constexpr int32_t kEnabledSet = 21;
  static constexpr int32_t kFocusedSet = 22;
  static constexpr int32_t kPulseSet = 23;
  static constexpr int32_t kDraggingSet = 24;
  static constexpr int32_t kPressedSet = 25;
  static constexpr int32_t kVisibleCleared = 52;
  static constexpr int32_t kEnabledCleared = 53;
  static constexpr int32_t kFocusedCleared = 54;
  static constexpr int32_t kPulseCleared = 55;
  static constexpr int32_t kDraggingCleared = 56;
  static constexpr int32_t kPressedCleared = 57;
};

}  // namespace gamelib
