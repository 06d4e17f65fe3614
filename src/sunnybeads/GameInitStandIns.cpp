// Least bodies of what the game's start-up and screen modes call in parts that are still to
// come: the GUI set-up and the start of a game from the menus. Each does what the rest of the
// start-up relies on and nothing more; the parts replace these as they land.
#include "GUIEngine.h"
#include "Game.h"
#include "GameLib.h"
#include "ImageFont.h"
#include "ImageFontArray.h"

namespace sunnybeads {

bool Game::startsFirstLevelWithoutMenus = true;

void Game::initGui(int32_t languageIndex) {
  // The engine's services and names; the first screen comes with the menus.
  gamelib::GUIEnginePtr engine = gamelib::GUIEngine::getInstance();
  engine->setStringManager(gamelib::GameLib::stringManager);
  gamelib::ImageFontArrayPtr fonts = gamelib::ImageFont::registry();
  const bool haveFonts = !fonts.isNull() && fonts->length() == gamelib::ImageFont::kRegistrySize;
  if (haveFonts) engine->setDefaultFont(fonts->get(gamelib::ImageFont::kMenuFont));
  engine->setSoundManager(soundManager);
  engine->textRevision = languageIndex;
  engine->setObject(new zan::lang::DString(u"%LOGO%"), loadGameImage(u"logo"));
  if (!haveFonts) return;
  engine->setObject(new zan::lang::DString(u"%FONT_MENU%"),
                    fonts->get(gamelib::ImageFont::kMenuFont));
  engine->setObject(new zan::lang::DString(u"%FONT_MENU_RED%"),
                    fonts->get(gamelib::ImageFont::kMenuRedFont));
  engine->setObject(new zan::lang::DString(u"%FONT_SCORE%"),
                    fonts->get(gamelib::ImageFont::kScoreFont));
}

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
