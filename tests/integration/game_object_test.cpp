// The game object over the real game.dat: its start-up (languages, strings, sounds, board
// images, level count, image sets, title panel, fields, the splash and its duration), the
// screen modes with their music, the key-binding screen, the high-score name entry, the refusal of
// missing required resources, and the temporary start of the first level while the menus are
// missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "Animation.h"
#include "AnimationArray.h"
#include "CustomControls.h"
#include "GUIEngine.h"
#include "GUIText.h"
#include "Game.h"
#include "GameLib.h"
#include "GameResources.h"
#include "GameTables.h"
#include "ImageFont.h"
#include "InputState.h"
#include "ResourceLookup.h"
#include "ScreenCanvas.h"
#include "StringManager.h"
#include "VirtualKeyboard.h"
#include "lumakit/support/ArchiveFixture.h"
#include "lumakit/support/FrameworkTestSupport.h"
#include "lumakit/support/PlayerFixture.h"
#include "win/io/D7zipInputStream.h"
#include "win/lang/DSystem.h"
#include "wince/WinCE.h"

namespace game_object_test {
namespace {

namespace fs = std::filesystem;
using namespace zan::lang;
using gamelib::CustomControls;
using gamelib::GameLib;
using gamelib::InputState;
using gamelib::ScreenCanvas;
using sunnybeads::Game;
using sunnybeads::GamePtr;
using sunnybeads::GameTables;
using zan::microedition::lcdui::DImage;
using zan::microedition::lcdui::DImagePtr;

// The size has to agree with the "240x320/" folder that useGameData puts into the search paths.
constexpr int32_t kScreenWidth = 240;
constexpr int32_t kScreenHeight = 320;
constexpr uint64_t kClockStart = 100000;
// Time moves with clock reads, so a loop that waits for a time to pass ends after a fixed number
// of reads. A wait of 70 ms, for example, takes 10 of them.
constexpr uint64_t kClockStep = 7;  // milliseconds per clock read
// The unpacked contents of the archive. A path relative to this folder is the name of the entry,
// for example "240x320/img/square.png".
const fs::path kGameData = SUNNYBEADS_BINARY_DIR "/game-data";

using test_support::ascii;

using test_support::narrow;

// Whether the widget or one below it holds a text in which `part` appears.
bool showsText(const gamelib::GUIWidgetPtr& widget, std::u16string_view part) {
  if (gamelib::GUITextPtr shown = widget->getText()) {
    DStringPtr source = shown->getText();
    if (source && source->view().find(part) != std::u16string_view::npos) return true;
  }
  for (int32_t layer = 0; layer < 3; ++layer) {
    zan::util::DVectorPtr children = widget->childrenOf(layer);
    for (int32_t i = 0; i < children->size(); ++i) {
      if (showsText(staticCast<gamelib::GUIWidget>(children->elementAt(i)), part)) return true;
    }
  }
  return false;
}

// A program folder of its own (no stored settings or language) holding a game.dat, with the
// screen, the fonts, the 240x320 resource folders and a deterministic clock set up as the
// application object does before it creates the game.
class GameStartFixture : public archive_test::ArchiveFixture {
 protected:
  // The base class goes first because it sets up the program folder. The sound output is closed
  // before the opener is replaced, so that the next opening goes through openOffline.
  void SetUp() override {
    ArchiveFixture::SetUp();
    player_test::SoundOutput::close();
    player_test::SoundOutput::setOpener(player_test::openOffline);
    ScreenCanvas::screenWidth = kScreenWidth;
    ScreenCanvas::screenHeight = kScreenHeight;
    wince::useVirtualClock(kClockStart, kClockStep);
  }

  // The game is released first, while the string table, search paths and archive it was started
  // with are still in place. The rest are statics that would otherwise reach into the next test.
  // The game can be half started here, since startGame stores it before init runs, so
  // releaseResources has to cope with members that were not filled yet.
  void TearDown() override {
    if (!game.isNull()) game->releaseResources();
    game = nullptr;
    ScreenCanvas::screenGraphics = nullptr;
    ScreenCanvas::screenWidth = ScreenCanvas::screenHeight = 0;
    GameLib::stringManager = nullptr;
    GameLib::pausedSinceTick = 0;
    gamelib::ImageFont::releaseAll();
    gamelib::ResourceLookup::searchPaths = nullptr;
    sunnybeads::GameResources::opener = nullptr;
    wince::useRealClock();
    player_test::SoundOutput::close();
    player_test::SoundOutput::setOpener(nullptr);
    ArchiveFixture::TearDown();
  }

