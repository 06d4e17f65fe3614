// The application object's start-up on a small archive built in the test, on a virtual clock:
// the archive failure, the unsupported resolution, the resource folders of the resolution file,
// the logo splash and the creation of the game.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "GameLib.h"
#include "ScreenCanvas.h"
#include "common/TempFolder.h"
#include "displaykit/DisplayKit.h"
#include "lumakit/support/ArchiveFixture.h"
#include "win/microedition/lcdui/DDisplay.h"
#include "wince/WinCE.h"

namespace {

using namespace zan::lang;
using gamelib::GameLib;
using gamelib::ScreenCanvas;
using zan::microedition::lcdui::DDisplay;
using zan::microedition::lcdui::DDisplayPtr;

// The tests drive a whole application start and then read what it left behind: whether the
// application is alive, its failure text, and the static state of GameLib and ScreenCanvas. The
// fixture registers a factory for a game that counts its calls, puts the clock on virtual time and
// builds a 240x320 display. A test then writes its own game.dat, or leaves it out, before calling
// startApp, because the start reads it. Teardown undoes the global state in the reverse direction,
// so each test begins from the same point.
enum class InitBehaviour { kNormal, kFrameworkException, kOtherException };

class RecordingGame : public gamelib::GameObject {
 public:
  // Static because the application creates the game through the factory and may already have
  // released it when a test reads the counts.
  static inline InitBehaviour behaviour = InitBehaviour::kNormal;
  static inline int made = 0;
  static inline int inits = 0;
  static inline int releases = 0;
  static inline bool sequenceReadyAtInit = false;

  void init() override {
    ++inits;
    // Records whether the key sequence exists at the moment init is entered, and does so before
    // either throw below.
    sequenceReadyAtInit = static_cast<bool>(ScreenCanvas::keySequence);
    if (behaviour == InitBehaviour::kFrameworkException) throwException(kIOException);
    if (behaviour == InitBehaviour::kOtherException) throw std::runtime_error("init");
  }
  void releaseResources() override { ++releases; }
};

// Counts creation separately from init, so a test can tell a start that stopped before making the
// game from one whose init failed.
gamelib::GameObjectPtr makeRecordingGame() {
  ++RecordingGame::made;
  return new RecordingGame;
}

class GameLibStartup : public archive_test::ArchiveFixture {
 protected:
  void SetUp() override {
    ArchiveFixture::SetUp();
    RecordingGame::behaviour = InitBehaviour::kNormal;
    RecordingGame::made = RecordingGame::inits = RecordingGame::releases = 0;
    GameLib::setGameFactory(makeRecordingGame);
    // Time starts at 100000 and moves on by 1 ms with each clock read, so the two-second waits are
    // measured in virtual time.
    wince::useVirtualClock(kStart, 1);
    device_ = std::make_unique<displaykit::DisplayDevice>(
        nullptr, displaykit::DisplayParameters{240, 320, 0, 1});
    application_ = GameLib::createInstance();
    display_ = new DDisplay(device_.get());
  }
  // Also runs after failed starts and after a test that has already called destroyApp, so a second
  // destroy has to be harmless. The display and the application go before device_, because the
  // display was built on a raw pointer to it.
  void TearDown() override {
    application_->destroyApp(true);
    display_->setCurrent(nullptr);
    display_.release();
    zan::microedition::midlet::DMIDlet::current.release();
    application_.release();
    device_.reset();
    GameLib::setGameFactory(nullptr);
    wince::useRealClock();
    ArchiveFixture::TearDown();
  }

  // Copies the folders out as plain strings for comparison. It needs a live GameLib::searchPaths,
  // so it can't be called after destroyApp, which clears that array.
  std::vector<std::u16string> searchPaths() const {
    std::vector<std::u16string> folders;
    for (int32_t i = 0; i < GameLib::searchPaths->length(); ++i) {
      folders.emplace_back(GameLib::searchPaths->get(i)->view());
    }
    return folders;
  }

