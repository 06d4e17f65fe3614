// The action types reserved for the game: widgets bind them like any built-in GUI action type,
// and the game acts on them when it takes the queued clones, before the GUI engine runs the
// clone's callback and sound. The ranges are half-open and do not overlap.
#pragma once

#include <cstdint>

namespace sunnybeads {

struct GameActionId {
  // Language i of the start screen, i below kLanguageRange.
  static constexpr int32_t kLanguage = 0x10002;
  static constexpr int32_t kLanguageRange = 100;
  // Level i of the arcade and of the progress level choice, i below kLevelRange.
  static constexpr int32_t kArcadeLevel = 0x10067;
  static constexpr int32_t kProgressLevel = 0x1025C;
  static constexpr int32_t kLevelRange = 500;

  static constexpr int32_t kOpenLink = 0x10451;
  static constexpr int32_t kSoundOn = 0x10452;
  static constexpr int32_t kSoundOff = 0x10453;
  static constexpr int32_t kLanguagePrevious = 0x10454;
  static constexpr int32_t kLanguageNext = 0x10455;
  static constexpr int32_t kSettingsShown = 0x10456;
  static constexpr int32_t kSoundToggle = 0x10457;
  static constexpr int32_t kSettingsClosed = 0x10458;
  static constexpr int32_t kControls = 0x10459;
  static constexpr int32_t kProgressGame = 0x1045D;
  static constexpr int32_t kAbandonGame = 0x1045E;
  static constexpr int32_t kMainMenuShown = 0x1045F;
  static constexpr int32_t kContinue = 0x10460;
  static constexpr int32_t kRestartLevel = 0x10461;
  static constexpr int32_t kContinueSaved = 0x10462;
  static constexpr int32_t kNewGame = 0x10463;
  static constexpr int32_t kStartLevel = 0x10464;
  static constexpr int32_t kProgressHiscores = 0x10465;
  static constexpr int32_t kArcadeHiscores = 0x10466;
  static constexpr int32_t kLevelScreenShown = 0x10467;
};

}  // namespace sunnybeads