  // The built game.dat, or the same contents without the named entries.
  // `replaced` maps an entry to the entry whose contents it gets instead, `written` to new
  // contents.
  void useGameData(const std::vector<std::string>& left_out = {},
                   const std::map<std::string, std::string>& replaced = {},
                   const std::map<std::string, std::string>& written = {}) {
    if (left_out.empty() && replaced.empty() && written.empty()) {
      // The unchanged archive is linked, which saves packing it again for each test.
      fs::create_symlink(SUNNYBEADS_BINARY_DIR "/game.dat", program / "game.dat");
    } else {
      archive_test::Files files;
      // The walk covers existing files, so a name in `replaced` or `written` that is not in the
      // folder has no effect and adds no entry. When a name appears in several arguments, leaving
      // out wins over the other two, and written contents win over replaced ones.
      for (const auto& entry : fs::recursive_directory_iterator(kGameData)) {
        if (!entry.is_regular_file()) continue;
        std::string name = fs::relative(entry.path(), kGameData).generic_string();
        if (std::find(left_out.begin(), left_out.end(), name) != left_out.end()) continue;
        auto swap = replaced.find(name);
        // The entry keeps its own name and takes the bytes of another file, so the game finds it
        // where it looks but reads different contents.
        const fs::path source = swap == replaced.end() ? entry.path() : kGameData / swap->second;
        auto own = written.find(name);
        files.emplace_back(name, own != written.end() ? own->second : wince_test::readAll(source));
      }
      makeArchive(files);
    }
    zan::io::D7zipInputStream::openArchive(ascii("game.dat"));
    // Names without a folder, such as "img/back", are looked up through these prefixes. They have
    // to be set before the fonts are loaded below and before the game starts.
    DStringArrayPtr paths = new DStringArray(2);
    paths->set(0, ascii("240x320/"));
    paths->set(1, ascii("common/"));
    gamelib::ResourceLookup::searchPaths = paths;
    gamelib::ImageFont::loadAll(nullptr, ascii(""));
  }

  void startGame() {
    // Stored before init is called, so that TearDown can release what was loaded even when init
    // throws.
    game = new Game();
    game->init();
  }

  // The code and message of what init raised; code 0 when nothing.
  std::pair<uint32_t, std::u16string> startRefused() {
    // Catches framework exceptions, which are thrown as pointers. The message is copied into a
    // string of its own because e ends with the catch block. Callers compare the code with the
    // expected one, so a start that succeeds, with code 0, fails their check.
    try {
      startGame();
    } catch (DExceptionBase* raw) {
      CaughtException e(raw);
      return {e->code, std::u16string(e->message)};
    }
    return {0, {}};
  }

  bool playing(int32_t id) { return game->soundManager->isPlaying(id); }

  GamePtr game;
};

// The expected lists and text are read from the archive again, independently of the game, so the
// test follows the data when languages are added.
TEST_F(GameStartFixture, LanguagesComeFromTheLanguageListAndTheFirstLanguageIsUsed) {
  useGameData();
  startGame();
  gamelib::StringManagerPtr list = new gamelib::StringManager();
  list->load(ascii("lang.dat"), gamelib::StringManager::kStringRecords);
  DStringArrayPtr codes = gamelib::StringManager::split(list->getString(ascii("ID")), u';');
  ASSERT_EQ(game->languageCodes->length(), codes->length());
  ASSERT_EQ(game->languageNames->length(), codes->length());
  for (int32_t i = 0; i < codes->length(); ++i) {
    EXPECT_EQ(narrow(game->languageCodes->get(i)), narrow(codes->get(i)));
  }
  // Nothing stored: with more than one language the start screen asks.
  EXPECT_EQ(game->languageNotChosen, codes->length() > 1 ? 1 : 0);
  gamelib::StringManagerPtr first = new gamelib::StringManager();
  first->load(ascii("res_" + narrow(codes->get(0)) + ".dat"),
              gamelib::StringManager::kStringRecords);
  ASSERT_FALSE(GameLib::stringManager.isNull());
  // One key is enough to tell which table was loaded, as long as its text differs between
  // languages.
  EXPECT_EQ(narrow(GameLib::stringManager->getString(ascii("PTS_TO_WIN"))),
            narrow(first->getString(ascii("PTS_TO_WIN"))));
}

// Data-stream string records, one per line.
std::string records(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) {
    bytes.push_back(static_cast<char>(line.size() >> 8));
    bytes.push_back(static_cast<char>(line.size() & 0xFF));
    bytes += line;
  }
  return bytes;
}

// The index as four bytes, highest first: 1 becomes 00 00 00 01. The cast keeps the low eight bits
// of each shifted value.
std::string storedLanguage(int32_t index) {
  std::string bytes;
  for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>(index >> shift));
  return bytes;
}

