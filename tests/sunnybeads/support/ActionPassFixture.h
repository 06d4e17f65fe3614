// The game's action pass in a test: the built game data (and a damaged string table beside it), the
// application object as host (record stores, "/langid", the link's end), a clean GUI engine on a
// 240x320 screen, small levels through the resource seam, and a game with two languages.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GUIAction.h"
#include "GUIEngine.h"
#include "GUIMessageBox.h"
#include "GUIModalScreen.h"
#include "GUIText.h"
#include "GUIWidget.h"
#include "Game.h"
#include "GameLib.h"
#include "ImageFont.h"
#include "ImageManager.h"
#include "ResourceLookup.h"
#include "ScreenCanvas.h"
#include "SoundManager.h"
#include "StringManager.h"
#include "common/util/DRandom.h"
#include "gamelib/support/MarkupFixtures.h"
#include "lumakit/support/ArchiveFixture.h"
#include "sunnybeads/support/LevelBytes.h"
#include "win/io/D7zipInputStream.h"
#include "win/io/DByteArrayOutputStream.h"
#include "win/io/DDataOutputStream.h"
#include "win/microedition/midlet/DMIDlet.h"
#include "wince/WinCE.h"

namespace sunnybeads::test {

// A string-record table of the lines.
inline archive_test::Bytes stringRecords(const std::vector<std::u16string>& lines) {
  zan::io::DByteArrayOutputStreamPtr sink = new zan::io::DByteArrayOutputStream();
  zan::io::DDataOutputStreamPtr out = new zan::io::DDataOutputStream(sink);
  for (const std::u16string& line : lines) out->writeUTF(new zan::lang::DString(line));
  zan::lang::DbyteArrayPtr bytes = sink->toByteArray();
  return archive_test::Bytes(reinterpret_cast<const char*>(bytes->data()),
                             static_cast<size_t>(bytes->length()));
}

class ActionPassFixture : public archive_test::ArchiveFixture {
 protected:
  static constexpr int32_t kLevelCount = 6;

  void SetUp() override {
    ArchiveFixture::SetUp();
    // The real game data, and beside it a damaged table that the archive does not hold.
    std::filesystem::copy_file(SUNNYBEADS_BINARY_DIR "/game.dat", program / "game.dat");
    putLoose("res_xx.dat", std::string("\x00\x02\xFF\xFF", 4));
    zan::io::D7zipInputStream::openArchive(archive_test::ascii("game.dat"));
    gamelib::StringManagerPtr resolution = new gamelib::StringManager();
    resolution->load(archive_test::ascii("/240x320.dat"), gamelib::StringManager::kByteLines);
    gamelib::ResourceLookup::searchPaths =
        gamelib::GameLib::foldersOf(resolution->getString(archive_test::ascii("PATH")));
    gamelib::ImageFont::loadAll(nullptr, new zan::lang::DString(u""));
    application = gamelib::GameLib::createInstance();
    zan::microedition::midlet::DMIDlet::setHostApplication(application);
    gamelib::GameLib::stringManager = new gamelib::StringManager();
    gamelib::GameLib::stringManager->load(archive_test::ascii("/res_en.dat"),
                                          gamelib::StringManager::kStringRecords);
    engine = gamelib::GUIEngine::getInstance();
    engine->setStringManager(gamelib::GameLib::stringManager);
    engine->setDefaultFont(markup_test::smallFont());
    gamelib::ScreenCanvas::screenWidth = 240;
    gamelib::ScreenCanvas::screenHeight = 320;
    gamelib::ScreenCanvas::resetInput();
    std::map<std::string, std::vector<uint8_t>> levels;
    for (int i = 0; i < kLevelCount; ++i) levels[std::to_string(i) + ".bin"] = levelBytes({});
    serveLevels(levels);
    game = new Game();
    game->random = new zan::util::DRandom(7);
    game->cellSize = 20;
    game->levelCount = kLevelCount;
    game->languageNames = names({u"English", u"Deutsch", u"Broken"});
    game->languageCodes = names({u"en", u"de", u"xx"});
    game->soundManager = new gamelib::SoundManager();
    game->menuImages = new gamelib::ImageManager();
    game->menuImages->load(archive_test::ascii("img/Menu"));
    game->gameImages = new gamelib::ImageManager();
    game->gameImages->load(archive_test::ascii("img/Game"));
    wince::setUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }

  void TearDown() override {
    wince::setUrlOpener({});
    gamelib::GUIEngine::shutdown();
    engine = nullptr;
    game = nullptr;
    stopServingLevels();
    gamelib::GameLib::stringManager = nullptr;
    gamelib::ImageFont::releaseAll();
    gamelib::ResourceLookup::searchPaths = nullptr;
    zan::microedition::midlet::DMIDlet::setHostApplication(nullptr);
    zan::microedition::midlet::DMIDlet::current.release();
    gamelib::GameLib::instance.release();
    application.release();
    ArchiveFixture::TearDown();
  }

  static zan::lang::DStringArrayPtr names(const std::vector<std::u16string>& list) {
    zan::lang::DStringArrayPtr array =
        new zan::lang::DStringArray(static_cast<int32_t>(list.size()));
    for (size_t i = 0; i < list.size(); ++i) {
      array->set(static_cast<int32_t>(i), new zan::lang::DString(list[i]));
    }
    return array;
  }

  // Queues one action of the type and runs the pass.
  void fire(int32_t type, gamelib::GUIWidgetPtr target = nullptr,
            zan::lang::DObjectPtr object = nullptr) {
    gamelib::GUIActionPtr action = new gamelib::GUIAction(type, 0, object, nullptr);
    if (target) action->setTarget(target);
    engine->postAction(action);
    game->processActions();
  }

  // The widget's chain for the event fired, then the pass.
  void trigger(const gamelib::GUIWidgetPtr& widget, int32_t code) {
    gamelib::GUIActionPtr chain = widget->getAction(code);
    ASSERT_TRUE(chain) << "no action on event " << code;
    chain->fire(widget, code, nullptr, 0);
    game->processActions();
  }

  static std::u16string textOf(const zan::lang::DStringPtr& s) {
    return s ? std::u16string(s->view()) : u"<null>";
  }
  // Whether the widget or one below it shows the text key.
  static bool showsKey(const gamelib::GUIWidgetPtr& widget, std::u16string_view key) {
    if (gamelib::GUITextPtr text = widget->getText()) {
      if (text->getKey() && text->getKey()->view() == key) return true;
    }
    for (int32_t layer = 0; layer < 3; ++layer) {
      zan::util::DVectorPtr children = widget->childrenOf(layer);
      for (int32_t i = 0; i < children->size(); ++i) {
        if (showsKey(zan::lang::staticCast<gamelib::GUIWidget>(children->elementAt(i)), key)) {
          return true;
        }
      }
    }
    return false;
  }
  // Whether the top screen shows the text key.
  bool topShows(std::u16string_view key) const {
    gamelib::GUIWidgetPtr top = engine->topScreen();
    return top && showsKey(top, key);
  }
  // A word of the table in use that differs between the languages.
  std::u16string word() const {
    return textOf(gamelib::GameLib::stringManager->getString(new zan::lang::DString(u"YES")));
  }
  std::u16string stringOf(const char16_t* key) const {
    return textOf(gamelib::GameLib::stringManager->getString(new zan::lang::DString(key)));
  }

  gamelib::GameLibPtr application;
  gamelib::GUIEnginePtr engine;
  GamePtr game;
  std::vector<std::string> opened;
};

}  // namespace sunnybeads::test
