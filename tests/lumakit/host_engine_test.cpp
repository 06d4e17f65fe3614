// The host engine and its window procedure, driven by injected window messages on a manual
// clock: the splash pass, input mapping for both platform types, the stylus, activation, closing,
// shut-down and the failure table.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/RuntimeFolder.h"
#include "common/microedition/media/SoundOutput.h"
#include "soundkit/SoundKit.h"
#include "win/host/ApplicationFactory.h"
#include "win/host/CGameEngine.h"
#include "win/host/WinMain.h"
#include "win/lang/DExceptionBase.h"
#include "win/microedition/lcdui/DCanvas.h"
#include "win/microedition/lcdui/DDisplay.h"
#include "win/microedition/midlet/DMIDlet.h"
#include "wince/WinCE.h"
#include "wince/WindowTesting.h"

namespace {

using namespace zan::lang;
using zan::host::ApplicationFactory;
using zan::host::CGameEngine;
using zan::microedition::lcdui::DCanvas;
using zan::microedition::lcdui::DCanvasPtr;
using zan::microedition::lcdui::DDisplay;
using zan::microedition::media::SoundOutput;
using zan::microedition::midlet::DMIDlet;

// ---- what the application and its canvas were asked to do ----

struct Call {
  // Holds the callback's name and up to two numbers: a position, a key code or a flag. Unused
  // numbers stay 0, so an expected entry may leave them out.
  std::string what;
  int32_t a = 0;
  int32_t b = 0;
  bool operator==(const Call&) const = default;
};

// The canvas and the application share this one log, so it also records the order of calls between
// them. It lives as long as the process, hence the clearing in SetUp and at each new starting
// point.
std::vector<Call>& calls() {
  static std::vector<Call> log;
  return log;
}

// Lets a failed comparison print the calls in readable form.
std::ostream& operator<<(std::ostream& out, const Call& call) {
  return out << call.what << "(" << call.a << ", " << call.b << ")";
}

class RecordingCanvas : public DCanvas {
 public:
  void showNotify() override { calls().push_back({"show"}); }
  void hideNotify() override { calls().push_back({"hide"}); }
  void pointerPressed(int32_t x, int32_t y) override { calls().push_back({"pressed", x, y}); }
  void pointerReleased(int32_t x, int32_t y) override { calls().push_back({"released", x, y}); }
  void pointerDragged(int32_t x, int32_t y) override { calls().push_back({"dragged", x, y}); }
  void keyPressed(int32_t code) override { calls().push_back({"keyPressed", code}); }
  void keyRepeated(int32_t code) override { calls().push_back({"keyRepeated", code}); }
  void keyReleased(int32_t code) override { calls().push_back({"keyReleased", code}); }
};

// Selects how startApp ends; each value other than kNormal leads to one row of the failure table
// tested below.
enum class StartBehaviour {
  kNormal,
  kEndsItself,
  kFrameworkException,
  kMissingResource,
  kOtherException
};

// The engine obtains its application from the factory, so a test has no instance to configure
// beforehand. The script and the counters are therefore static, and SetUp resets them for each
// test.
class ScriptedApplication : public DMIDlet {
 public:
  static inline StartBehaviour behaviour = StartBehaviour::kNormal;
  static inline std::function<void()> onTick;
  static inline int made = 0;
  static inline int ticks = 0;

  void startApp() override {
    canvas = new RecordingCanvas;
    DDisplay::getDisplay(this)->setCurrent(canvas);
    // Drops whatever setting the canvas logged, so that a test sees only what follows the start.
    calls().clear();
    switch (behaviour) {
      case StartBehaviour::kNormal:
        break;
      case StartBehaviour::kEndsItself:
        notifyDestroyed();
        break;
      case StartBehaviour::kFrameworkException:
        // No break is needed after the throwing cases, as control never comes back from them.
        throwException(kIOException);
      case StartBehaviour::kMissingResource:
        // Carries a text besides its code; the report is expected to show that text as the thing
        // that failed.
        throwException(0x1000001, u"img/square");
      case StartBehaviour::kOtherException:
        throw std::runtime_error("not a framework exception");
    }
  }
  void tick() override {
    // Counted before the hook runs, so a tick that throws is counted as well.
    ++ticks;
    if (onTick) onTick();
  }
  void pauseApp() override { calls().push_back({"pauseApp"}); }
  void destroyApp(bool unconditional) override {
    calls().push_back({"destroyApp", unconditional ? 1 : 0});
    // Gives up the application's own reference to the canvas once the call is logged.
    canvas.release();
  }

