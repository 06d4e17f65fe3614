// The more-games screen as the main menu needs it until the screen itself is built.
#include "GUIActionType.h"
#include "GUIEventCode.h"
#include "GUIModalScreen.h"
#include "Game.h"
#include "GameMenuParts.h"

namespace sunnybeads {

// The menu frame with "OK" and "BACK", which closes it.
gamelib::GUIModalScreenPtr Game::createMoreGamesScreen() {
  gamelib::GUIModalScreenPtr screen =
      createModalScreen(menu::key(u"OK"), menu::key(u"BACK"), nullptr);
  screen->chainAction(gamelib::GUIEventCode::kSoftKey2, gamelib::GUIActionType::kPopScreen, 0,
                      nullptr, nullptr);
  return screen;
}

}  // namespace sunnybeads
