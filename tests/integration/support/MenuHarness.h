// The game's menus over the built game.dat, headless: one resolution's search folders, the four
// bitmap fonts, "img/Menu", the language list and one language's string table, a screen image
// that the GUI engine paints into, and helpers to walk widget trees, drive a GUI frame step,
// read the action queue and write a frame as PNG.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "GUIAction.h"
#include "GUIActionType.h"
#include "GUIEngine.h"
#include "GUIModalScreen.h"
#include "GUIWidget.h"
#include "Game.h"
#include "GameLib.h"
#include "ImageFont.h"
#include "ImageManager.h"
#include "InputState.h"
#include "ResourceLookup.h"
#include "ScreenCanvas.h"
#include "StringManager.h"
#include "WidgetState.h"
#include "displaykit/DisplayKit.h"
#include "win/io/D7zipInputStream.h"
#include "win/lang/DString.h"
#include "win/microedition/lcdui/DImage.h"
#include "wince/WinCE.h"

namespace menu_test {

using gamelib::GUIActionPtr;
using gamelib::GUIEngine;
using gamelib::GUIRect;
using gamelib::GUIWidget;
using gamelib::GUIWidgetPtr;
using zan::lang::DString;
using zan::lang::DStringPtr;

// One combination of screen size and language a menu test runs in. Both parts pick files by name:
// {480, 640, 1} loads "/480x640.dat" and "res_de.dat".
struct Setting {
  int32_t width, height;
  int32_t language;  // index into the language list: 0 English, 1 Deutsch
};

// Any index other than 0 answers "de", so a further language needs its own case here as well as
// entries in allSettings().
inline std::string languageCode(int32_t language) {
  return language == 0 ? "en" : "de";
}

// {240, 320, 1} gives "240x320_de". The parts are joined with an underscore because GoogleTest
// accepts only letters, digits and underscores in a parameter name.
inline std::string settingName(const Setting& s) {
  return std::to_string(s.width) + "x" + std::to_string(s.height) + "_" + languageCode(s.language);
}

// The list is built on the first call, so it can be used while other static objects are still
// being initialised.
inline const std::vector<Setting>& allSettings() {
  static const std::vector<Setting> settings = {
      {240, 320, 0}, {240, 320, 1}, {480, 640, 0}, {480, 640, 1}};
  return settings;
}

// Works on UTF-16 units: each one from 0x80 up becomes a single '?', so "für" reads "f?r" and a
// surrogate pair gives two marks. Null gives an empty string.
inline std::string narrow(const DStringPtr& s) {
  if (!s) return "";
  std::string out;
  for (char16_t c : s->view()) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

inline DStringPtr text(const std::string& ascii) {
  return DString::fromAscii(ascii);
}

// A queued clone, as a test compares it.
struct Queued {
  // The object is a plain pointer that keeps nothing alive: equality means the same object, not
  // equal contents.
  int32_t type, parameter;
  zan::lang::DObject* object;
  int32_t sound;
  bool operator==(const Queued&) const = default;
};

// GoogleTest prints a Queued through this operator when a comparison fails. The switch to hex
// sticks to the stream, hence the return to decimal before the parameter.
inline std::ostream& operator<<(std::ostream& out, const Queued& q) {
  return out << "{type 0x" << std::hex << q.type << std::dec << ", " << q.parameter << ", "
             << q.object << ", sound " << q.sound << "}";
}

// Most of what this sets up is static state of the engine and library classes, so only one harness
// may be alive at a time: a second would replace the first one's globals, and its destructor would
// clear them.
class MenuHarness {
 public:
  explicit MenuHarness(const Setting& s) : setting(s) {
    GUIEngine::shutdown();
    wince::testing::setModulePath(SUNNYBEADS_BINARY_DIR "/sunnybeads");
    zan::io::D7zipInputStream::openArchive(text("game.dat"));
    gamelib::StringManagerPtr resolution = new gamelib::StringManager();
    resolution->load(text("/" + std::to_string(s.width) + "x" + std::to_string(s.height) + ".dat"),
                     gamelib::StringManager::kByteLines);
    // The folders come from the resolution file's PATH entry, so that file has to be loaded first,
    // and the fonts and menu images after this.
    gamelib::ResourceLookup::searchPaths =
        gamelib::GameLib::foldersOf(resolution->getString(text("PATH")));
    gamelib::ScreenCanvas::screenWidth = s.width;
    gamelib::ScreenCanvas::screenHeight = s.height;
    screen = zan::microedition::lcdui::DImage::createImage(s.width, s.height);
    gamelib::ScreenCanvas::screenGraphics = screen->getGraphics();
    gamelib::InputState::clearFlags();
    gamelib::ImageFont::loadAll(nullptr, new DString(u""));

    // This table serves only to read the language names and codes below; the one in
    // GameLib::stringManager holds the chosen language's texts.
    gamelib::StringManagerPtr list = new gamelib::StringManager();
    list->load(text("lang.dat"), gamelib::StringManager::kStringRecords);
    gamelib::GameLib::stringManager = new gamelib::StringManager();
    gamelib::GameLib::stringManager->load(text("res_" + languageCode(s.language) + ".dat"),
                                          gamelib::StringManager::kStringRecords);

    game_ = new sunnybeads::Game();
    game_->languageNames = gamelib::StringManager::split(list->getString(text("LANG")), u';');
    game_->languageCodes = gamelib::StringManager::split(list->getString(text("ID")), u';');
    game_->menuImages = new gamelib::ImageManager();
    game_->menuImages->load(text("img/Menu"));
    game_->levelCount = sunnybeads::Game::countLevels();
  }

  // The engine is shut down first, while the game, strings, fonts and graphics it was used with
  // still exist; the archive is closed after them. The screen image is a member and so outlasts
  // the graphics cleared here.
  ~MenuHarness() {
    GUIEngine::shutdown();
    game_ = nullptr;
    gamelib::GameLib::stringManager = nullptr;
    gamelib::ImageFont::releaseAll();
    gamelib::ScreenCanvas::screenGraphics = nullptr;
    gamelib::ResourceLookup::searchPaths = nullptr;
    gamelib::InputState::clearFlags();
    zan::io::D7zipInputStream::closeArchive();
    wince::testing::setModulePath(std::nullopt);
  }
  // A copy would clear the shared globals a second time, while the other harness might still be
  // using them.
  MenuHarness(const MenuHarness&) = delete;
  MenuHarness& operator=(const MenuHarness&) = delete;

  // Kept apart from the constructor, so a test that makes its own harness can change game() before
  // the menus are built.
  void initGui() { game_->initGui(setting.language); }
  sunnybeads::Game& game() { return *game_; }
  GUIEngine& engine() { return *GUIEngine::getInstance(); }

  // Every clone now in the queue, taken out in order.
  std::vector<Queued> drainQueue() {
    std::vector<Queued> out;
    // The clones are taken out without being performed, so a later step() no longer finds them.
    while (GUIActionPtr a = engine().pollAction()) {
      out.push_back({a->getType(), a->getParameter(), a->getObject().rawGet(), a->soundId});
    }
    return out;
  }

  // One GUI frame step with a paint after it: the engine performs the built-in clones; the
  // game's ids are only recorded here.
  void step() {
    engine().processInput();
    // A drag counts for one step only; left set, it would still be there for the next
    // processInput().
    gamelib::InputState::pointerDragged = 0;
    // Polls until the queue is empty, so a clone queued while another is performed is handled in
    // the same step.
    while (GUIActionPtr a = engine().pollAction()) {
      if (a->getType() >= gamelib::GUIActionType::kFirstGameId) gameIds.push_back(a->getType());
      engine().performAction(a);
    }
    paint();
  }
  // Grows across steps, in the order the ids were polled; nothing here empties it, so a test that
  // checks one action clears it beforehand.
  std::vector<int32_t> gameIds;

  void settle(int32_t steps = 12) {
    for (int32_t i = 0; i < steps; ++i) step();
  }

  void paint() {
    auto g = gamelib::ScreenCanvas::screenGraphics;
    // A clip left by earlier drawing would otherwise confine the clearing to part of the screen.
    g->setClip(0, 0, setting.width, setting.height);
    g->setColor(0);
    g->fillRect(0, 0, setting.width - 1, setting.height - 1);
    engine().paint();
  }

  // Writes the screen image as PNG under the build folder's "menu-frames"; answers the path.
  std::string dump(const std::string& name) {
    const std::string folder = SUNNYBEADS_BINARY_DIR "/menu-frames";
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/" + name + "-" + std::to_string(setting.width) + "x" +
                             std::to_string(setting.height) + "-" + languageCode(setting.language) +
                             ".png";
    // ASSERT_TRUE cannot be used in a function that returns a value; a failed write marks the test
    // as failed and the path is still answered.
    EXPECT_TRUE(displaykit::WritePngFile(*screen->keyedSurface()->surface, path)) << path;
    return path;
  }

  std::string stringOf(const char* key) {
    return narrow(gamelib::GameLib::stringManager->getString(text(key)));
  }

  zan::microedition::lcdui::DImagePtr screen;
  Setting setting;

 private:
  sunnybeads::GamePtr game_;
};

// Answers a separate vector, so a test can go on walking it while the widget's own list changes.
inline std::vector<GUIWidgetPtr> children(const GUIWidgetPtr& w, int32_t layer = 0) {
  std::vector<GUIWidgetPtr> out;
  zan::util::DVectorPtr list = w->childrenOf(layer);
  for (int32_t i = 0; i < list->size(); ++i) {
    out.push_back(zan::lang::staticCast<GUIWidget>(list->elementAt(i)));
  }
  return out;
}

inline std::string keyOf(const GUIWidgetPtr& w) {
  return w->getText() ? narrow(w->getText()->getKey()) : "";
}

inline std::string textOf(const GUIWidgetPtr& w) {
  return w->getText() ? narrow(w->getText()->getString()) : "";
}

// Follows the links from the first action held for the code; a widget with none for it gives an
// empty vector.
inline std::vector<GUIActionPtr> chain(const GUIWidgetPtr& w, int32_t code) {
  std::vector<GUIActionPtr> out;
  for (GUIActionPtr a = w->getAction(code); a; a = a->getNext()) out.push_back(a);
  return out;
}

using TypeParameter = std::pair<int32_t, int32_t>;

inline std::vector<TypeParameter> chainTypes(const GUIWidgetPtr& w, int32_t code) {
  std::vector<TypeParameter> out;
  for (const GUIActionPtr& a : chain(w, code)) out.push_back({a->getType(), a->getParameter()});
  return out;
}

// The rectangle passed on starts at 0, 0 because toScreenRect() takes the widget's own
// coordinates; only the size is taken from bounds().
inline GUIRect screenRect(const GUIWidgetPtr& w) {
  GUIRect b = w->bounds();
  return w->toScreenRect({0, 0, b.width, b.height});
}

// Each test gets a new harness with the menus already built, so no queue, recorded id or screen
// content carries over from the test before.
class MenuTest : public ::testing::TestWithParam<Setting> {
 protected:
  void SetUp() override {
    harness_ = std::make_unique<MenuHarness>(GetParam());
    harness_->initGui();
  }
  void TearDown() override { harness_.reset(); }
  sunnybeads::Game& game() { return harness_->game(); }
  std::unique_ptr<MenuHarness> harness_;
};

inline std::string nameOf(const ::testing::TestParamInfo<Setting>& info) {
  return settingName(info.param);
}

}  // namespace menu_test