  DCanvasPtr canvas;
};

// Counts the applications made, so a test can show that a failed start never got as far as making
// one.
zan::microedition::midlet::DMIDletPtr makeScripted() {
  ++ScriptedApplication::made;
  return new ScriptedApplication;
}

// Opens the speaker with the engine's own settings but offline, so the tests need no sound device
// and can still look at the driver's paused state.
int openWithoutDevice(hssSpeaker& speaker, int rate, int bits, bool stereo, int music, int sound) {
  return speaker.openOffline(rate, bits, stereo, music, sound);
}

constexpr uint64_t kClockStart = 500000;
constexpr int32_t kScreenWidth = 240;
constexpr int32_t kScreenHeight = 320;

// Puts a scripted application, an offline speaker and a manual clock in place before each test,
// and takes them out afterwards. These are process-wide settings, so anything left behind would
// reach the next test.
class HostEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    calls().clear();
    ScriptedApplication::behaviour = StartBehaviour::kNormal;
    ScriptedApplication::onTick = nullptr;
    ScriptedApplication::made = 0;
    ScriptedApplication::ticks = 0;
    ApplicationFactory::install(makeScripted);
    SoundOutput::setOpener(openWithoutDevice);
    // From here on a test decides when time passes, which the splash tests need to hit the exact
    // tick.
    wince::useManualClock(kClockStart);
    // Without the variable the engine takes itself for a Pocket PC; a value inherited from the
    // caller's environment would change the key mapping.
    unsetenv("SUNNYBEADS_PLATFORM");
  }

  void TearDown() override {
    // Null when the test never made an engine, deleted it itself, or left it to runGameEngine.
    if (engine_ != nullptr) {
      // The window is null once ShutDown has run, so a test that shut the engine down is not put
      // through it twice.
      if (engine_->window() != nullptr) engine_->ShutDown();
      delete engine_;
    }
    cleanUpWindow();
    // A failed start can leave the application registered here, and the next test must begin
    // without one.
    DMIDlet::current.release();
    DMIDlet::setHostApplication(nullptr);
    ApplicationFactory::install(nullptr);
    SoundOutput::setOpener(nullptr);
    wince::stopReplay();
    wince::useRealClock();
    unsetenv("SUNNYBEADS_PLATFORM");
  }

  // A window left behind by a run that ended early, and its class.
  static void cleanUpWindow() {
    // The window has to go first: a window class cannot be unregistered while a window of that
    // class exists.
    if (HWND window = FindWindow(u"GameEngine", u"SunnyBeads")) DestroyWindow(window);
    UnregisterClass(u"GameEngine", nullptr);
  }

  // The engine as Run leaves it just before its loop; the messages of the start dispatched.
  void start() {
    engine_ = new CGameEngine;
    // The order matters: the window, then the display device, then the application that draws on
    // it. A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(engine_->InitInstance(nullptr));
    ASSERT_TRUE(engine_->PrepareDisplay(kScreenWidth, kScreenHeight));
    ASSERT_TRUE(engine_->StartApp());
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
    // Forgets the notifications caused by the start messages, so expectations begin with an empty
    // log.
    calls().clear();
  }

  // Past the splash: the first loop pass.
  void startAndEndSplash() {
    start();
    // One tick is enough, because the splash ends as soon as the clock has moved past the start.
    // The pass that ends it does not tick the application, so the tick count is still 0
    // afterwards.
    wince::advanceManualClock(1);
    ASSERT_TRUE(engine_->RunLoopPass());
    ASSERT_FALSE(engine_->isSplashShown());
  }

  // One message, then one loop pass.
  void send(UINT message, WPARAM wParam, LPARAM lParam) {
    // Posting only queues the message; the loop pass after it delivers it. The result of the pass
    // is ignored because some messages are meant to end the loop.
    ASSERT_TRUE(PostMessage(engine_->window(), message, wParam, lParam));
    engine_->RunLoopPass();
  }

  // A private runtime folder, so the single-instance lock of one test is not another's.
  test_support::RuntimeFolder runtime_{"host-test"};
  // Owned by the fixture and deleted in TearDown. A test that deletes the engine itself must set
  // this to null.
  CGameEngine* engine_ = nullptr;
};

