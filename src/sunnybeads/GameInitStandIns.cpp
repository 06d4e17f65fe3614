// Least bodies of what the game's start-up and screen modes call in parts that are still to
// come: the start of a game from the menus. Each does what the rest of the start-up relies on
// and nothing more; the parts replace these as they land.
#include "Game.h"

namespace sunnybeads {

bool Game::startsFirstLevelWithoutMenus = true;

void Game::startFirstLevelWithoutMenus() {
  if (levelCount <= 0) return;
  try {
    points = 0;
    level = 0;
    arcade = 0;
    startLevel(level);
  } catch (DExceptionBase* raw) {
    zan::lang::CaughtException caught(raw);
    if (!caught->isA(zan::lang::kException)) throw caught.release();
    return;  // no playable first level: the menus stay
  }
  // The level's start shows its intro screen over the menus; with no menus to dismiss it, the
  // intro goes at once and the game screen follows, as the intro's own dismissal would do.
  setState(GameState::kStartLevel);
  popGuiScreen();
  setScreen(ScreenMode::kGame);
}

}  // namespace sunnybeads
