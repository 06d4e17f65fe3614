// What the game asks of the parts around the rules: sounds and the GUI screens. The game's
// members that do these tell an installed observer as well, so a run without a window or sound
// output (a test, a replay check) can follow them. Every notification is optional.
#pragma once

#include <cstdint>

namespace sunnybeads {

class GamePlayObserver {
 public:
  virtual ~GamePlayObserver() = default;

  virtual void soundPlayed(int32_t /*id*/, bool /*looped*/, int32_t /*pan*/) {}
  virtual void soundStopped(int32_t /*id*/) {}
  virtual void allSoundsStopped() {}
  virtual void moveSoundPanned(int32_t /*pan*/) {}
  virtual void screenPushed() {}
  virtual void screenPopped() {}
  virtual void inGameMenuBuilt() {}
  virtual void levelIntroBuilt() {}
};

}  // namespace sunnybeads
