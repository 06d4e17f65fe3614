/*
 * Builds the GUI surroundings of a game in the constructor and takes them down in the destructor.
 * Nearly all of it lives in static members of the library classes, so two live instances would
 * overwrite each other. The constructor goes from the archive to the search folders, then to
 * fonts, strings and image sets, and ends with the engine and the main menu.
 */
#include "sunnybeads/support/GuiGameData.h"

#include <optional>
#include <string>

#include "GUIEngine.h"
#include "GUIModalScreen.h"
#include "GameLib.h"
#include "ImageFont.h"
#include "ImageManager.h"
#include "ResourceLookup.h"
#include "ScreenCanvas.h"
#include "StringManager.h"
#include "win/io/D7zipInputStream.h"
#include "win/lang/DString.h"
#include "wince/WinCE.h"

namespace sunnybeads::test {

namespace {

using gamelib::StringManager;
using zan::lang::DString;

constexpr int32_t kScreenWidth = 240;
constexpr int32_t kScreenHeight = 320;

gamelib::ImageManagerPtr loadedSet(const char* name) {
  gamelib::ImageManagerPtr set = new gamelib::ImageManager();
  set->load(DString::fromAscii(name));
  return set;
}

}  // namespace

GuiGameData::GuiGameData(Game& game) {
  // Drops whatever engine an earlier test left behind before anything new is built.
  gamelib::GUIEngine::shutdown();
  // The archive is found beside the program; a fixture's own program folder comes back after.
  const std::optional<std::string> fixturePath = wince::testing::modulePath();
  // The path is changed just for the opening call. The saved optional goes back even when it holds
  // no path.
  wince::testing::setModulePath(SUNNYBEADS_BINARY_DIR "/sunnybeads");
  zan::io::D7zipInputStream::openArchive(DString::fromAscii("game.dat"));
  wince::testing::setModulePath(fixturePath);

  gamelib::StringManagerPtr resolution = new StringManager();
  resolution->load(DString::fromAscii("/240x320.dat"), StringManager::kByteLines);
  // The folders are read from the PATH string, so the resolution file has to be loaded before
  // this.
  gamelib::ResourceLookup::searchPaths =
      gamelib::GameLib::foldersOf(resolution->getString(DString::fromAscii("PATH")));
  gamelib::ScreenCanvas::screenWidth = kScreenWidth;
  gamelib::ScreenCanvas::screenHeight = kScreenHeight;
  gamelib::ImageFont::loadAll(nullptr, new DString(u""));
  gamelib::GameLib::stringManager = new StringManager();
  gamelib::GameLib::stringManager->load(DString::fromAscii("/res_en.dat"),
                                        StringManager::kStringRecords);
  game.menuImages = loadedSet("img/Menu");
  game.gameImages = loadedSet("img/Game");

  game.initGui(0);
  gamelib::GUIEngine::getInstance()->closeScreens();
  gamelib::GUIEngine::getInstance()->pushScreen(game.createMainMenu(false));
}

GuiGameData::~GuiGameData() {
  // The engine goes first, while the strings, fonts and archive are still in place.
  gamelib::GUIEngine::shutdown();
  gamelib::GameLib::stringManager = nullptr;
  gamelib::ImageFont::releaseAll();
  gamelib::ResourceLookup::searchPaths = nullptr;
  gamelib::ScreenCanvas::screenWidth = gamelib::ScreenCanvas::screenHeight = 0;
  zan::io::D7zipInputStream::closeArchive();
}

}  // namespace sunnybeads::test