// ---- the loop ----

TEST_F(HostEngine, TheFirstLoopPassOnlyEndsTheSplash) {
  start();
  EXPECT_TRUE(engine_->isSplashShown());
  // The splash ends once the tick count has passed the start of the run.
  EXPECT_TRUE(engine_->RunLoopPass());
  // No time has passed since the start, so the clock equals the starting tick and the splash
  // stays.
  EXPECT_TRUE(engine_->isSplashShown());
  wince::advanceManualClock(1);
  EXPECT_TRUE(engine_->RunLoopPass());
  EXPECT_FALSE(engine_->isSplashShown());
  // The pass that ended the splash did nothing else; the application gets its first tick on the
  // next one.
  EXPECT_EQ(ScriptedApplication::ticks, 0);
  EXPECT_TRUE(engine_->RunLoopPass());
  EXPECT_EQ(ScriptedApplication::ticks, 1);
}

TEST_F(HostEngine, ATickThatEndsTheApplicationEndsTheLoop) {
  startAndEndSplash();
  // Ends the application from inside its own tick, so the same pass has to notice it and return
  // false.
  ScriptedApplication::onTick = [] { DMIDlet::current->notifyDestroyed(); };
  EXPECT_FALSE(engine_->RunLoopPass());
}

TEST_F(HostEngine, CloseAndTheOkCommandEndTheLoopAfterTheirPass) {
  startAndEndSplash();
  // Any command id other than IDOK would do here; it must leave the loop running.
  send(WM_COMMAND, 2, 0);
  EXPECT_TRUE(engine_->isRunning());
  // Read after the first command, whose pass ticked too, so the difference below belongs to the
  // IDOK pass alone.
  const int ticksBefore = ScriptedApplication::ticks;
  send(WM_COMMAND, IDOK, 0);
  EXPECT_FALSE(engine_->isRunning());
  EXPECT_EQ(ScriptedApplication::ticks, ticksBefore + 1);  // the pass still ticked
}

TEST_F(HostEngine, QuitWhileInactiveEndsTheLoop) {
  startAndEndSplash();
  // While inactive the application is not ticked, so this checks that the quit message is still
  // taken from the queue in that state.
  send(WM_ACTIVATE, WA_INACTIVE, 0);
  PostQuitMessage(0);
  engine_->RunLoopPass();
  EXPECT_FALSE(engine_->isRunning());
}

// ---- input ----

struct KeyCase {
  // The virtual key sent, and the code the canvas should get. An empty value means the key is
  // swallowed: no press, repeat or release arrives.
  WPARAM key;
  std::optional<int32_t> delivered;
};

std::vector<Call> keyCalls(int32_t code) {
  return {{"keyPressed", code}, {"keyRepeated", code}, {"keyReleased", code}};
}

