// The game screen's step: taps and keys to cells, the cursor, selection, moves and their
// sound, the time bar, the cursor bob, falling decorations, the pause controls, the end
// displays and the level jump.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "CellState.h"
#include "CellType.h"
#include "Game.h"
#include "GameResources.h"
#include "GoalType.h"
#include "InputState.h"
#include "ScreenCanvas.h"
#include "SoundManager.h"
#include "sunnybeads/support/BoardText.h"
#include "sunnybeads/support/LevelBytes.h"
#include "sunnybeads/support/PlayHarness.h"
#include "win/lang/DSystem.h"
#include "wince/WinCE.h"

using namespace sunnybeads;
using sunnybeads::test::PlayHarness;
using sunnybeads::test::statesOf;
using Input = gamelib::InputState;

namespace {

// Handed to each PlayHarness in these tests, so the random draws repeat from run to run and a
// failing case can be replayed.
constexpr uint32_t kSeed = 11;
constexpr int32_t kGreen = 1;
// Geometry comes from the harness, so pixel positions follow it. The expected numbers below rest
// on a 24-pixel square: a moving piece does 12 pixels a step and the cursor bob turns beyond 3.
constexpr int32_t kCell = PlayHarness::kCellSize;
constexpr int32_t kLeft = PlayHarness::kBoardX;
constexpr int32_t kTop = PlayHarness::kBoardY;

// googletest builds a new fixture for each test, so each starts with its own harness and game. The
// Input flags are static and belong to no fixture, which is why tests that set a flag by hand also
// put it back.
class PlayUpdateTest : public ::testing::Test {
 protected:
  // Runs after tests that served no level files too, so that one test's files can't be read by the
  // next.
  void TearDown() override { sunnybeads::test::stopServingLevels(); }

  Game& game() { return play.game(); }
  PlayHarness play{kSeed};
};

}  // namespace

// Where a tap lands: the division rounds down, so positions left of or above the board give a
// negative column or row and are ignored.
struct TapCase {
  const char* name;
  int32_t x;
  int32_t y;
  // False means the tap must leave the selection empty; the column is then not looked at.
  bool selects;  // the piece at (0, 0) or (1, 0)
  int32_t column;
};

class TapTest : public PlayUpdateTest, public ::testing::WithParamInterface<TapCase> {};

// Both reds lie in row 0, so a hit shows in selectedX which of the two columns was computed. For a
// miss the whole board is compared: two plain pieces (0), and the seed (s) that installBoard was
// given at (2, 2).
TEST_P(TapTest, TapToCell) {
  const TapCase& c = GetParam();
  play.installBoard("RR./.../...", {{2, 2, kGreen}});
  play.tapPixel(c.x, c.y);
  if (c.selects) {
    EXPECT_EQ(game().selectedX, c.column);
    EXPECT_EQ(game().selectedY, 0);
  } else {
    EXPECT_EQ(game().selectedX, Game::kNone);
    EXPECT_EQ(statesOf(game()), "00./.../..s");
  }
}

