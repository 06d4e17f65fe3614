/*
 * Fires the menu's commands at a game and checks the level, kind of game, score and screen they
 * leave behind. A test sets the game's fields by hand, or calls interruptGameAt for a paused game
 * behind a menu, then fires an action id and answers a question through the soft keys of the top
 * screen. Where a level should begin, expectIntroOf compares the game with the expected level and
 * counts intros through an observer. The fixture attaches that observer after its base is set up
 * and detaches it before the base is torn down.
 */
#include <gtest/gtest.h>

#include "GUIEventCode.h"
#include "GameActionId.h"
#include "GamePlayObserver.h"
#include "GameState.h"
#include "InputState.h"
#include "WidgetState.h"
#include "sunnybeads/support/ActionPassFixture.h"
#include "win/lang/DSystem.h"
#include "wince/WinCE.h"

using namespace sunnybeads;
using gamelib::GUIEventCode;
using gamelib::GUIWidgetPtr;
using gamelib::InputState;
using gamelib::WidgetState;
using zan::lang::DString;

namespace {

constexpr int32_t kIdleState = 0;
constexpr int32_t kGameScreen = 1;

class CommandsTest : public test::ActionPassFixture {
 protected:
  // The observer is a member of this fixture, so the game must let go of it before the fixture is
  // gone. The clock is shared by the whole program, and one test here sets it by hand.
  void TearDown() override {
    game->playObserver = nullptr;
    wince::useRealClock();
    ActionPassFixture::TearDown();
  }
  void SetUp() override {
    ActionPassFixture::SetUp();
    game->playObserver = &observer;
  }
  // The level has been started as the kind of game, and its intro built for the menus.
  void expectIntroOf(int32_t level, uint8_t arcade) {
    EXPECT_EQ(game->level, level);
    EXPECT_EQ(game->arcade, arcade);
    EXPECT_EQ(game->gameState, GameState::kIdle);
    EXPECT_EQ(game->screenMode, Game::ScreenMode::kMenus);
    // Exactly one intro since the last check: a missing intro and a second one both fail. The
    // count then moves on, so a test can call this again after another command.
    EXPECT_EQ(observer.intros, introsSeen + 1);
    introsSeen = observer.intros;
  }
  struct IntroCounter : GamePlayObserver {
    void levelIntroBuilt() override { ++intros; }
    int intros = 0;
  } observer;
  int introsSeen = 0;
  // A game of the kind at the level, interrupted by the in-game menu.
  void interruptGameAt(int32_t level, uint8_t arcade) {
    game->level = level;
    game->arcade = arcade;
    // This starts the level without its intro, so the next expectIntroOf counts only the intro of
    // the command under test.
    game->startLevel(level);
    game->gameState = kIdleState;
    // Set directly and not through pauseGame, which would also store a progress game and so give
    // later commands a save to continue.
    game->paused = 1;
    engine->pushScreen(new gamelib::GUIWidget(gamelib::GUIWidget::kAnonymous));  // in-game menu
    game->processActions();
  }
  void answer(int32_t softKey) { trigger(engine->topScreen(), softKey); }
};

TEST_F(CommandsTest, FirstRunProgressGameShowsLevelZeroAtOnce) {
  game->arcade = 1;  // an arcade game played and ended before
  fire(GameActionId::kProgressGame);
  expectIntroOf(0, 0);
  EXPECT_EQ(game->points, 0);
}

TEST_F(CommandsTest, ProgressGameWithSomethingToContinueAsks) {
  game->highestLevel = 2;
  fire(GameActionId::kProgressGame);
  EXPECT_TRUE(topShows(u"ASK_NEW_CONTINUE"));
  // Counted with the question on top. The same count afterwards, with the question gone, means the
  // level choice took its place instead of being stacked on it.
  const int32_t screens = engine->screenCount();
  answer(GUIEventCode::kSoftKey2);  // "NEW_GAME": the progress level choice instead
  EXPECT_EQ(engine->screenCount(), screens);
  EXPECT_FALSE(topShows(u"ASK_NEW_CONTINUE"));
}

TEST_F(CommandsTest, LevelChoiceEnablesTheReachedLevelsAndFocusesTheHighest) {
  game->highestLevel = 3;
  GUIWidgetPtr choice = game->createLevelScreen(true);
  engine->pushScreen(choice);
  game->processActions();
  GUIWidgetPtr list = choice->findChild(Game::kLevelListId, false);
  for (int32_t i = 0; i < kLevelCount; ++i) {
    SCOPED_TRACE(i);
    GUIWidgetPtr button = list->findChild(Game::kFirstLevelButtonId + i, false);
    EXPECT_EQ(button->hasPendingState(WidgetState::kEnabled), i <= 3);
    EXPECT_EQ(button->hasPendingState(WidgetState::kFocused), i == 3);
    if (i > 3) {
      EXPECT_TRUE(button->isFocusable());
    }
  }
}

struct LockedCase {
  const char* what;
  int32_t firstId;
};

TEST_F(CommandsTest, ALockedLevelIsRefusedAndLeavesTheInterruptedGame) {
  const LockedCase cases[] = {{"arcade", GameActionId::kArcadeLevel},
                              {"progress", GameActionId::kProgressLevel}};
  for (const LockedCase& c : cases) {
    SCOPED_TRACE(c.what);
    game->highestLevel = 3;
    interruptGameAt(2, 1);
    const int32_t screens = engine->screenCount();
    // Level index 5 lies above the highest level 3. The message counts from one, hence the 6
    // expected in its text.
    fire(c.firstId + 5);
    EXPECT_TRUE(topShows(u"LEVEL_UNAVAILABLE"));  // no question about the running game first
    EXPECT_EQ(
        textOf(zan::lang::dynamicCast<DString>(engine->getObject(new DString(u"%CUR_LEVEL_NUM%")))),
        u"6");
    EXPECT_EQ(game->level, 2);
    answer(GUIEventCode::kSoftKey1);  // "OK"
    EXPECT_EQ(engine->screenCount(), screens);
    // Restart still finds the arcade game at level 2, which shows that the refusal changed neither
    // its level, its kind nor its pause.
    fire(GameActionId::kRestartLevel);
    expectIntroOf(2, 1);
    engine->closeScreens();
  }
}

TEST_F(CommandsTest, AnInterruptedArcadeGameIsOnlyDroppedOnYes) {
  game->highestLevel = 4;
  interruptGameAt(1, 1);
  fire(GameActionId::kArcadeLevel + 3);
  EXPECT_TRUE(topShows(u"TERMINATE_CURRENT_GAME"));
  answer(GUIEventCode::kSoftKey2);  // "NO"
  EXPECT_EQ(game->paused, 1);
  EXPECT_EQ(game->level, 1);
  fire(GameActionId::kArcadeLevel + 3);
  answer(GUIEventCode::kSoftKey1);  // "YES"
  EXPECT_EQ(game->paused, 0);
  expectIntroOf(3, 1);
}

TEST_F(CommandsTest, NoThenContinueStillResumesTheOldGame) {
  game->highestLevel = 4;
  interruptGameAt(1, 1);
  fire(GameActionId::kArcadeLevel + 3);
  answer(GUIEventCode::kSoftKey2);
  fire(GameActionId::kContinue);
  EXPECT_EQ(game->screenMode, kGameScreen);
  EXPECT_EQ(game->level, 1);
}

TEST_F(CommandsTest, AnInterruptedProgressGameGivesWayToAnArcadeLevelAtOnce) {
  game->highestLevel = 4;
  interruptGameAt(2, 0);
  // The interrupted game has arcade 0, so no question comes up; the same command over an arcade
  // game would ask first.
  fire(GameActionId::kArcadeLevel + 1);
  expectIntroOf(1, 1);
}

TEST_F(CommandsTest, ContinueResumesAPauseOrShowsTheMessageOfAGameThatEndedBehindTheMenu) {
  fire(GameActionId::kContinue);  // nothing paused: nothing to continue
  EXPECT_EQ(game->screenMode, 0);
  for (int32_t ended = 4; ended <= 7; ++ended) {
    interruptGameAt(0, 0);
    game->gameState = ended;
    fire(GameActionId::kContinue);
    // The game screen shows the message of the ended state, which the next tap dismisses.
    EXPECT_EQ(game->screenMode, kGameScreen) << ended;
    EXPECT_EQ(game->gameState, ended);
    EXPECT_EQ(game->paused, 0);
    // Back to the menus with paused already 0, so the second Continue has nothing to act on
    // although gameState still holds the ended value.
    game->setScreen(0);
    fire(GameActionId::kContinue);  // the message was shown: nothing is left to continue
    EXPECT_EQ(game->screenMode, 0) << ended;
  }
  interruptGameAt(0, 0);
  fire(GameActionId::kContinue);
  EXPECT_EQ(game->screenMode, kGameScreen);
  EXPECT_EQ(game->paused, 0);
}

TEST_F(CommandsTest, RestartBeginsTheLevelAgainWithItsStartingScore) {
  fire(GameActionId::kRestartLevel);  // nothing interrupted
  EXPECT_EQ(engine->screenCount(), 0);
  interruptGameAt(2, 0);
  // Written after startLevel so that it cannot overwrite them. The restart drops the 120 points
  // earned in the level, 420 back to 300.
  game->pointsAtLevelStart = 300;
  game->points = 420;
  fire(GameActionId::kRestartLevel);
  EXPECT_EQ(game->points, 300);
  expectIntroOf(2, 0);
}

TEST_F(CommandsTest, RestartPlaysALevelLostBehindTheMenuButNotOneCompleted) {
  for (int32_t completed : {6, 7}) {
    interruptGameAt(3, 0);  // level already raised to the next one
    game->gameState = completed;
    game->pointsAtLevelStart = 100;
    game->points = 180;
    const int32_t screens = engine->screenCount();
    fire(GameActionId::kRestartLevel);
    EXPECT_EQ(game->points, 180) << completed;
    EXPECT_EQ(engine->screenCount(), screens) << completed;
  }
  interruptGameAt(2, 0);
  game->gameState = 4;
  game->pointsAtLevelStart = 100;
  game->points = 130;
  fire(GameActionId::kRestartLevel);
  EXPECT_EQ(game->points, 100);
  expectIntroOf(2, 0);
}

TEST_F(CommandsTest, YesToContinueResumesTheSavedGameWithoutTheIntro) {
  game->highestLevel = 2;
  game->level = 1;
  game->startLevel(1);
  game->gameState = kIdleState;
  game->points = 77;
  game->saveGame();
  // Points, level and kind are all changed after saving, so the values checked below can only come
  // from the stored game.
  game->points = 0;
  game->level = 0;
  game->arcade = 1;
  fire(GameActionId::kContinueSaved);
  EXPECT_EQ(game->arcade, 0);
  EXPECT_EQ(game->level, 1);
  EXPECT_EQ(game->points, 77);
  EXPECT_EQ(game->screenMode, kGameScreen);
  EXPECT_EQ(engine->screenCount(), 0);
}

TEST_F(CommandsTest, YesToContinueWithoutASavedGameStartsTheHighestLevel) {
  game->highestLevel = 2;
  game->points = 55;
  fire(GameActionId::kContinueSaved);
  expectIntroOf(2, 0);
  EXPECT_EQ(game->points, 0);
}

TEST_F(CommandsTest, NewGameStartsLevelZeroWhenNothingIsReached) {
  fire(GameActionId::kNewGame);
  expectIntroOf(0, 0);
}

TEST_F(CommandsTest, ProgressGameBehindAnArcadeGameAsksFirst) {
  interruptGameAt(0, 1);
  fire(GameActionId::kProgressGame);
  EXPECT_TRUE(topShows(u"TERMINATE_CURRENT_GAME"));
  answer(GUIEventCode::kSoftKey1);  // nothing to continue: straight to level 0
  expectIntroOf(0, 0);

  // The second round has a highest level of 2, so the YES leads on to a second question where the
  // first round went straight to level 0.
  engine->closeScreens();
  game->highestLevel = 2;
  interruptGameAt(1, 1);
  fire(GameActionId::kProgressGame);
  answer(GUIEventCode::kSoftKey1);
  EXPECT_TRUE(topShows(u"ASK_NEW_CONTINUE"));
}

TEST_F(CommandsTest, StartOfPlayResetsTheInputAndStartsTheClocks) {
  // The hand-set clock stands still, so the time read here and the time the command reads are
  // equal to the millisecond.
  wince::useManualClock(123456);
  const int64_t now = zan::lang::DSystem::currentTimeMillis();
  game->paused = 1;
  InputState::left = 1;
  fire(GameActionId::kStartLevel);
  EXPECT_EQ(game->timeBase, now);
  EXPECT_EQ(game->keyRepeatTime, now);
  EXPECT_EQ(InputState::left, 0);
  EXPECT_EQ(game->screenMode, kGameScreen);
  EXPECT_EQ(game->paused, 0);
}

}  // namespace
