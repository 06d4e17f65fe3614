// What the game's GUI screens need to be built, from the built game.dat, for tests of play that
// push and pop real screens (the level intro, the in-game menu): the archive, the 240x320 search
// folders, the bitmap fonts, the English string table, the "img/Menu" and "img/Game" sets and
// the engine's services. The GUI stack holds the main menu, as when a game starts from it. The
// program path a fixture has set is kept; everything is put back, and the engine shut down, at
// the end.
#pragma once

#include "Game.h"

namespace sunnybeads::test {

class GuiGameData {
 public:
  explicit GuiGameData(Game& game);
  ~GuiGameData();
  GuiGameData(const GuiGameData&) = delete;
  GuiGameData& operator=(const GuiGameData&) = delete;
};

}  // namespace sunnybeads::test