// The cases sit on both sides of each boundary. With 24-pixel squares offset 23 is still column 0
// and 24 is column 1. Two pixels left of the board is the telling one: -2 / 24 cut towards zero
// would give column 0 and select the red piece.
INSTANTIATE_TEST_SUITE_P(
    Positions, TapTest,
    ::testing::Values(TapCase{"TwoPixelsLeftOfTheBoard", kLeft - 2, kTop + 5, false, 0},
                      TapCase{"OnTheLeftEdge", kLeft, kTop + 5, true, 0},
                      TapCase{"LastPixelOfColumn0", kLeft + kCell - 1, kTop, true, 0},
                      TapCase{"FirstPixelOfColumn1", kLeft + kCell, kTop, true, 1},
                      TapCase{"OnePixelAboveTheBoard", kLeft + 5, kTop - 1, false, 0},
                      TapCase{"RightOfTheBoard", kLeft + 3 * kCell, kTop, false, 0},
                      TapCase{"BelowTheBoard", kLeft, kTop + 3 * kCell, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayUpdateTest, TapUsesThePressAndHidesTheCursor) {
  play.installBoard("R../.../...", {{2, 2, kGreen}});
  // The press is written straight into Input instead of going through tapPixel. The harness
  // releases the pointer itself after its step, which would hide whether the game had consumed the
  // press.
  Input::pointerPressed = 1;
  Input::pointerX = kLeft + kCell + 3;
  Input::pointerY = kTop + 2 * kCell + 3;
  play.step();
  EXPECT_EQ(Input::pointerPressed, 0);
  EXPECT_EQ(game().cursorShown, 0);
  EXPECT_EQ(game().cursorX, 1);
  EXPECT_EQ(game().cursorY, 2);
}

// The same tap on a hole has two outcomes. With nothing selected it is ignored without a sound;
// with a selection it counts as a bad target and plays sound 5. In both cases the cursor stays
// where it was: first at column 2, then at column 0, where selecting the piece put it.
TEST_F(PlayUpdateTest, TapOnAHoleMovesNothingAndIsRefusedWithASelection) {
  play.installBoard("R#./.../...", {{2, 2, kGreen}});
  game().cursorX = 2;
  play.tapCell(1, 0);
  EXPECT_EQ(game().cursorX, 2);
  EXPECT_TRUE(play.recorder.words().empty());
  play.tapCell(0, 0);
  play.recorder.clear();
  play.tapCell(1, 0);
  EXPECT_EQ(game().cursorX, 0);
  EXPECT_EQ(game().selectedX, 0);
  // The pan belongs to the selected piece in column 0, not to the tapped column 1. On three
  // columns the pans are -42, 0 and 42, and a pan of 0 is left out of the recorded word.
  EXPECT_EQ(play.recorder.words(), (std::vector<std::string>{"once 5 -42"}));
}

// The holes at (1, 0), (0, 1) and (1, 1) close in the corner piece, so the free cell (2, 0) has no
// path to it. The refusal must leave the game idle and the piece selected, so that the player can
// pick another target at once.
TEST_F(PlayUpdateTest, UnreachableTargetIsRefusedAndKeepsTheSelection) {
  play.installBoard("R#./##./...", {{2, 2, kGreen}});
  play.tapCell(0, 0);
  play.recorder.clear();
  play.tapCell(2, 0);
  EXPECT_EQ(game().gameState, GameState::kIdle);
  EXPECT_EQ(game().selectedX, 0);
  EXPECT_EQ(game().cellAt(0, 0)->state, CellState::kSelected);
  EXPECT_EQ(play.recorder.words(), (std::vector<std::string>{"once 5 -42"}));
}

TEST_F(PlayUpdateTest, TapOnAnEmptyCellWithoutSelectionOnlyMovesTheCursor) {
  play.installBoard("R../.../...", {{2, 2, kGreen}});
  play.tapCell(1, 1);
  EXPECT_EQ(game().gameState, GameState::kIdle);
  EXPECT_EQ(game().cursorX, 1);
  EXPECT_EQ(game().cursorY, 1);
  EXPECT_TRUE(play.recorder.words().empty());
}

TEST_F(PlayUpdateTest, SelectionMovesBetweenRestingPiecesAndRestoresTheMood) {
  play.installBoard("RR./..G/...", {{0, 2, kGreen}});
  // Entering the idle state works out the moods. Without this call the reds would still show 0, as
  // they do in TapToCell, and the return to mood 1 below could not be seen.
  game().setState(GameState::kIdle);  // the two reds show mood 1
  ASSERT_EQ(statesOf(game()), "11./..0/s..");
  play.recorder.clear();
  play.tapCell(1, 0);
  EXPECT_EQ(statesOf(game()), "13./..0/s..");
  play.tapCell(1, 0);  // the selected piece again: nothing
  EXPECT_EQ(statesOf(game()), "13./..0/s..");
  play.tapCell(2, 1);
  // The red piece at (1, 0) goes from 3 back to 1, not to 0: losing the selection brings back the
  // mood it had among its neighbours.
  EXPECT_EQ(statesOf(game()), "11./..3/s..");
  EXPECT_EQ(game().selectedX, 2);
  EXPECT_EQ(game().selectedY, 1);
  // Two sounds for three taps, as the repeated tap is silent. Column 1 is the middle of three, so
  // its word has no pan; column 2 adds 42.
  EXPECT_EQ(play.recorder.words(), (std::vector<std::string>{"once 3", "once 3 42"}));
}

TEST_F(PlayUpdateTest, AppearingAndDisappearingPiecesCannotBeSelected) {
  play.installBoard("RG./.../...", {{2, 2, kGreen}});
  // The states are set on the cells while the game itself stays idle, a state in which taps on
  // resting pieces do select. The refusal must therefore come from the state of the cell.
  game().cellAt(0, 0)->setState(CellState::kAppearing);
  game().cellAt(1, 0)->setState(CellState::kDisappearing);
  play.tapCell(0, 0);
  play.tapCell(1, 0);
  EXPECT_EQ(game().selectedX, Game::kNone);
}

// The cursor is placed by hand, so the test needs no arrow keys and no repeat delay. The first
// press selects the piece under the cursor, the second takes the cursor's new cell as the target
// and starts the move.
TEST_F(PlayUpdateTest, FireActsOnTheCursorCell) {
  play.installBoard("R../.../...", {{2, 2, kGreen}});
  game().cursorX = 0;
  game().cursorY = 0;
  play.pressFor(Input::fire);
  EXPECT_EQ(game().selectedX, 0);
  EXPECT_EQ(Input::fire, 0);
  game().cursorX = 2;
  game().cursorY = 0;
  play.pressFor(Input::fire);
  EXPECT_EQ(game().gameState, GameState::kMove);
  EXPECT_EQ(game().targetX, 2);
}

TEST_F(PlayUpdateTest, HeldKeyStepsTheCursorAtOnceThenEveryFifthStepSkippingHoles) {
  play.installBoard(".#../..../....", {{3, 2, kGreen}});
  // Clearing the repeat time makes the key due on the very first step; otherwise the first move
  // could come later and shift the whole list of columns.
  game().keyRepeatTime = 0;
  Input::right = 1;
  std::vector<int32_t> columns;
  for (int i = 0; i < 16; ++i) {
    play.step();
    columns.push_back(game().cursorX);
  }
  Input::right = 0;
  // Moves at steps 1, 6, 11, 16: over the hole at column 1, then wrapping to column 0.
  EXPECT_EQ(columns, (std::vector<int32_t>{2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 0, 0, 0, 0, 0, 2}));
  // Keys bring the cursor into view, the opposite of a tap, which hides it.
  EXPECT_EQ(game().cursorShown, 1);
}

// Which way the cursor goes for the flags held, from (1, 1) on a 3 x 3 board.
struct KeyCase {
  const char* name;
  // Addresses of the static Input flags, so that one case can hold several keys at the same time.
  std::vector<uint8_t*> flags;
  int32_t x;
  int32_t y;
};

class CursorKeyTest : public PlayUpdateTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(CursorKeyTest, Direction) {
  const KeyCase& c = GetParam();
  play.installBoard(".../.../...", {{2, 2, kGreen}});
  game().cursorX = game().cursorY = 1;
  game().keyRepeatTime = 0;
  // The flags are held for exactly one step and released before the checks, as static flags would
  // otherwise stay pressed.
  for (uint8_t* flag : c.flags) *flag = 1;
  play.step();
  for (uint8_t* flag : c.flags) *flag = 0;
  EXPECT_EQ(game().cursorX, c.x);
  EXPECT_EQ(game().cursorY, c.y);
}

// The two axes are decided separately, so right and down add up to (2, 2), while opposite keys
// don't cancel: left and up win. A diagonal flag comes before all of these: downLeft with up ends
// at (0, 2), so up has no effect.
INSTANTIATE_TEST_SUITE_P(
    Keys, CursorKeyTest,
    ::testing::Values(KeyCase{"Left", {&Input::left}, 0, 1}, KeyCase{"Down", {&Input::down}, 1, 2},
                      KeyCase{"LeftWinsOverRight", {&Input::left, &Input::right}, 0, 1},
                      KeyCase{"UpWinsOverDown", {&Input::up, &Input::down}, 1, 0},
                      KeyCase{"RightAndDownGoDiagonally", {&Input::right, &Input::down}, 2, 2},
                      KeyCase{"UpLeft", {&Input::upLeft}, 0, 0},
                      KeyCase{"UpRight", {&Input::upRight}, 2, 0},
                      KeyCase{"DownLeft", {&Input::downLeft}, 0, 2},
                      KeyCase{"DownRight", {&Input::downRight}, 2, 2},
                      KeyCase{"DiagonalBeforeDirection", {&Input::downLeft, &Input::up}, 0, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Key and tap arrive in the same step. The cursor key is due, takes the step and ends it, so the
// piece under the tap is not selected.
TEST_F(PlayUpdateTest, CursorKeyTakesTheStepBeforeAnyTap) {
  play.installBoard("R../.../...", {{2, 2, kGreen}});
  game().keyRepeatTime = 0;
  Input::down = 1;
  play.tapCell(0, 0);
  Input::down = 0;
  EXPECT_EQ(game().selectedX, Game::kNone);
  EXPECT_EQ(Input::pointerPressed, 0);  // released by the harness after the step
}

TEST_F(PlayUpdateTest, MoveSoundPansWithTheNextWaypoint) {
  play.installBoard("R......../........./.........", {{8, 2, kGreen}});
  play.tapCell(0, 0);
  play.recorder.clear();
  play.tapCell(3, 0);
  ASSERT_EQ(game().gameState, GameState::kMove);
  int steps = 0;
  while (game().gameState == GameState::kMove) {
    play.step();
    // The counter includes the landing step. The position is checked only while the move goes on,
    // since it has no meaning once the piece has landed.
    ++steps;
    if (game().gameState == GameState::kMove) {
      EXPECT_EQ(game().movingX % 12, 0);
    }
  }
  EXPECT_EQ(steps, 7);  // 1 + 2 x 3 cells at 12 pixels a step
  // On nine columns neighbouring pans are 14 apart, from -56 in column 0 to -14 in column 3. The
  // first step still aims at the start cell and gives the second -56; after that each column is
  // heard for two steps. Landing stops the loop and plays sound 1.
  std::vector<std::string> expected = {"loop 2 -56", "pan -56", "pan -42", "pan -42", "pan -28",
                                       "pan -28",    "pan -14", "pan -14", "stop 2",  "once 1"};
  // Just the first ten words are compared, so what is recorded after the landing sound plays no
  // part.
  std::vector<std::string> words(play.recorder.words().begin(), play.recorder.words().begin() + 10);
  EXPECT_EQ(words, expected);
}

// With this goal progress holds the milliseconds left. An idle step takes off the time since
// timeBase and moves timeBase to the present, so the same time can't be charged twice.
TEST_F(PlayUpdateTest, TimeBarRunsDownInTheIdleStateAndEndsTheGame) {
  play.installBoard("R../.../...", {{2, 2, kGreen}});
  game().goalType = GoalType::kTimeBar;
  game().progress = 1000;
  play.step();
  EXPECT_EQ(game().progress, 1000 - PlayHarness::kStepMillis);
  EXPECT_EQ(game().timeBase, static_cast<int64_t>(PlayHarness::kClockStart) + 42);
  // 600 ms pass before the next step, which also carries a tap on the piece.
  game().progress = 500;
  // The tap's own step adds the missing 42 ms, so 600 ms count in total: 500 - 600 = -100. The
  // remainder is not raised to 0, and the tap in that step is dropped because the game is over
  // first.
  wince::advanceManualClock(600 - PlayHarness::kStepMillis);
  play.tapCell(0, 0);
  EXPECT_EQ(game().progress, -100);
  EXPECT_EQ(game().gameState, GameState::kGameOver);
  EXPECT_EQ(game().selectedX, Game::kNone);  // the step ended with the game
  EXPECT_EQ(play.recorder.count("once 7"), 1);
}

TEST_F(PlayUpdateTest, TimeBarCountsTheTimeOfAMoveAtTheNextIdleStep) {
  play.installBoard("R../.../...", {{2, 2, kGreen}});
  game().goalType = GoalType::kTimeBar;
  // Large enough that the bar can't run out during the move, which would end the game instead of
  // charging the time.
  game().progress = 100000;
  play.tapCell(0, 0);
  play.tapCell(2, 0);
  ASSERT_EQ(game().gameState, GameState::kMove);
  // Read after both taps, because their steps were still idle ones and took time off the bar. From
  // here timeBase stays put until the game is idle again.
  int64_t before = game().progress;
  play.settle();
  EXPECT_EQ(game().progress, before);  // nothing taken while moving and spawning
  // The debt built up by the move and the spawn. The next idle step pays it in one go, together
  // with its own step time.
  int64_t elapsed = zan::lang::DSystem::currentTimeMillis() - game().timeBase;
  play.step();
  EXPECT_EQ(game().progress, before - elapsed - PlayHarness::kStepMillis);
}

TEST_F(PlayUpdateTest, CursorBobTurnsAtAnEighthOfTheCell) {
  play.installBoard("R../.../...", {{2, 2, kGreen}});
  game().bobOffset = 0;
  game().bobStep = Game::kBobStep;
  play.steps(10);
  EXPECT_EQ(game().bobStep, Game::kBobStep);  // 10 x 0.375 = 3.75 pixels, not above 3
  play.step();
  // Eleven steps make 4.125 pixels, whose whole part 4 is above 24 / 8 = 3. The direction turns
  // but the offset is not cut back to the limit, so it still holds all eleven steps.
  EXPECT_EQ(game().bobOffset, 11 * Game::kBobStep);
  EXPECT_EQ(game().bobStep, -Game::kBobStep);
}

TEST_F(PlayUpdateTest, DecorationsStartOnePerIntervalAndFallStraightDown) {
  play.installBoard("R../.../...", {{2, 2, kGreen}});
  game().continuePausedGame();  // every decoration off the screen
  game().decorationInterval = 2;
  // With interval and counter both at 2 the first step just counts down and the second starts one
  // decoration. Slots fill from the end, 19 before 18.
  game().decorationCounter = 2;
  play.step();
  EXPECT_GT(game().decorationPosition[19][1], GameResources::screenHeight);
  play.step();
  // These are references into the game's arrays, so after the next step they show the new values.
  // That is why the column is copied into x before stepping again.
  const auto& position = game().decorationPosition[19];
  const auto& velocity = game().decorationVelocity[19];
  EXPECT_EQ(velocity[0], 0);
  // For a 24-pixel square the speed lies between 24 / 4 = 6 and 6 + 3 - 1 = 8 pixels a step.
  EXPECT_GE(velocity[1], kCell / 4);
  EXPECT_LE(velocity[1], kCell / 4 + kCell / 8 - 1);
  EXPECT_GE(position[0], 0);
  EXPECT_LT(position[0], GameResources::screenWidth);
  // A decoration starts a quarter of the screen above the top and already falls once in the step
  // that starts it.
  EXPECT_EQ(position[1], -(GameResources::screenHeight / 4) + velocity[1]);
  EXPECT_GT(game().decorationPosition[18][1], GameResources::screenHeight);
  int32_t x = position[0];
  play.step();
  EXPECT_EQ(position[0], x);
  EXPECT_EQ(position[1], -(GameResources::screenHeight / 4) + 2 * velocity[1]);
}

TEST_F(PlayUpdateTest, NoDecorationStartsWhileAllTwentyAreFalling) {
  play.installBoard("R../.../...", {{2, 2, kGreen}});
  game().continuePausedGame();
  game().decorationInterval = 1;
  game().decorationCounter = 1;
  // One starts on each step. The first has then fallen at most 20 x 8 = 160 pixels from above the
  // screen, so none has left when the last one starts.
  play.steps(Game::kDecorationCount);
  for (const auto& position : game().decorationPosition) {
    EXPECT_LE(position[1], GameResources::screenHeight);
  }
  // A full sky draws no random numbers.
  uint64_t seed = game().random->seed();
  play.step();
  EXPECT_EQ(game().random->seed(), seed);
  // A square under 8 pixels does not divide by zero.
  game().cellSize = 4;
  game().continuePausedGame();
  play.step();
  // The base speed is 4 / 4 = 1, and the random part has no range because 4 / 8 is 0.
  EXPECT_EQ(game().decorationVelocity[19][1], 1);
}

TEST_F(PlayUpdateTest, MenuButtonPausesFromEveryPlayingState) {
  for (int32_t state :
       {GameState::kIdle, GameState::kSpawn, GameState::kRemoval, GameState::kMove}) {
    // Each state gets its own harness, as the game of the previous round is left paused in the
    // menus.
    PlayHarness fresh(kSeed);
    fresh.installBoard("R.../..../....", {{3, 2, kGreen}});
    Game& g = fresh.game();
    // A move needs a selection, a path and a target, so it is started by real taps instead of
    // setState. Three cells take seven steps, so the piece is still under way when the button is
    // tapped.
    if (state == GameState::kMove) {
      fresh.tapCell(0, 0);
      fresh.tapCell(3, 0);
    } else if (state != GameState::kIdle) {
      g.setState(state);
    }
    ASSERT_EQ(g.gameState, state);
    fresh.tapPixel(0, 0);
    EXPECT_EQ(g.paused, 1) << state;
    EXPECT_EQ(g.screenMode, Game::ScreenMode::kMenus) << state;
  }
}

TEST_F(PlayUpdateTest, MenuButtonAndSoftKeysDoNothingOnceTheGameHasEnded) {
  for (int32_t state :
       {GameState::kGameOver, GameState::kLevelComplete, GameState::kLastLevelComplete}) {
    play.installBoard("R../.../...", {{2, 2, kGreen}});
    // Written directly, so that the effects of entering the state through setState stay out of the
    // test.
    game().gameState = state;
    play.tapPixel(0, 0);
    play.pressFor(Input::softKey2);
    EXPECT_EQ(game().gameState, state);
    // Neither input counts as the key or tap that leaves an end display in EndDisplayTest, where
    // anyKey is set or a cell is tapped.
    EXPECT_EQ(game().screenMode, Game::ScreenMode::kGame);
    EXPECT_EQ(game().paused, 0);
  }
}

TEST_F(PlayUpdateTest, SoftKeysPause) {
  play.installBoard("R../.../...", {{2, 2, kGreen}});
  play.pressFor(Input::softKey1);
  EXPECT_EQ(game().paused, 1);
  EXPECT_EQ(game().screenMode, Game::ScreenMode::kMenus);
}

// Leaving the end displays: the name entry when the score makes the table, else the menus.
struct EndCase {
  const char* name;
  int32_t state;
  // 50 points make the high score table, 0 don't.
  int32_t points;
  bool byKey;
  int32_t screen;
};

class EndDisplayTest : public PlayUpdateTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndDisplayTest, FirstKeyOrTapLeavesTheDisplay) {
  const EndCase& c = GetParam();
  play.installBoard("R../.../...", {{2, 2, kGreen}});
  game().gameState = c.state;
  game().points = c.points;
  // A step without input comes first, to show that the display does not close by itself.
  play.step();
  EXPECT_EQ(game().screenMode, Game::ScreenMode::kGame);  // waits for the player
  // Cleared so that the first word recorded afterwards comes from leaving the display.
  play.recorder.clear();
  if (c.byKey) {
    Input::anyKey = 1;
    play.step();
  } else {
    play.tapCell(2, 2);
  }
  EXPECT_EQ(game().screenMode, c.screen);
  EXPECT_EQ(play.recorder.words().front(), "stopall");
}

INSTANTIATE_TEST_SUITE_P(Ends, EndDisplayTest,
                         ::testing::Values(EndCase{"GameOverHiscoreByKey", GameState::kGameOver, 50,
                                                   true, Game::ScreenMode::kNameEntry},
                                           EndCase{"GameOverNoScoreByTap", GameState::kGameOver, 0,
                                                   false, Game::ScreenMode::kMenus},
                                           EndCase{"LastLevelHiscoreByTap",
                                                   GameState::kLastLevelComplete, 50, false,
                                                   Game::ScreenMode::kNameEntry}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayUpdateTest, LevelCompleteDisplayStartsTheNextLevelOnAKey) {
  sunnybeads::test::LevelHeader header;
  header.width = 5;
  header.height = 4;
  sunnybeads::test::serveLevels({{"2.bin", sunnybeads::test::levelBytes(header)}});
  play.installBoard("R../.../...", {{2, 2, kGreen}});
  game().levelCount = 3;
  // While this display is up, level already names the level to start: 2 reads 2.bin, the last of
  // the three levels 0 to 2.
  game().level = 2;
  game().gameState = GameState::kLevelComplete;
  Input::anyKey = 1;
  // A direction key held at the same moment must be cleared as well, or it would move the cursor
  // in the new level.
  Input::right = 1;
  play.step();
  EXPECT_EQ(game().boardWidth, 5);
  EXPECT_EQ(game().gameState, GameState::kIdle);
  EXPECT_EQ(Input::anyKey, 0);
  EXPECT_EQ(Input::right, 0);
  EXPECT_EQ(game().screenMode, Game::ScreenMode::kMenus);
  EXPECT_EQ(play.recorder.count("intro"), 1);
}

// The hidden key sequence names a level by two digits; only levels that exist are started.
struct JumpCase {
  // Counted from 1, while levels count from 0: number 3 starts level 2.
  int32_t number;
  bool jumps;
};

class LevelJumpTest : public PlayUpdateTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(LevelJumpTest, RangeChecked) {
  const JumpCase& c = GetParam();
  sunnybeads::test::LevelHeader header;
  // Six columns against the three of the installed board, so the width tells whether a level was
  // started. The level alone can't: number 1 leads to level 0, which is also the value without a
  // jump.
  header.width = 6;
  std::map<std::string, std::vector<uint8_t>> files;
  for (int level = 0; level < 3; ++level) {
    files[std::to_string(level) + ".bin"] = sunnybeads::test::levelBytes(header);
  }
  sunnybeads::test::serveLevels(files);
  play.installBoard("R../.../...", {{2, 2, kGreen}});
  game().levelCount = 3;
  Input::levelJumpRequested = 1;
  Input::levelJumpNumber = c.number;
  play.step();
  // The request is used up even when the number is refused, so it is not tried again on the next
  // step.
  EXPECT_EQ(Input::levelJumpRequested, 0);
  EXPECT_EQ(game().boardWidth, c.jumps ? 6 : 3);
  EXPECT_EQ(game().level, c.jumps ? c.number - 1 : 0);
  EXPECT_EQ(game().screenMode, c.jumps ? Game::ScreenMode::kMenus : Game::ScreenMode::kGame);
}

INSTANTIATE_TEST_SUITE_P(Numbers, LevelJumpTest,
                         ::testing::Values(JumpCase{1, true}, JumpCase{3, true}, JumpCase{0, false},
                                           JumpCase{4, false}, JumpCase{99, false},
                                           JumpCase{-38, false}),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so the
                           // case's index is used and not its number, which can be negative.
                           return std::string(info.param.jumps ? "Jumps" : "Ignored") +
                                  std::to_string(info.index);
                         });

TEST_F(PlayUpdateTest, ResetKeyStateKeepsThePointerAndTheLevelJump) {
  for (uint8_t* flag : {&Input::up, &Input::down, &Input::left, &Input::right, &Input::fire,
                        &Input::upLeft, &Input::upRight, &Input::downLeft, &Input::downRight,
                        &Input::softKey1, &Input::softKey2, &Input::anyKey, &Input::pointerDragged,
                        &Input::pointerPressed, &Input::levelJumpRequested}) {
    *flag = 1;
  }
  Input::lastKeyCode = 53;
  gamelib::ScreenCanvas::keyReadIndex = 0;
  gamelib::ScreenCanvas::keyWriteIndex = 3;
  Game::resetKeyState();
  EXPECT_EQ(gamelib::ScreenCanvas::keyReadIndex, gamelib::ScreenCanvas::kNoEvent);
  EXPECT_EQ(gamelib::ScreenCanvas::keyWriteIndex, gamelib::ScreenCanvas::kNoEvent);
  // The flags are unsigned bytes, so nothing in the sum can cancel out and a total of 0 means that
  // each of them is 0.
  EXPECT_EQ(Input::up + Input::down + Input::left + Input::right + Input::fire, 0);
  EXPECT_EQ(Input::upLeft + Input::upRight + Input::downLeft + Input::downRight, 0);
  EXPECT_EQ(Input::softKey1 + Input::softKey2 + Input::anyKey + Input::pointerDragged, 0);
  EXPECT_EQ(Input::lastKeyCode, 0);
  EXPECT_EQ(Input::pointerPressed, 1);
  EXPECT_EQ(Input::levelJumpRequested, 1);
  // resetKeyState leaves these two set, so they are cleared by hand.
  Input::pointerPressed = Input::levelJumpRequested = 0;
}

TEST_F(PlayUpdateTest, PlaysThroughASoundManagerWithoutSounds) {
  play.installBoard("R../.../...", {{2, 2, kGreen}});
  game().soundManager = new gamelib::SoundManager();
  // Sound is switched on, so the game does try to play. The move sound has no player then, and
  // starting, panning and stopping it during the move must cope with null.
  game().soundManager->enabled = 1;
  ASSERT_TRUE(play.move(0, 0, 2, 0));
  EXPECT_TRUE(game().moveSoundPlayer.isNull());
  EXPECT_EQ(game().gameState, GameState::kIdle);
  game().pauseGame(true);
  EXPECT_EQ(play.recorder.words().back(), "stopall");
}

// Squares of any size land the moving piece: even ones in two steps a cell, odd ones and tiny
// ones stop on each waypoint instead of passing it.
class MoveCellSizeTest : public PlayUpdateTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(MoveCellSizeTest, PieceArrives) {
  int32_t size = GetParam();
  play.installBoard("R../.../...", {{2, 2, kGreen}});
  // Changed after the board is installed. The harness computes taps from its own square size, so
  // the selection, path and target are set by hand below.
  game().cellSize = size;
  game().selectedX = game().selectedY = 0;
  game().cellAt(0, 0)->setState(CellState::kSelected);
  // Gets just the target, so the selection must be in place before the path is searched.
  ASSERT_TRUE(game().findPath(2, 0));
  game().targetX = 2;
  game().targetY = 0;
  game().setState(GameState::kMove);
  int steps = 0;
  // The limit turns a piece that misses its waypoint into a failed check instead of an endless
  // loop.
  while (game().gameState == GameState::kMove && steps < 1000) {
    play.step();
    ++steps;
    if (game().gameState == GameState::kMove) {
      EXPECT_LE(game().movingX, 2 * size);
    }
  }
  EXPECT_EQ(game().cellAt(2, 0)->type, CellType::kPiece);
  int32_t step = std::max(size >> 1, 1);
  // Rounds up, as the last step of a cell may be shorter. Size 25 moves 12, 12 and 1 pixels, so 3
  // steps a cell and 7 in all; size 24 needs 2 and 5; size 1 has its step raised from 0 to 1 and
  // needs 1 and 3.
  int32_t stepsPerCell = (size + step - 1) / step;
  EXPECT_EQ(steps, 1 + 2 * stepsPerCell);  // a first step on the start, then two cells
}

INSTANTIATE_TEST_SUITE_P(Sizes, MoveCellSizeTest, ::testing::Values(24, 25, 8, 3, 1));