TEST_F(GameStartFixture, BothLanguageListsAreCutToTheShorterOne) {
  // Three names against one code: both lists come down to one entry, and the name that stays is
  // the first.
  useGameData({}, {}, {{"lang.dat", records({"LANG=English;Deutsch;Extra", "ID=en"})}});
  startGame();
  ASSERT_EQ(game->languageCodes->length(), 1);
  ASSERT_EQ(game->languageNames->length(), 1);
  EXPECT_EQ(narrow(game->languageNames->get(0)), "English");
  // One language and nothing stored: nothing to ask.
  EXPECT_EQ(game->languageNotChosen, 0);
}

// `stored` is the index written to the settings and `used` the code of the language expected after
// the start.
struct StoredCase {
  int32_t stored;
  const char* used;
};

class StoredLanguageTest : public GameStartFixture,
                           public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredLanguageTest, AStoredLanguageIsUsedWhenItExists) {
  // The file has to be in place before startGame, because init is what reads it.
  putLoose("langid", storedLanguage(GetParam().stored));
  useGameData();
  startGame();
  // This holds for the index 7 as well: an index past the end falls back to the first language
  // without asking.
  EXPECT_EQ(game->languageNotChosen, 0);
  gamelib::StringManagerPtr table = new gamelib::StringManager();
  table->load(ascii(std::string("res_") + GetParam().used + ".dat"),
              gamelib::StringManager::kStringRecords);
  EXPECT_EQ(narrow(GameLib::stringManager->getString(ascii("PTS_TO_WIN"))),
            narrow(table->getString(ascii("PTS_TO_WIN"))));
}

// 1 and 0 are valid indices; 7 is beyond the end of the list and must give the same language as 0.
INSTANTIATE_TEST_SUITE_P(Indices, StoredLanguageTest,
                         ::testing::Values(StoredCase{1, "de"}, StoredCase{0, "en"},
                                           StoredCase{7, "en"}));

TEST_F(GameStartFixture, TheSoundTableIsHandedToASilentSoundManager) {
  useGameData();
  startGame();
  gamelib::SoundManagerPtr sounds = game->soundManager;
  ASSERT_FALSE(sounds.isNull());
  ASSERT_EQ(sounds->soundCount(), Game::kSoundCount);
  // The three arrays are parallel and indexed by sound number, so each needs Game::kSoundCount
  // entries. Positions 11 to 13 are the game tunes, which the music tests address as 11 plus a
  // number from 0 to 2.
  const char* expected[] = {"snd/dec.wav",         "snd/inc.wav",    "snd/move.wav",
                            "snd/select.wav",      "snd/fun.wav",    "snd/no.wav",
                            "snd/victory.wav",     "snd/defeat.wav", "snd/menu_move.wav",
                            "snd/menu_select.wav", "snd/menu.mod",   "snd/game1.mod",
                            "snd/game2.mod",       "snd/game3.mod"};
  const int32_t kinds[] = {1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0};
  const int32_t groups[] = {3, 3, 3, 3, 3, 3, 3, 3, 2, 2, 0, 1, 1, 1};
  for (int32_t i = 0; i < Game::kSoundCount; ++i) {
    gamelib::PlayerInfoPtr info = sounds->info(i);
    ASSERT_FALSE(info->name.isNull()) << i;
    EXPECT_EQ(narrow(info->name), expected[i]);
    EXPECT_EQ(info->kind, kinds[i]) << i;
    EXPECT_EQ(info->group, groups[i]) << i;
  }
  EXPECT_EQ(sounds->getSoundVolume(), 30);
  EXPECT_EQ(sounds->getMusicVolume(), 20);
  EXPECT_EQ(sounds->enabled, 0);
  // The manager starts disabled, so a request to play returns null. Tests that listen for music
  // set enabled to 1 first.
  EXPECT_TRUE(sounds->play(Game::SoundId::kMenuMusic, true, 0).isNull());
}