class HostEngineKeys : public HostEngine {
 protected:
  // Sends each key down, down again and up, one loop pass per message, and compares the whole log.
  // A key that delivered only some of its three calls would fail as well.
  void expectMapping(const std::vector<KeyCase>& table) {
    for (const KeyCase& c : table) {
      calls().clear();
      send(WM_KEYDOWN, c.key, kKeyRepeatCountOne);
      // The was-down bit is what separates a repeat from a first press; the message is the same
      // otherwise.
      send(WM_KEYDOWN, c.key, kKeyRepeatCountOne | kKeyWasDownBit);
      // A key-up message carries both bits, since the key was down before and is now released.
      send(WM_KEYUP, c.key, kKeyRepeatCountOne | kKeyWasDownBit | kKeyReleasedBit);
      const std::vector<Call> expected = c.delivered ? keyCalls(*c.delivered) : std::vector<Call>{};
      EXPECT_EQ(calls(), expected) << "key 0x" << std::hex << c.key;
    }
  }
};

TEST_F(HostEngineKeys, PocketPcPressRepeatAndRelease) {
  startAndEndSplash();
  ASSERT_FALSE(engine_->isSmartPhone());
  // Several keys may lead to one code: 0x70 and 0xC1 both arrive as 10000, and 0x71, 0x1B and 0xC4
  // as 10001. Keys without a mapping either pass unchanged, like 0x72, or are swallowed, like
  // 0x7C.
  expectMapping({{0x70, 10000},
                 {0x71, 10001},
                 {0x0D, 10002},
                 {0x1B, 10001},
                 {0x72, 0x72},
                 {0x73, 0x73},
                 {0x77, 0x77},
                 {0x78, 0x78},
                 {0xC1, 10000},
                 {0xC2, 10004},
                 {0xC3, 10003},
                 {0xC4, 10001},
                 {0x7C, std::nullopt},
                 {0x87, std::nullopt},
                 {0x5B, std::nullopt},
                 {'5', '5'},
                 {0x25, 0x25}});
}

TEST_F(HostEngineKeys, SmartPhonePressRepeatAndRelease) {
  // Has to be set before the start for the engine to see it; TearDown removes it again.
  setenv("SUNNYBEADS_PLATFORM", "SmartPhone", 1);
  startAndEndSplash();
  ASSERT_TRUE(engine_->isSmartPhone());
  // The first four rows match the Pocket PC table and the others largely trade places: 0x77
  // becomes 10004 instead of passing through, 0xC1 to 0xC4 pass through instead of being mapped,
  // and 0x72 is swallowed while 0x7C is not.
  expectMapping({{0x70, 10000},
                 {0x71, 10001},
                 {0x0D, 10002},
                 {0x1B, 10001},
                 {0x72, std::nullopt},
                 {0x73, std::nullopt},
                 {0x77, 10004},
                 {0x78, 10003},
                 {0xC1, 0xC1},
                 {0xC2, 0xC2},
                 {0xC3, 0xC3},
                 {0xC4, 0xC4},
                 {0x7C, 0x7C},
                 {0x87, 0x87},
                 {0x5B, 0x5B},
                 {'5', '5'}});
}

TEST_F(HostEngine, StylusMessagesReachTheCanvasUnchanged) {
  startAndEndSplash();
  send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(12, 34));
  send(WM_MOUSEMOVE, 0, MAKELPARAM(13, 35));  // no button: ignored
  send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(14, 36));
  // The low word is read as an unsigned number, so 65535 reaches the canvas as 65535 and not as
  // -1.
  send(WM_LBUTTONUP, 0, MAKELPARAM(65535, 0));
  EXPECT_EQ(calls(),
            (std::vector<Call>{{"pressed", 12, 34}, {"dragged", 14, 36}, {"released", 65535, 0}}));
}

