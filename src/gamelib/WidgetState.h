// The bits of a widget's state word. Bits above kPressed are free for the game; every bit takes
// part in skin matching and in the state events (GUIEventCode::stateSet / stateCleared).
#pragma once

#include <cstdint>

namespace gamelib {

struct WidgetState {
  static constexpr uint32_t kVisible = 1;
  static constexpr uint32_t kEnabled = 2;
  static constexpr uint32_t kFocused = 4;
  // One-shot: cleared again right after it has been applied, so setting it yields the "pulse
  // set" event and then the "pulse cleared" event.
  static constexpr uint32_t kPulse = 8;
  static constexpr uint32_t kDragging = 16;
  static constexpr uint32_t kPressed = 32;

  static constexpr uint32_t kInitial = kVisible | kEnabled;
  static constexpr int32_t kBitCount = 32;
};

}  // namespace gamelib