  static constexpr uint64_t kStart = 100000;
  std::unique_ptr<displaykit::DisplayDevice> device_;
  gamelib::GameLibPtr application_;
  DDisplayPtr display_;
};

TEST_F(GameLibStartup, WithoutAnArchiveTheApplicationEndsItselfNamingThePathLookedFor) {
  application_->startApp();
  EXPECT_FALSE(application_->isAlive());
  const std::u16string& failure = application_->startFailure();
  // Only the two ends of the message are compared, because the folder between them depends on
  // where the test runs.
  EXPECT_TRUE(failure.starts_with(u"cannot open the resource archive /")) << failure.size();
  EXPECT_TRUE(failure.ends_with(u"/game.dat: not found")) << failure.size();
  EXPECT_FALSE(GameLib::canvas);
  EXPECT_EQ(RecordingGame::made, 0);
  EXPECT_EQ(searchPaths(), std::vector<std::u16string>{u""});
}

TEST_F(GameLibStartup, AnUnsupportedResolutionShowsTheNoticeForTwoSeconds) {
  // The file beside the program does not count: only the archive's entry does.
  makeArchive({{"480x640.dat", "PATH=big\r\n"}});
  putLoose("240x320.dat", "PATH=loose\r\n");
  const uint64_t before = wince::tickCount64();
  application_->startApp();
  const uint64_t after = wince::tickCount64();
  EXPECT_FALSE(application_->isAlive());
  // Unlike the missing archive, this failure comes after the canvas exists, since the notice needs
  // a screen to appear on.
  ASSERT_TRUE(GameLib::canvas);
  EXPECT_TRUE(GameLib::canvas->isShown());
  EXPECT_GE(after - before, static_cast<uint64_t>(GameLib::kUnsupportedNoticeMillis));
  EXPECT_EQ(RecordingGame::made, 0);
  EXPECT_EQ(application_->startFailure(),
            u"game.dat has no entry 240x320.dat: this screen size is not supported");
}

TEST_F(GameLibStartup, ADamagedArchiveFailsTheStartNamingIt) {
  // The file exists under the right name but its content is no archive, so the message must differ
  // from the "not found" one.
  putLoose("game.dat", "7z but not really");
  application_->startApp();
  EXPECT_FALSE(application_->isAlive());
  EXPECT_TRUE(application_->startFailure().ends_with(
      u"/game.dat: not a 7z archive that can be read (damaged or cut short)"));
}

TEST_F(GameLibStartup, ASupportedResolutionReadsItsFoldersShowsTheLogoAndMakesTheGame) {
  makeArchive({{"240x320.dat", "# folders\r\nPATH=a;b/;\r\n"}});
  const uint64_t before = wince::tickCount64();
  application_->startApp();
  EXPECT_TRUE(application_->isAlive());
  EXPECT_EQ(ScreenCanvas::screenWidth, 240);
  EXPECT_EQ(ScreenCanvas::screenHeight, 320);
  // The value "a;b/;" splits at the semicolons into "a", "b/" and an empty last part. A slash is
  // added only where one is lacking, which gives "a/", "b/" and "/".
  EXPECT_EQ(searchPaths(), (std::vector<std::u16string>{u"a/", u"b/", u"/"}));
  EXPECT_EQ(RecordingGame::made, 1);
  EXPECT_EQ(RecordingGame::inits, 1);
  EXPECT_TRUE(RecordingGame::sequenceReadyAtInit);
  EXPECT_EQ(GameLib::pausedSinceTick, 0);
  // The logo splash lasted at least two seconds, and the step clock starts after it.
  EXPECT_GE(static_cast<uint64_t>(GameLib::stepTime) - before,
            static_cast<uint64_t>(GameLib::kLogoSplashMillis));
  // The logo screen is white, with the version text in black at the top left.
  const displaykit::Surface& screen = *GameLib::canvas->getOffscreen()->surface;
  // This is the last pixel of the 240x320 screen, and 0xFFFF is white in 16-bit colour.
  EXPECT_EQ(screen.At(239, 319), 0xFFFF);
  EXPECT_EQ(screen.At(120, 200), 0xFFFF);
  bool inked = false;
  // One pure black pixel in the top left 40x16 area is enough, so the check doesn't depend on the
  // exact glyph shapes.
  for (int32_t y = 0; y < 16 && !inked; ++y) {
    for (int32_t x = 0; x < 40 && !inked; ++x) inked = screen.At(x, y) == 0x0000;
  }
  EXPECT_TRUE(inked);
}

// Every frame the display is handed is written (dump of every frame), so the files count them.
class GameLibSplash : public GameLibStartup {
 protected:
  void SetUp() override {
    // Set before the base SetUp builds the display device and unset after the base TearDown has
    // destroyed it, so the dump settings hold for the device's whole life.
    setenv("SUNNYBEADS_DUMP", folder_.c_str(), 1);
    setenv("SUNNYBEADS_DUMP_EVERY", "1", 1);
    GameLibStartup::SetUp();
  }
  void TearDown() override {
    GameLibStartup::TearDown();
    unsetenv("SUNNYBEADS_DUMP");
    unsetenv("SUNNYBEADS_DUMP_EVERY");
  }
  // Frames handed to the display that show the logo screen (white where the logo is not).
  size_t logoFramesHanded() const {
    // The folder isn't created by the fixture, and iterating over a missing one would throw, so no
    // folder counts as no frames.
    if (!std::filesystem::is_directory(folder_)) return 0;
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
      auto frame = displaykit::LoadImageFile(entry.path().u16string());
      // A file that can't be loaded counts as 0, as does a frame whose bottom right pixel isn't
      // white.
      count += frame && frame->surface->At(239, 319) == 0xFFFF ? 1 : 0;
    }
    return count;
  }