TEST_F(HostEngine, StylusPositionsAreMappedBackThroughTheScale) {
  startAndEndSplash();
  wince::PictureGeometry picture;
  // Each canvas pixel covers 3 by 3 window pixels, so the picture is 720 by 960 in the window.
  picture.scale = 3;
  picture.width = kScreenWidth;
  picture.height = kScreenHeight;
  ASSERT_TRUE(wince::setWindowPicture(engine_->window(), picture));
  // The window position (32, 60) divided by 3 gives (10, 20); the remainder of 2 stays within the
  // same canvas pixel.
  wince::testing::PushLeftButton(engine_->window(), true, 3 * 10 + 2, 3 * 20);
  engine_->RunLoopPass();
  // A release outside the picture is clamped to its edge, not dropped, so a stroke that leaves the
  // picture still ends for the canvas. Here 770 becomes 239 and -5 becomes 0.
  wince::testing::PushLeftButton(engine_->window(), false, 3 * kScreenWidth + 50, -5);
  engine_->RunLoopPass();
  // A press is treated differently: x = 721 lies past the 720 pixels of the picture, so no call is
  // logged.
  wince::testing::PushLeftButton(engine_->window(), true, 3 * kScreenWidth + 1, 3);  // beside
  engine_->RunLoopPass();
  EXPECT_EQ(calls(), (std::vector<Call>{{"pressed", 10, 20}, {"released", kScreenWidth - 1, 0}}));
}

// ---- activation ----

TEST_F(HostEngine, DeactivationPausesTheApplicationAndSoundOutput) {
  startAndEndSplash();
  // The paused checks below need a driver, which exists only if the speaker was opened.
  ASSERT_TRUE(SoundOutput::speaker().isOpen());
  send(WM_ACTIVATE, WA_INACTIVE, 0);
  EXPECT_TRUE(engine_->isInactive());
  EXPECT_TRUE(SoundOutput::speaker().driver()->isPaused());
  // The canvas is hidden after the pause, so that it can show what the pause made of it.
  EXPECT_EQ(calls(), (std::vector<Call>{{"pauseApp"}, {"hide"}}));

  // Inactive: messages are still handled, but nothing ticks.
  const int ticksBefore = ScriptedApplication::ticks;
  // The key message gives the pass something to handle, and the tick count must stay where it was.
  send(WM_KEYDOWN, '5', kKeyRepeatCountOne);
  EXPECT_EQ(ScriptedApplication::ticks, ticksBefore);

  // Reactivation resumes the output, restarts the canvas's clock and ticks in the same pass.
  calls().clear();
  send(WM_ACTIVATE, WA_ACTIVE, 0);
  EXPECT_FALSE(engine_->isInactive());
  EXPECT_FALSE(SoundOutput::speaker().driver()->isPaused());
  EXPECT_EQ(calls(), (std::vector<Call>{{"show"}}));
  EXPECT_EQ(ScriptedApplication::ticks, ticksBefore + 1);
}

// ---- shut-down ----

TEST_F(HostEngine, ShutDownDestroysTheApplicationThenTheWindow) {
  startAndEndSplash();
  // Kept because the engine forgets its window on shut-down; the later check shows that there was
  // one to destroy.
  HWND window = engine_->window();
  engine_->ShutDown();
  EXPECT_EQ(calls(), (std::vector<Call>{{"destroyApp", 1}}));
  EXPECT_FALSE(engine_->application());
  EXPECT_FALSE(engine_->display());
  EXPECT_FALSE(DMIDlet::current);
  EXPECT_EQ(engine_->device(), nullptr);
  EXPECT_EQ(engine_->window(), nullptr);
  EXPECT_EQ(FindWindow(u"GameEngine", u"SunnyBeads"), nullptr);
  EXPECT_NE(window, nullptr);
  delete engine_;
  // Stops TearDown from deleting the engine a second time.
  engine_ = nullptr;
  EXPECT_EQ(CGameEngine::instance, nullptr);
  EXPECT_FALSE(SoundOutput::isStarted());
}

// ---- the failure table ----

TEST_F(HostEngine, AnApplicationThatEndsItselfDuringStartDoesNotStart) {
  ScriptedApplication::behaviour = StartBehaviour::kEndsItself;
  engine_ = new CGameEngine;
  ASSERT_TRUE(engine_->InitInstance(nullptr));
  ASSERT_TRUE(engine_->PrepareDisplay(kScreenWidth, kScreenHeight));
  // No exception is involved: the application asked to be destroyed during startApp, and StartApp
  // reports that as a plain false.
  EXPECT_FALSE(engine_->StartApp());
}