TEST_F(GameStartFixture, BoardImagesGiveTheCellSizeAndTranslucentSquares) {
  useGameData();
  startGame();
  ASSERT_FALSE(game->squareImage.isNull());
  EXPECT_EQ(game->cellSize, game->squareImage->getWidth());
  // The side of a cell has to be even; a square image that breaks this rule is refused at the
  // start.
  EXPECT_EQ(game->cellSize % 2, 0);
  ASSERT_EQ(game->squarePixels->length(), game->cellSize * game->cellSize);
  int32_t opaque = 0;
  for (int32_t i = 0; i < game->squarePixels->length(); ++i) {
    // The cast to unsigned comes before the shift, since a negative pixel value would otherwise
    // carry its sign into the result. A pixel 0xCC112233 gives alpha 0xCC, which is 204 of 255, or
    // 80 percent.
    const uint32_t alpha = static_cast<uint32_t>(game->squarePixels->elementAt(i)) >> 24;
    EXPECT_TRUE(alpha == 0 || alpha == 0xCC) << i;
    opaque += alpha == 0xCC;
  }
  // Without this check an image of nothing but transparent pixels would pass the loop.
  EXPECT_GT(opaque, 0);
  ASSERT_FALSE(game->borderImage.isNull());
  // The vertical strip is the horizontal one turned by a quarter, so width and height change
  // places: 24 x 4 becomes 4 x 24.
  EXPECT_EQ(game->borderImageVertical->getWidth(), game->borderImage->getHeight());
  EXPECT_EQ(game->borderImageVertical->getHeight(), game->borderImage->getWidth());
  ASSERT_EQ(game->cornerImages->length(), 4);
  for (int32_t i = 0; i < 4; ++i) ASSERT_FALSE(game->cornerImages->get(i).isNull()) << i;
}

TEST_F(GameStartFixture, LevelCountIsTheRunOfNumberedLevelEntries) {
  useGameData();
  startGame();
  // Counts again from the archive itself, up to the first missing number. The game stops at
  // kMaxLevelCount, hence the smaller of the two below.
  int32_t entries = 0;
  while (zan::io::D7zipInputStream::getSize(ascii(std::to_string(entries) + ".bin")) >= 0) {
    ++entries;
  }
  EXPECT_GT(entries, 0);
  EXPECT_EQ(game->levelCount, std::min(entries, Game::kMaxLevelCount));
}

TEST_F(GameStartFixture, ImageSetsTitlePanelTablesAndFieldsAreReady) {
  useGameData();
  startGame();
  ASSERT_FALSE(game->gameImages.isNull());
  ASSERT_FALSE(game->menuImages.isNull());
  // More than 76 means that index 76 can be used.
  EXPECT_GT(game->gameImages->getAnimations()->length(), 76);
  EXPECT_GT(game->gameAnimationWidth(sunnybeads::GameAnimation::kFirstNextPiece), 0);
  // One cell stays free on each side: with a cell of 20 pixels the panel would be 240 - 40 = 200
  // wide.
  EXPECT_EQ(game->titleWidth, kScreenWidth - 2 * game->cellSize);
  EXPECT_GT(game->titleHeight, 0);
  ASSERT_FALSE(game->titlePixels.isNull());
  // One pixel value per point, without padding at the row ends.
  EXPECT_EQ(game->titlePixels->length(), game->titleWidth * game->titleHeight);
  EXPECT_EQ(game->screenMode, Game::ScreenMode::kMenus);
  EXPECT_EQ(game->selectedX, -1);
  EXPECT_EQ(game->targetY, -1);
  EXPECT_EQ(game->cursorShown, 1);
  EXPECT_EQ(game->points, 0);
  EXPECT_EQ(game->arcade, 0);
  EXPECT_EQ(game->gameState, 4);
  EXPECT_EQ(game->touchScreen, 1);
  ASSERT_FALSE(game->animationTable.isNull());
  // Row 6, column 4 of the table, which has to be 31.
  EXPECT_EQ(game->animationTable->get(6)->elementAt(4), 7 * 4 + 3);  // seed of colour 4
}

TEST_F(GameStartFixture, BothHighScoreTablesStartWithTenEmptyEntries) {
  useGameData();
  startGame();
  // The placeholder name comes from the language table, so the comparison holds for any language
  // in use.
  const std::string empty = narrow(GameLib::stringManager->getString(ascii("EMPTY")));
  for (const sunnybeads::HiscoreTablePtr& table : {game->progressTable, game->arcadeTable}) {
    ASSERT_FALSE(table.isNull());
    ASSERT_EQ(table->entryCount(), 10);
    EXPECT_EQ(narrow(table->nameAt(0)), empty);
    // Index 9 is the last of the ten entries; index 0 above is the first.
    EXPECT_EQ(table->scoreAt(9), 0);
  }
}