  test_support::TempFolder root_{"gamelib-splash"};
  // Built from root_, so it must stay declared after it.
  std::filesystem::path folder_ = root_.path() / "frames";
};

TEST_F(GameLibSplash, TheLogoIsPresentedOnceForItsWholeTime) {
  makeArchive({{"240x320.dat", "PATH=a\r\n"}});
  const uint64_t before = wince::tickCount64();
  application_->startApp();
  EXPECT_TRUE(application_->isAlive());
  // Taken with the time check below, a single frame shows that the wait doesn't present the logo
  // again and again.
  EXPECT_EQ(logoFramesHanded(), 1u);
  EXPECT_GE(static_cast<uint64_t>(GameLib::stepTime) - before,
            static_cast<uint64_t>(GameLib::kLogoSplashMillis));
}

// On the real clock: a close that is already waiting ends the splash and the start at once,
// before the game is made.
TEST_F(GameLibSplash, AWindowClosedDuringTheLogoEndsTheStartAtOnce) {
  makeArchive({{"240x320.dat", "PATH=a\r\n"}});
  // Replaces the virtual clock that SetUp has just chosen, so it has to come before startApp.
  wince::useRealClock();
  ASSERT_TRUE(PostMessage(nullptr, WM_CLOSE, 0, 0));
  application_->startApp();
  EXPECT_FALSE(application_->isAlive());
  EXPECT_EQ(RecordingGame::made, 0);
  EXPECT_EQ(logoFramesHanded(), 1u);
  MSG message;
  // The start must leave the close message in the queue. Removing it here also keeps it from
  // reaching a later test.
  EXPECT_TRUE(PeekMessage(&message, nullptr, WM_CLOSE, WM_CLOSE, PM_REMOVE));
}

TEST_F(GameLibStartup, AResolutionFileWithoutPathGivesTheKeyAsTheOnlyFolder) {
  makeArchive({{"240x320.dat", "OTHER=x\r\n"}});
  application_->startApp();
  // A missing key yields the key's own name as its value, so "PATH" is treated as a folder and
  // gets its slash.
  EXPECT_EQ(searchPaths(), std::vector<std::u16string>{u"PATH/"});
}

TEST_F(GameLibStartup, AFrameworkExceptionFromTheGamesInitFailsTheStartNamingIt) {
  RecordingGame::behaviour = InitBehaviour::kFrameworkException;
  makeArchive({{"240x320.dat", "PATH=a\r\n"}});
  application_->startApp();
  EXPECT_FALSE(application_->isAlive());
  EXPECT_EQ(application_->startFailure(), u"the game could not start: IOException");
  // The count rises before the throw, so 1 shows that init was entered once and not tried again.
  EXPECT_EQ(RecordingGame::inits, 1);
}

TEST_F(GameLibStartup, AnyOtherExceptionFromTheGamesInitPassesOn) {
  RecordingGame::behaviour = InitBehaviour::kOtherException;
  makeArchive({{"240x320.dat", "PATH=a\r\n"}});
  // Only framework exceptions become a failure text; this one leaves startApp, and teardown then
  // destroys a half-started application.
  EXPECT_THROW(application_->startApp(), std::runtime_error);
}

TEST_F(GameLibStartup, DestroyReleasesTheGameAndTheGlobalsAndClosesTheArchive) {
  makeArchive({{"240x320.dat", "PATH=a\r\n"}});
  application_->startApp();
  application_->destroyApp(true);
  EXPECT_EQ(RecordingGame::releases, 1);
  EXPECT_FALSE(GameLib::instance);
  EXPECT_FALSE(GameLib::game);
  EXPECT_FALSE(GameLib::canvas);
  EXPECT_FALSE(GameLib::searchPaths);
  EXPECT_FALSE(ScreenCanvas::screenGraphics);
  EXPECT_FALSE(ScreenCanvas::keySequence);
  // The entry was in the archive during the start, so an IOException for it now shows that the
  // archive has been closed.
  uint32_t code =
      archive_test::codeOf([] { zan::io::D7zipInputStream::getSize(new DString(u"240x320.dat")); });
  EXPECT_EQ(code, zan::lang::kIOException);
}

TEST_F(GameLibStartup, MakingTheGameAgainReleasesTheOldOne) {
  makeArchive({{"240x320.dat", "PATH=a\r\n"}});
  application_->startApp();
  GameLib::createGame();
  EXPECT_EQ(RecordingGame::made, 2);
  // Only the replaced game has been released at this point; the second one lives until teardown.
  EXPECT_EQ(RecordingGame::releases, 1);
}

}  // namespace