TEST_F(HostEngine, AFrameworkExceptionFromStartIsReported) {
  ScriptedApplication::behaviour = StartBehaviour::kFrameworkException;
  engine_ = new CGameEngine;
  ASSERT_TRUE(engine_->InitInstance(nullptr));
  ASSERT_TRUE(engine_->PrepareDisplay(kScreenWidth, kScreenHeight));
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(engine_->StartApp());
  // Two reports are expected: the engine's, with the code in hexadecimal and the exception's name,
  // and the host's one-line summary.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "Error!: StartApp - unhadled exception 0x6000000!\nIOException\n"
            "sunnybeads: the start failed: IOException\n");
  // After a framework exception the engine still holds the application, in contrast to the unknown
  // exception tested further down.
  EXPECT_TRUE(engine_->application());
}

TEST_F(HostEngine, AStartThatNamesWhatFailedShowsItAndEndsWithAFailure) {
  ScriptedApplication::behaviour = StartBehaviour::kMissingResource;
  // The replay closes the program at 10000 should the failure be shown and wait for an answer, so
  // the test cannot hang there.
  wince::startReplay({{10000, wince::ReplayAction::kEnd, 0, 0}});
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(zan::host::runGameEngine(nullptr, kScreenWidth, kScreenHeight),
            zan::host::kExitStartFailed);
  // With a text at hand, the summary names img/square instead of the exception.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "Error!: StartApp - unhadled exception 0x1000001!\n1000001\nimg/square\n"
            "sunnybeads: the start failed: img/square\n");
  // runGameEngine removed its engine after the failed start, so the fixture has nothing to clean
  // up.
  EXPECT_EQ(CGameEngine::instance, nullptr);
}

TEST_F(HostEngine, AnyOtherExceptionFromStartIsReportedAndDropsTheApplication) {
  ScriptedApplication::behaviour = StartBehaviour::kOtherException;
  engine_ = new CGameEngine;
  ASSERT_TRUE(engine_->InitInstance(nullptr));
  ASSERT_TRUE(engine_->PrepareDisplay(kScreenWidth, kScreenHeight));
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(engine_->StartApp());
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "Error!: StartApp - unknown exception!\nsunnybeads: the start failed: unknown "
            "exception\n");
  // Here the application and the display are let go, unlike after a framework exception.
  EXPECT_FALSE(engine_->application());
  EXPECT_FALSE(engine_->display());
}

TEST_F(HostEngine, ADisplayTheKitCannotMakeEndsTheRunSilently) {
  const struct {
    int32_t width;
    // Zero, negative, too large together, and the value at which the command line's numbers
    // saturate.
    int32_t height;
  } sizes[] = {{0, 320}, {240, -1}, {5000, 5000}, {2147483647, 320}};
  for (const auto& size : sizes) {
    engine_ = new CGameEngine;
    ASSERT_TRUE(engine_->InitInstance(nullptr));
    EXPECT_FALSE(engine_->PrepareDisplay(size.width, size.height)) << size.width;
    EXPECT_EQ(engine_->device(), nullptr);
    delete engine_;
    engine_ = nullptr;
    // InitInstance had already made a window, and one left standing would make the next round's
    // InitInstance fail.
    cleanUpWindow();
  }
  // PrepareDisplay failed before StartApp could run, so the factory was never called.
  EXPECT_EQ(ScriptedApplication::made, 0);
}

TEST_F(HostEngine, AnotherWindowOfTheProgramMakesTheStartFail) {
  start();
  CGameEngine* first = engine_;
  CGameEngine::instance = nullptr;  // a second engine only to look for the first one's window
  auto* second = new CGameEngine;
  EXPECT_FALSE(second->InitInstance(nullptr));
  EXPECT_EQ(second->window(), nullptr);
  delete second;
  // Deleting the second engine leaves the instance pointer null, so the first engine is put back
  // for TearDown.
  CGameEngine::instance = first;
}

