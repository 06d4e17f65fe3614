// The application object's fixed step, counted over a manual clock: when a step is due, the
// catch-up rule, the paint gate, pausing and the restart of the frame clock.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GameLib.h"
#include "InputState.h"
#include "ScreenCanvas.h"
#include "displaykit/DisplayKit.h"
#include "win/microedition/lcdui/DDisplay.h"
#include "wince/WinCE.h"

namespace {

using namespace zan::lang;
using gamelib::GameLib;
using gamelib::InputState;
using gamelib::ScreenCanvas;
using zan::microedition::lcdui::DDisplay;
using zan::microedition::lcdui::DDisplayPtr;

// Counts what the step asks of the game; an update may take time on the clock.
class CountingGame : public gamelib::GameObject {
 public:
  void update() override {
    ++updates;
    sawPausedFlag.push_back(GameLib::pausedSinceTick);
    wince::advanceManualClock(updateMillis);
  }
  void paint(zan::microedition::lcdui::DGraphicsPtr) override { ++paints; }
  void pauseGame(bool paused) override { pauses += paused ? 1 : 0; }

  int updates = 0;
  int paints = 0;
  int pauses = 0;
  uint64_t updateMillis = 0;
  std::vector<uint8_t> sawPausedFlag;
};

class GameLibTick : public ::testing::Test {
 protected:
  void SetUp() override {
    wince::useManualClock(kStart);
    device_ = std::make_unique<displaykit::DisplayDevice>(
        nullptr, displaykit::DisplayParameters{240, 320, 0, 1});
    application_ = GameLib::createInstance();
    display_ = new DDisplay(device_.get());
    GameLib::canvas = new ScreenCanvas;
    display_->setCurrent(GameLib::canvas);
    game_ = new CountingGame;
    GameLib::game = game_;
    GameLib::initStatics();
    GameLib::stepTime = 1000;
    GameLib::lastTickDuration = 0;
    GameLib::pausedSinceTick = 0;
    ScreenCanvas::resetInput();
  }
  void TearDown() override {
    display_->setCurrent(nullptr);
    GameLib::releaseStatics();
    game_ = nullptr;
    display_.release();
    zan::microedition::midlet::DMIDlet::current.release();
    application_.release();
    device_.reset();
    wince::useRealClock();
  }

  void tickAt(uint64_t clock) {
    wince::useManualClock(clock);
    application_->tick();
  }