TEST_F(GameStartFixture, TheSplashIsShownAndStaysAtLeastItsTime) {
  useGameData();
  DImagePtr screen = DImage::createImage(kScreenWidth, kScreenHeight);
  // Has to be set before startGame, since the splash is drawn during init.
  ScreenCanvas::screenGraphics = screen->getGraphics();
  const uint64_t before = wince::tickCount64();
  startGame();
  // The difference is in virtual milliseconds, so the test does not wait in real time.
  EXPECT_GE(wince::tickCount64() - before, static_cast<uint64_t>(Game::kSplashMillis));
  // Nothing but the splash draws during start-up: its top rows are those of "img/back".
  DImagePtr back = Game::loadGameImage(u"img/back");
  ASSERT_FALSE(back.isNull());
  DintArrayPtr shown = new DintArray(kScreenWidth);
  DintArrayPtr expected = new DintArray(kScreenWidth);
  // The picture is centred on the screen. If it is taller than the screen, backTop is negative: a
  // height of 400 gives -40, and screen row 10 shows row 10 + 40 = 50 of the picture. Columns work
  // the same way: a width of 320 starts at column 40. The picture has to cover row 10 and the full
  // width for the comparison to make sense.
  const int32_t backTop = (kScreenHeight - back->getHeight()) / 2;
  screen->getRGB(shown, 0, kScreenWidth, 0, 10, kScreenWidth, 1);
  back->getRGB(expected, 0, kScreenWidth, (back->getWidth() - kScreenWidth) / 2, 10 - backTop,
               kScreenWidth, 1);
  for (int32_t x = 0; x < kScreenWidth; ++x) {
    ASSERT_EQ(shown->elementAt(x), expected->elementAt(x)) << x;
  }
}

TEST_F(GameStartFixture, ScreenModesSwitchTheMusic) {
  useGameData();
  startGame();
  // The sound manager starts disabled, and nothing would be playing without this.
  game->soundManager->enabled = 1;
  game->random = new zan::util::DRandom(4242u);
  // A second generator with the same seed repeats the game's draws. This works as long as choosing
  // the tune is the first thing the game draws after the replacement.
  zan::util::DRandomPtr twin = new zan::util::DRandom(4242u);

  game->setScreen(Game::ScreenMode::kGame);
  // next(32) can be negative, and the remainder keeps the sign, so abs brings it into 0 to 2. A
  // draw of -5 gives -2, then 2, and so tune 13.
  const int32_t tune = 11 + DSystem::abs(twin->next(32) % 3);
  EXPECT_TRUE(playing(tune));
  EXPECT_FALSE(playing(Game::SoundId::kMenuMusic));

  // Leaving the game screen for the menus restarts the menu music alone.
  game->setScreen(Game::ScreenMode::kMenus);
  EXPECT_TRUE(playing(Game::SoundId::kMenuMusic));
  EXPECT_FALSE(playing(tune));

  // The key bindings and back keep everything running.
  game->playSoundLooped(Game::SoundId::kFun);
  game->setScreen(Game::ScreenMode::kKeyBindings);
  game->setScreen(Game::ScreenMode::kMenus);
  EXPECT_TRUE(playing(Game::SoundId::kMenuMusic));
  EXPECT_TRUE(playing(Game::SoundId::kFun));
  EXPECT_EQ(game->previousScreenMode, Game::ScreenMode::kKeyBindings);

  // Coming from the game screen, all of it is replaced.
  game->setScreen(Game::ScreenMode::kGame);
  game->setScreen(Game::ScreenMode::kMenus);
  EXPECT_FALSE(playing(Game::SoundId::kFun));
  EXPECT_TRUE(playing(Game::SoundId::kMenuMusic));
}

TEST_F(GameStartFixture, TheGameTunesAreDrawnFromTheGamesRandomNumbers) {
  useGameData();
  startGame();
  game->soundManager->enabled = 1;
  game->random = new zan::util::DRandom(77u);
  zan::util::DRandomPtr twin = new zan::util::DRandom(77u);
  // One flag per tune. The seed is fixed, so whether 30 entries reach each of the three is the
  // same on every run.
  bool heard[3] = {false, false, false};
  for (int i = 0; i < 30; ++i) {
    game->setScreen(Game::ScreenMode::kGame);
    // The twin stays in step only if each entry to the game screen draws exactly one number. An
    // additional draw anywhere in the loop would show up as a wrong tune.
    const int32_t tune = DSystem::abs(twin->next(32) % 3);
    ASSERT_TRUE(playing(11 + tune)) << i;
    heard[tune] = true;
    // Going back to the menus makes the next pass a new entry to the game screen, with a tune of
    // its own.
    game->setScreen(Game::ScreenMode::kMenus);
  }
  EXPECT_TRUE(heard[0] && heard[1] && heard[2]);
}

TEST_F(GameStartFixture, EnteringTheGameScreenResetsKeysPauseAndLevelJump) {
  useGameData();
  startGame();
  game->paused = 1;
  InputState::fire = InputState::anyKey = InputState::levelJumpRequested = 1;
  // The pointer is the exception: entering the game screen leaves it pressed while the key states
  // are cleared.
  InputState::pointerPressed = 1;
  InputState::lastKeyCode = 53;
  game->setScreen(Game::ScreenMode::kGame);
  EXPECT_EQ(game->paused, 0);
  EXPECT_EQ(InputState::fire, 0);
  EXPECT_EQ(InputState::anyKey, 0);
  EXPECT_EQ(InputState::lastKeyCode, 0);
  EXPECT_EQ(InputState::levelJumpRequested, 0);
  EXPECT_EQ(InputState::pointerPressed, 1);
  // Input state is static and TearDown does not touch it, so the test clears the pointer itself.
  InputState::pointerPressed = 0;
}