TEST(HostEngineDeathTest, ASecondEngineInOneProcessEndsIt) {
  // The threadsafe style starts the test program anew for the child, so threads in the parent are
  // not carried into a forked copy.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        new CGameEngine;
        new CGameEngine;
      },
      ::testing::ExitedWithCode(EXIT_FAILURE), "Error!: GameEngine already exists!");
}

// ---- whole runs ----

TEST_F(HostEngine, ARunWithAReplayEndsInOrder) {
  // Each entry gives a time, an action and its arguments. Key 0x70 is mapped to 10000, which is
  // what the canvas should log.
  wince::startReplay({{200, wince::ReplayAction::kKeyDown, 0x70, 0},
                      {300, wince::ReplayAction::kKeyUp, 0x70, 0},
                      {500, wince::ReplayAction::kEnd, 0, 0}});
  EXPECT_EQ(zan::host::runGameEngine(nullptr, kScreenWidth, kScreenHeight),
            zan::host::kExitNormally);
  EXPECT_EQ(CGameEngine::instance, nullptr);
  // Only a lower bound, as the exact number of ticks is not the point of the run.
  EXPECT_GT(ScriptedApplication::ticks, 0);
  // The replay's end closes the window: the application is paused (what a pause saves is
  // saved) before it is destroyed.
  EXPECT_EQ(
      calls(),
      (std::vector<Call>{
          {"keyPressed", 10000}, {"keyReleased", 10000}, {"pauseApp", 0}, {"destroyApp", 1}}));
  EXPECT_EQ(FindWindow(u"GameEngine", u"SunnyBeads"), nullptr);
}

TEST_F(HostEngine, AnExceptionEscapingTheRunIsReportedAndTheEngineKept) {
  ScriptedApplication::onTick = [] { throwException(kIllegalStateException, u"broken tick"); };
  wince::startReplay({{10000, wince::ReplayAction::kEnd, 0, 0}});
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(zan::host::runGameEngine(nullptr, kScreenWidth, kScreenHeight),
            zan::host::kExitRunFailed);
  // The engine's report puts the name and the text on separate lines, while the summary joins them
  // with a colon.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "Error!: Run - unhadled exception 0x5000100!\nIllegalStateException\r\nbroken tick\n"
            "sunnybeads: the run failed: IllegalStateException: broken tick\n");
  ASSERT_NE(CGameEngine::instance, nullptr);
  // Left in place, this engine would make the next constructor end the whole process.
  engine_ = CGameEngine::instance;  // cleaned up by the fixture
}

TEST_F(HostEngine, WithoutAnApplicationTheRunReportsTheMissingObject) {
  // Undoes the installation made by SetUp, so the engine asks for an application and gets none.
  ApplicationFactory::install(nullptr);
  wince::startReplay({{10000, wince::ReplayAction::kEnd, 0, 0}});
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(zan::host::runGameEngine(nullptr, kScreenWidth, kScreenHeight),
            zan::host::kExitRunFailed);
  // This exception has no text: the report shows an empty line in its place and the summary leaves
  // out the colon.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "Error!: Run - unhadled exception 0x5000080!\nNullPointerException\r\n\n"
            "sunnybeads: the run failed: NullPointerException\n");
  engine_ = CGameEngine::instance;
}

TEST_F(HostEngine, WinMainReturnsZeroAndUsesTheCommandLine) {
  wince::startReplay({{100, wince::ReplayAction::kEnd, 0, 0}});
  // Not const, because WinMain is handed a pointer to writable characters.
  std::u16string line = u"/nofullscreen /width=200 /height=300";
  int32_t width = 0;
  // The display is asked during a tick, since the run has ended by the time WinMain returns. The
  // initial 0 would remain if no tick took place.
  ScriptedApplication::onTick = [&width] {
    width = DDisplay::getDisplay(DMIDlet::current)->getWidth();
  };
  EXPECT_EQ(zan::host::WinMain(nullptr, nullptr, line.data(), SW_SHOW), 0);
  EXPECT_EQ(width, 200);
}

}  // namespace
