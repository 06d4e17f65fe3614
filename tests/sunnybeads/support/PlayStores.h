// A fixture whose games really keep their saved game and settings: the record stores live in
// a fresh temporary registry, under a host application named as the game's.
#pragma once

#include "platform/wince/support/WinceFixture.h"

namespace sunnybeads::test {

class PlayStoresFixture : public wince_test::WinceFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Whether store "gsv" holds the saved game, and "cfg" the settings.
  static bool savedGameStored();
  static bool settingsStored();
};

}  // namespace sunnybeads::test