// A binding changed on the screen survives a save and goes with a cancel (which reloads the
// store, empty here, so the defaults come back).
constexpr int32_t kChangedKey = 4242;

// The first key of the first row stands for the whole set of bindings.
int32_t firstBinding(const CustomControls& controls) {
  return controls.getKeyRows()->get(0)->elementAt(0);
}

TEST_F(GameStartFixture, OnTheKeyBindingsATapInABottomCornerIsASoftKey) {
  useGameData();
  startGame();
  // The first menu animation gives the size of the soft-key boxes, so the tap positions follow the
  // artwork instead of fixed numbers.
  const gamelib::Animation& box = *game->menuImages->getAnimations()->rawAt(0);
  struct Tap {
    int32_t x, y;
    int32_t screenAfter;
    bool bindingKept;
  };
  // The topmost row that still belongs to the boxes. With a box 30 pixels high it is 320 - 30 =
  // 290, and a tap at 289 is already above them.
  const int32_t bottom = kScreenHeight - box.getHeight();
  const int32_t menus = Game::ScreenMode::kMenus;
  const int32_t bindings = Game::ScreenMode::kKeyBindings;
  // The taps lie at the edges of the boxes. The left box covers columns 0 to width - 1, so a tap
  // at x = width misses it and leaves the screen open. Saving and cancelling both lead to the
  // menus; what tells them apart is whether the changed key is still there.
  const Tap taps[] = {{0, kScreenHeight - 1, menus, true},  // soft key 1: saved
                      {box.getWidth() - 1, bottom, menus, true},
                      {kScreenWidth - 1, bottom, menus, false},  // soft key 2: cancelled
                      {kScreenWidth - box.getWidth() + 1, kScreenHeight - 1, menus, false},
                      {box.getWidth(), kScreenHeight - 1, bindings, true},  // between the boxes
                      {0, bottom - 1, bindings, true}};                     // above them
  for (const Tap& tap : taps) {
    game->setScreen(Game::ScreenMode::kKeyBindings);
    auto* controls = static_cast<CustomControls*>(game->customControls.rawGet());
    // Starts each tap from the defaults and then changes one key, so that a kept binding can be
    // told from a restored one.
    controls->setDefaults();
    const int32_t defaultKey = firstBinding(*controls);
    controls->getKeyRows()->get(0)->elementAt(0) = kChangedKey;
    // A key code is pending along with the tap. It must not end up as a binding: the checks expect
    // either kChangedKey or the default, never 99.
    InputState::lastKeyCode = 99;
    InputState::pointerPressed = 1;
    InputState::pointerX = tap.x;
    InputState::pointerY = tap.y;
    game->update();
    EXPECT_EQ(game->screenMode, tap.screenAfter) << tap.x << "," << tap.y;
    EXPECT_EQ(firstBinding(*controls), tap.bindingKept ? kChangedKey : defaultKey)
        << tap.x << "," << tap.y;
    // The pointer is released by hand, or the next round would begin with it still pressed.
    InputState::pointerPressed = 0;
    controls->setDefaults();
    controls->save();  // leaves the store with the defaults for the next tap
  }
  InputState::lastKeyCode = 0;
}

TEST_F(GameStartFixture, TheKeyBindingsCoverTheGamesActionsAndTakeKeys) {
  useGameData();
  startGame();
  ASSERT_FALSE(game->customControls.isNull());
  auto* controls = static_cast<CustomControls*>(game->customControls.rawGet());
  // The mask has nine bits set, one per action.
  EXPECT_EQ(controls->getActionCount(), 9);  // the mask 0x1FF
  EXPECT_EQ(narrow(controls->getStoreName()).rfind("keys_", 0), 0u);
  game->setScreen(Game::ScreenMode::kKeyBindings);
  EXPECT_EQ(game->screenMode, Game::ScreenMode::kKeyBindings);
  // One step down moves the cursor from row 0 to row 1. anyKey is set together with the single
  // key, as the other simulated key presses in this file do.
  InputState::down = 1;
  InputState::anyKey = 1;
  game->update();
  EXPECT_EQ(controls->getCursorRow(), 1);
  // A message box with the soft-key labels stands behind the table while it shows.
  gamelib::GUIEnginePtr engine = gamelib::GUIEngine::getInstance();
  // Taken while the message box is up, so leaving the key bindings has to bring the count down by
  // exactly one.
  const int32_t screensWithBackdrop = engine->screenCount();
  EXPECT_EQ(std::string(engine->topScreen()->getClassName()), "GUIMessageBox");
  // The frame paints the menus and the table over them.
  DImagePtr screen = DImage::createImage(kScreenWidth, kScreenHeight);
  // Nothing is compared afterwards; the step checks that painting this screen runs through without
  // an exception.
  game->paint(screen->getGraphics());
  InputState::softKey2 = 1;
  InputState::anyKey = 1;
  game->update();
  EXPECT_EQ(game->screenMode, Game::ScreenMode::kMenus);
  // The key is used up by the step that handles it, so the menus do not see the same press again.
  EXPECT_EQ(InputState::softKey2, 0);
  EXPECT_EQ(engine->screenCount(), screensWithBackdrop - 1);
}

