// The built-in action types that GUIEngine::performAction runs. Values without an entry here
// (0, the unused numbers, 35 and above, the game's own ids from kFirstGameId) have no built-in
// behaviour; their callback and sound still run.
#pragma once

#include <cstdint>

namespace gamelib {

struct GUIActionType {
  static constexpr int32_t kNone = 0;
  static constexpr int32_t kSendEvent = 1;
  static constexpr int32_t kBroadcastToTop = 2;
  static constexpr int32_t kPushScreen = 3;
  static constexpr int32_t kPopScreen = 4;
  static constexpr int32_t kShowChild = 5;
  static constexpr int32_t kCloseWidget = 6;
  static constexpr int32_t kBringChildToFront = 7;
  static constexpr int32_t kFocusNext = 8;
  static constexpr int32_t kFocusPrevious = 9;
  static constexpr int32_t kFocusOutermost = 10;
  static constexpr int32_t kSetState = 14;
  static constexpr int32_t kClearState = 15;
  static constexpr int32_t kScrollUp = 16;
  static constexpr int32_t kScrollDown = 17;
  static constexpr int32_t kScrollLeft = 18;
  static constexpr int32_t kScrollRight = 19;
  static constexpr int32_t kScrollToTop = 20;
  static constexpr int32_t kScrollToBottom = 21;
  static constexpr int32_t kScrollToLeft = 22;
  static constexpr int32_t kScrollToRight = 23;
  static constexpr int32_t kPlaceThumb = 24;
  static constexpr int32_t kTrackPress = 26;
  static constexpr int32_t kDragThumb = 28;
  static constexpr int32_t kSetSoundVolume = 30;
  static constexpr int32_t kSetMusicVolume = 31;
  static constexpr int32_t kTypeKey = 32;
  static constexpr int32_t kOpenLink = 33;
  static constexpr int32_t kExit = 34;

  static constexpr int32_t kFirstGameId = 0x10000;
};

}  // namespace gamelib