  static constexpr uint64_t kStart = 1000;
  std::unique_ptr<displaykit::DisplayDevice> device_;
  gamelib::GameLibPtr application_;
  DDisplayPtr display_;
  CountingGame* game_ = nullptr;  // held by GameLib::game
};

TEST_F(GameLibTick, AStepIsDueWhenTheClockReachesTheLastStepPlus42) {
  tickAt(1041);
  EXPECT_EQ(game_->updates, 0);
  EXPECT_EQ(GameLib::stepTime, 1000);
  tickAt(1042);
  EXPECT_EQ(game_->updates, 1);
  EXPECT_EQ(game_->paints, 1);
  EXPECT_EQ(GameLib::stepTime, 1042);
  tickAt(1043);
  EXPECT_EQ(game_->updates, 1);
}

// The host's message wait sleeps until then: a step late, or one early, is a step lost.
TEST_F(GameLibTick, EveryTickTellsTheHostWhenTheNextStepIsDue) {
  const struct {
    uint64_t clock;
    uint64_t due;
  } passes[] = {{1010, 1042}, {1042, 1084}, {1083, 1084}, {1200, 1126}, {1200, 1168}};
  for (const auto& pass : passes) {
    tickAt(pass.clock);
    EXPECT_EQ(wince::nextStepDue(), pass.due) << pass.clock;
  }
  wince::setNextStepDue(0);
}

TEST_F(GameLibTick, ALateClockCatchesUpOneStepPerPass) {
  std::vector<int64_t> stepTimes;
  for (int pass = 0; pass < 20; ++pass) {
    tickAt(1500);
    stepTimes.push_back(GameLib::stepTime);
  }
  EXPECT_EQ(game_->updates, 11);  // 1042, 1084, ..., 1462
  EXPECT_EQ(stepTimes[0], 1042);
  EXPECT_EQ(stepTimes[10], 1462);
  EXPECT_EQ(stepTimes[19], 1462);
}

TEST_F(GameLibTick, AClockTooFarBehindGivesTheCatchUpUp) {
  tickAt(1714);  // 672 behind: still caught up
  EXPECT_EQ(GameLib::stepTime, 1042);
  GameLib::stepTime = 1000;
  tickAt(1715);  // 673 behind: the nominal time jumps to the clock, and the step still runs
  EXPECT_EQ(game_->updates, 2);
  EXPECT_EQ(GameLib::stepTime, 1715);
  tickAt(1756);
  EXPECT_EQ(game_->updates, 2);
  tickAt(1757);
  EXPECT_EQ(game_->updates, 3);
}

// After a stall the step runs at once and the steps go on a period apart from it: neither the
// host's wait nor the next step comes a period late.
TEST_F(GameLibTick, TheStepsAfterAStallFollowItAPeriodApart) {
  const struct {
    uint64_t clock;
    int updates;
    int64_t stepTime;
    uint64_t due;
  } passes[] = {
      {5000, 1, 5000, 5042}, {5041, 1, 5000, 5042}, {5042, 2, 5042, 5084}, {5084, 3, 5084, 5126}};
  for (const auto& pass : passes) {
    tickAt(pass.clock);
    EXPECT_EQ(game_->updates, pass.updates) << pass.clock;
    EXPECT_EQ(GameLib::stepTime, pass.stepTime) << pass.clock;
    EXPECT_EQ(wince::nextStepDue(), pass.due) << pass.clock;
  }
  wince::setNextStepDue(0);
}

TEST_F(GameLibTick, ThePaintGateFollowsThePreviousTicksDuration) {
  GameLib::lastTickDuration = 51;
  tickAt(1042);
  EXPECT_EQ(game_->paints, 1);
  GameLib::lastTickDuration = 52;
  tickAt(1084);
  EXPECT_EQ(game_->paints, 1);
  EXPECT_EQ(game_->updates, 2);
}

TEST_F(GameLibTick, ASlowStepSkipsThePaintOfTheNextStepOnly) {
  game_->updateMillis = 60;
  tickAt(1042);  // the previous tick was quick: painted; this one takes 60 ms
  EXPECT_EQ(game_->paints, 1);
  EXPECT_EQ(GameLib::lastTickDuration, 60);
  game_->updateMillis = 0;
  tickAt(1102);  // behind, so the step runs at once, but unpainted
  EXPECT_EQ(game_->updates, 2);
  EXPECT_EQ(game_->paints, 1);
  tickAt(1102);  // a pass without a step measures close to 0 again
  EXPECT_EQ(GameLib::lastTickDuration, 0);
  tickAt(1126);
  EXPECT_EQ(game_->updates, 3);
  EXPECT_EQ(game_->paints, 2);
}

TEST_F(GameLibTick, OneKeyEventIsAppliedPerStepBeforeTheUpdate) {
  GameLib::canvas->keyPressed('5');
  GameLib::canvas->keyReleased('5');
  tickAt(1041);
  EXPECT_EQ(InputState::fire, 0);
  tickAt(1042);
  EXPECT_EQ(InputState::fire, 1);
  tickAt(1084);
  EXPECT_EQ(InputState::fire, 0);
}

TEST_F(GameLibTick, PauseQueuesThePauseKeyAndSelectsTheDefaultProfile) {
  GameLib::canvas->selectKeyProfile(1);
  application_->pauseApp();
  EXPECT_EQ(game_->pauses, 1);
  EXPECT_EQ(GameLib::pausedSinceTick, 1);
  EXPECT_EQ(GameLib::canvas->getKeyProfile(), 0);
  EXPECT_EQ(ScreenCanvas::keyWriteIndex, 1);
  EXPECT_EQ(ScreenCanvas::keyEvents[0].keyCode, -4);
  EXPECT_EQ(ScreenCanvas::keyEvents[0].pressed, 1);
  EXPECT_EQ(ScreenCanvas::keyEvents[1].keyCode, -4);
  EXPECT_EQ(ScreenCanvas::keyEvents[1].pressed, 0);
  tickAt(1042);
  tickAt(1084);
  EXPECT_EQ(ScreenCanvas::keyReadIndex, -1);
  EXPECT_EQ(InputState::lastKeyCode, -4);
}

TEST_F(GameLibTick, ThePausedFlagSurvivesTicksWithoutAStep) {
  application_->pauseApp();
  // Reactivation: the canvas is shown again and restarts the clock.
  wince::useManualClock(5000);
  display_->setCurrent(GameLib::canvas);
  EXPECT_EQ(GameLib::stepTime, 5000);
  tickAt(5001);  // no step is due yet
  EXPECT_EQ(GameLib::pausedSinceTick, 1);
  tickAt(5042);
  ASSERT_EQ(game_->sawPausedFlag.size(), 1u);
  EXPECT_EQ(game_->sawPausedFlag[0], 1);  // the first update after the pause sees it
  EXPECT_EQ(GameLib::pausedSinceTick, 0);
}

TEST_F(GameLibTick, ShowingTheCanvasAfterALongPauseRunsNoBurstOfSteps) {
  wince::useManualClock(60000);
  display_->setCurrent(GameLib::canvas);
  for (int pass = 0; pass < 10; ++pass) tickAt(60041);
  EXPECT_EQ(game_->updates, 0);
  for (int pass = 0; pass < 10; ++pass) tickAt(60042);
  EXPECT_EQ(game_->updates, 1);
}

TEST_F(GameLibTick, StepsCountedOverVirtualTime) {
  // Every clock read moves a virtual clock on by 1 ms, as in a replay: passes of the loop
  // then run steps at the nominal 42 ms, whatever the number of passes.
  GameLib::stepTime = 2000;
  wince::useVirtualClock(2000, 1);
  int passes = 0;
  while (GameLib::stepTime < 2000 + 42 * 100) {
    application_->tick();
    ++passes;
  }
  EXPECT_EQ(game_->updates, 100);
  EXPECT_GT(passes, 100);
}

// ---- the application's other operations ----

TEST(GameLibOperations, NamesAndProperties) {
  EXPECT_EQ(GameLib::resolutionFileName(240, 320)->view(), u"/240x320.dat");
  EXPECT_EQ(GameLib::resolutionFileName(480, 640)->view(), u"/480x640.dat");
  gamelib::GameLibPtr application = new GameLib;
  EXPECT_EQ(application->getAppProperty(new DString(u"app.name"))->view(), u"SunnyBeads");
  EXPECT_FALSE(application->getAppProperty(new DString(u"image.path")));
  EXPECT_FALSE(application->getAppProperty(nullptr));
  zan::microedition::midlet::DMIDlet::current.release();
}

TEST(GameLibOperations, FoldersOfThePathValue) {
  const struct {
    std::u16string value;
    std::vector<std::u16string> folders;
  } cases[] = {
      {u"a;b/;", {u"a/", u"b/", u"/"}},
      {u"240x320;common", {u"240x320/", u"common/"}},
      {u"PATH", {u"PATH/"}},
      {u"", {u"/"}},
  };
  for (const auto& c : cases) {
    DStringArrayPtr folders = GameLib::foldersOf(new DString(c.value));
    std::vector<std::u16string> got;
    for (int32_t i = 0; i < folders->length(); ++i) got.emplace_back(folders->get(i)->view());
    EXPECT_EQ(got, c.folders);
  }
}

TEST(GameLibOperations, StringSlots) {
  DStringPtr slot;
  GameLib::versionText(slot);
  EXPECT_EQ(slot->view(), u"v1.0");
  GameLib::appendString(slot, new DString(u"-x"));
  EXPECT_EQ(slot->view(), u"v1.0-x");
  GameLib::assignString(slot, u"y");
  EXPECT_EQ(slot->view(), u"y");
}

}  // namespace