class NameEntryTest : public GameStartFixture {
 protected:
  // One key press and one game step. The codes are left in the static input state, so the next
  // call overwrites them.
  void press(int32_t keyCode) {
    InputState::lastKeyCode = keyCode;
    InputState::anyKey = 1;
    game->update();
  }
  void type(const std::string& letters) {
    // The character code itself is passed as the key code, which suits plain letters.
    for (char letter : letters) press(letter);
  }
  // The image is thrown away; what counts is the work done while painting, since the keyboard lays
  // out its keys there. Call it after entering the name screen and before typing.
  void paintFrame() {
    DImagePtr screen = DImage::createImage(kScreenWidth, kScreenHeight);
    game->paint(screen->getGraphics());
  }
  // Valid once the name screen has been entered; before that there may be no keyboard to refer to.
  gamelib::VirtualKeyboard& keyboard() {
    return *static_cast<gamelib::VirtualKeyboard*>(game->virtualKeyboard.rawGet());
  }
};

// The parameter is the value for game->arcade: 0 for the progress table, 1 for the arcade table.
class NameEntryTableTest : public NameEntryTest, public ::testing::WithParamInterface<uint8_t> {};

TEST_P(NameEntryTableTest, TheTypedNameGoesIntoTheTableOfTheWayOfPlay) {
  const uint8_t arcade = GetParam();
  useGameData();
  startGame();
  game->arcade = arcade;
  // Any score above 0 beats the empty entries, so 5000 takes the first place. The score and the
  // way of play are set before the name screen opens.
  game->points = 5000;
  game->setScreen(Game::ScreenMode::kNameEntry);
  ASSERT_FALSE(game->virtualKeyboard.isNull());
  paintFrame();  // lays the keys out
  type("SUN");
  EXPECT_EQ(game->screenMode, Game::ScreenMode::kNameEntry);
  gamelib::GUIEnginePtr engine = gamelib::GUIEngine::getInstance();
  // Counted after typing and before the enter key, so that the one additional screen can only come
  // from finishing the name.
  const int32_t screensBefore = engine->screenCount();
  press(gamelib::VirtualKeyboard::kEnterCode);
  EXPECT_EQ(game->screenMode, Game::ScreenMode::kMenus);
  // The table the name went into is shown.
  EXPECT_EQ(engine->screenCount(), screensBefore + 1);
  EXPECT_TRUE(showsText(engine->topScreen(), u"SUN"));
  sunnybeads::HiscoreTablePtr played = arcade ? game->arcadeTable : game->progressTable;
  sunnybeads::HiscoreTablePtr other = arcade ? game->progressTable : game->arcadeTable;
  EXPECT_EQ(narrow(played->nameAt(0)), "SUN");
  EXPECT_EQ(played->scoreAt(0), 5000);
  // The name must not appear in the table of the other way of play, whose first entry still holds
  // the placeholder.
  EXPECT_NE(narrow(other->nameAt(0)), "SUN");
}

INSTANTIATE_TEST_SUITE_P(WaysOfPlay, NameEntryTableTest, ::testing::Values(0, 1));

TEST_F(NameEntryTest, ASecondEntryStartsFromTheNameTypedLast) {
  useGameData();
  startGame();
  game->points = 5000;
  game->setScreen(Game::ScreenMode::kNameEntry);
  paintFrame();
  type("AB");
  press(gamelib::VirtualKeyboard::kEnterCode);
  // Lower than the first score, so the second entry lands at index 1 behind the 5000.
  game->points = 4000;
  game->setScreen(Game::ScreenMode::kNameEntry);
  // The first entry ended with the enter key. If that finished state were still set, the second
  // entry would be over before anything was typed.
  EXPECT_FALSE(keyboard().isFinished());
  EXPECT_EQ(narrow(keyboard().getText()), "AB");
  paintFrame();
  // Nothing is typed this time, so the stored name comes from the text the keyboard started with.
  press(gamelib::VirtualKeyboard::kEnterCode);
  EXPECT_EQ(narrow(game->progressTable->nameAt(1)), "AB");
  EXPECT_EQ(game->progressTable->scoreAt(1), 4000);
}

