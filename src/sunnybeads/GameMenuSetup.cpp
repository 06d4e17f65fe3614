// The game's side of the GUI engine: the shared services, the language in use as the text
// revision, the names that the string tables' mark-up refers to, and the first screen.
#include "GUIEngine.h"
#include "GUIModalScreen.h"
#include "Game.h"
#include "GameActionId.h"
#include "GameLib.h"
#include "GameMenuBlocks.h"
#include "ImageFont.h"
#include "ImageFontArray.h"

namespace sunnybeads {

using gamelib::GUIEngine;
using gamelib::GUIEnginePtr;
using gamelib::ImageFont;
using namespace menu;

void Game::initGui(int32_t languageIndex) {
  GUIEnginePtr engine = GUIEngine::getInstance();
  engine->setStringManager(gamelib::GameLib::stringManager);
  engine->setDefaultFont(registryFont(FontIndex::kMenu));
  engine->setSoundManager(soundManager);
  engine->textRevision = languageIndex;

  // A missing logo registers nothing: a text naming it shows the name instead.
  engine->setObject(key(u"%LOGO%"), loadImageOrNull(u"logo"));
  engine->setObject(key(u"%FONT_MENU%"), registryFont(FontIndex::kMenu));
  engine->setObject(key(u"%FONT_MENU_RED%"), registryFont(FontIndex::kMenuRed));
  engine->setObject(key(u"%FONT_SCORE%"), registryFont(FontIndex::kScore));

  if (languageNotChosen != 0) {
    engine->pushScreen(createStartScreen());
    return;
  }
  // The sound question comes at every start: whether sound is on is not stored.
  gamelib::GUIModalScreenPtr mainMenu = createMainMenu(false);
  engine->pushScreen(createQuestionBox(key(u"ENABLE_SOUND"), GameActionId::kSoundOn,
                                       GameActionId::kSoundOff, mainMenu, mainMenu));
}

}  // namespace sunnybeads