TEST_F(GameStartFixture, TheFirstStepAfterAPauseBringsBackTheMenuMusic) {
  useGameData();
  startGame();
  game->soundManager->enabled = 1;
  // Silence first, then a step without a pause: the music must stay off. This shows that the later
  // restart comes from pausedSinceTick and not from an ordinary step.
  game->stopAllSounds();
  game->update();
  EXPECT_FALSE(playing(Game::SoundId::kMenuMusic));
  GameLib::pausedSinceTick = 1;
  game->update();
  EXPECT_TRUE(playing(Game::SoundId::kMenuMusic));
  // The mark is cleared by the step that handles it, so the music is restarted once per pause and
  // not on each step.
  EXPECT_EQ(GameLib::pausedSinceTick, 0);
}

TEST_F(GameStartFixture, StartUpEndsInTheMenusWithTheFirstScreenShowing) {
  useGameData();
  startGame();
  EXPECT_EQ(game->screenMode, Game::ScreenMode::kMenus);
  // The menus run without a board at this point, so code reached from them has to allow for a null
  // one.
  EXPECT_TRUE(game->board.isNull());
  ASSERT_TRUE(gamelib::GUIEngine::hasInstance());
  EXPECT_GE(gamelib::GUIEngine::getInstance()->screenCount(), 1);
}

TEST_F(GameStartFixture, ReleaseLeavesTheObjectWithoutItsResources) {
  useGameData();
  startGame();
  // TearDown releases the same game again, so a second call has to be harmless.
  game->releaseResources();
  EXPECT_TRUE(game->soundManager.isNull());
  EXPECT_TRUE(game->gameImages.isNull());
  EXPECT_TRUE(game->squarePixels.isNull());
  EXPECT_TRUE(GameLib::stringManager.isNull());
  // A plain pointer rather than a counted one, so it is compared with nullptr directly.
  EXPECT_EQ(game->pathNodes, nullptr);
}

TEST_F(GameStartFixture, ASquareThatIsNotAnEvenSquareIsRefused) {
  // The border strip is 24 x 4: not square.
  useGameData({}, {{"240x320/img/square.png", "240x320/img/border.png"}});
  auto [code, message] = startRefused();
  EXPECT_EQ(code, Game::kRequiredResourceMissing);
  EXPECT_NE(message.find(u"img/square"), std::u16string::npos);
}

// `leftOut` is the full entry name with folder and extension. `named` is the part that must appear
// in the message, which is the name the game asks for: "img/back" for "240x320/img/back.jpg".
struct Refusal {
  const char* leftOut;
  const char* named;
};

class GameRefusalTest : public GameStartFixture, public ::testing::WithParamInterface<Refusal> {};

TEST_P(GameRefusalTest, AMissingRequiredResourceStopsTheStartNamingIt) {
  useGameData({GetParam().leftOut});
  auto [code, message] = startRefused();
  EXPECT_EQ(code, Game::kRequiredResourceMissing);
  std::string named(GetParam().named);
  // The name is widened character by character, which is correct for the plain ASCII names used
  // here. A search rather than an equality check leaves the rest of the message free.
  EXPECT_NE(message.find(std::u16string(named.begin(), named.end())), std::u16string::npos);
  // Not in the framework family: the application object lets it reach the host.
  EXPECT_FALSE(DExceptionBase(code).isA(kException));
}

// Each case leaves out a single entry, so the name in the message can be tied to it. res_en.dat is
// required because nothing is stored and the first language is used. The image sets have more than
// one file: Game is tried without its .bin and Menu without its .png, and each has to be reported
// under the name of the set.
INSTANTIATE_TEST_SUITE_P(RequiredResources, GameRefusalTest,
                         ::testing::Values(Refusal{"240x320/img/back.jpg", "img/back"},
                                           Refusal{"lang.dat", "lang.dat"},
                                           Refusal{"res_en.dat", "res_en.dat"},
                                           Refusal{"240x320/img/square.png", "img/square"},
                                           Refusal{"240x320/img/Game.bin", "img/Game"},
                                           Refusal{"240x320/img/Menu.png", "img/Menu"},
                                           Refusal{"240x320/img/input_top.png", "img/input_top"},
                                           Refusal{"240x320/img/input_midd.png", "img/input_midd"},
                                           Refusal{"240x320/img/input_bot.png", "img/input_bot"}));

}  // namespace
}  // namespace game_object_test
