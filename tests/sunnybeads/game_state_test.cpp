// The state machine of a turn: moves, removals, spawns, goals, game over, and pausing and
// resuming in every state. Boards are written as text; the game is stepped headlessly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CellState.h"
#include "CellType.h"
#include "Game.h"
#include "GameSaveStore.h"
#include "GoalType.h"
#include "InputState.h"
#include "RemovalRule.h"
#include "sunnybeads/support/BoardText.h"
#include "sunnybeads/support/LevelBytes.h"
#include "sunnybeads/support/PlayHarness.h"
#include "sunnybeads/support/PlayStores.h"
#include "wince/WinCE.h"

using namespace sunnybeads;
using sunnybeads::test::boardPicture;
using sunnybeads::test::countCells;
using sunnybeads::test::marksOf;
using sunnybeads::test::PlayHarness;
using sunnybeads::test::SeedAt;

namespace {

constexpr uint32_t kSeed = 7;
constexpr int32_t kRed = 0;
constexpr int32_t kGreen = 1;
constexpr int32_t kBlue = 2;

// Boards are written as rows parted by slashes, x from the left and y from the top. Capital
// letters are pieces by colour and dots are empty cells; the list beside the text places the seeds
// as x, y and colour. A seed is an empty cell that announces the piece which grows there at the
// next spawn.
class GameStateTest : public sunnybeads::test::PlayStoresFixture {
 protected:
  void TearDown() override {
    // Served levels outlive the harness, so they are withdrawn before the next test can load them.
    sunnybeads::test::stopServingLevels();
    PlayStoresFixture::TearDown();
  }

  Game& game() { return play.game(); }
  PlayHarness play{kSeed};
};

}  // namespace

TEST_F(GameStateTest, MoveFollowsTheRouteHalfACellPerStep) {
  play.installBoard("R../.../...", {{2, 0, kGreen}});
  play.tapCell(0, 0);
  ASSERT_EQ(game().cellAt(0, 0)->state, CellState::kSelected);
  play.recorder.clear();
  play.tapCell(2, 2);
  ASSERT_EQ(game().gameState, GameState::kMove);
  // The start was emptied and keeps its colour; the route goes down the left column first.
  EXPECT_EQ(game().cellAt(0, 0)->type, CellType::kEmpty);
  EXPECT_EQ(game().movingAnimation, Game::cellAnimation(CellState::kMood2, kRed));
  // The loop begins panned to -42 for column 0; by the arrival in column 2 it has been moved to
  // 42.
  EXPECT_EQ(play.recorder.words(), (std::vector<std::string>{"loop 2 -42"}));
  // The move starts in the tap's step and runs from the next one: its first step stays on the
  // start, then each cell takes two steps.
  const std::vector<std::pair<int32_t, int32_t>> expected = {{0, 0},  {0, 12},  {0, 24},  {0, 36},
                                                             {0, 48}, {12, 48}, {24, 48}, {36, 48}};
  // Cells are 24 apart, so each step adds 12: four steps down to y 48, then right until 36. The
  // step that would reach x 48 is the arrival.
  for (const auto& [x, y] : expected) {
    play.step();
    ASSERT_EQ(game().gameState, GameState::kMove);
    EXPECT_EQ(game().movingX, x);
    EXPECT_EQ(game().movingY, y);
  }
  play.recorder.clear();
  play.step();  // arrival: 1 + 2 x 4 steps for a route of four cells
  EXPECT_EQ(game().gameState, GameState::kSpawn);
  EXPECT_EQ(game().cellAt(2, 2)->type, CellType::kPiece);
  EXPECT_EQ(game().cellAt(2, 2)->colour, kRed);
  EXPECT_EQ(game().selectedX, Game::kNone);
  EXPECT_EQ(game().targetX, Game::kNone);
  EXPECT_EQ(play.recorder.words(), (std::vector<std::string>{"pan 42", "stop 2", "once 1"}));
}

TEST_F(GameStateTest, SpawnAfterAMoveWithoutRemovalGrowsTheSeedsAndAnnouncesNewOnes) {
  play.installBoard("R.../..../....", {{3, 0, kGreen}, {3, 2, kBlue}});
  ASSERT_TRUE(play.move(0, 0, 1, 1));
  EXPECT_EQ(game().gameState, GameState::kIdle);
  EXPECT_EQ(game().cellAt(1, 1)->colour, kRed);
  EXPECT_EQ(game().cellAt(3, 0)->type, CellType::kPiece);
  EXPECT_EQ(game().cellAt(3, 0)->colour, kGreen);
  EXPECT_EQ(game().cellAt(3, 2)->type, CellType::kPiece);
  EXPECT_EQ(game().cellAt(3, 2)->colour, kBlue);
  EXPECT_EQ(countCells(game(), CellType::kEmpty, CellState::kSeed), 2);
  // The moved piece and the two grown seeds; the two new seeds lie in empty cells and are not
  // counted here.
  EXPECT_EQ(countCells(game(), CellType::kPiece, CellState::kPlain), 3);
  EXPECT_EQ(play.recorder.count("once 1"), 1);
  EXPECT_EQ(game().points, 0);
}

TEST_F(GameStateTest, SpawnWaitsForTheAppearingAnimationToLoop) {
  play.installBoard("R.../..../....", {{3, 2, kGreen}});
  play.tapCell(0, 0);
  play.tapCell(1, 0);
  // A route of one cell takes 1 + 2 x 1 steps, so the piece arrives exactly here.
  play.steps(3);
  ASSERT_EQ(game().gameState, GameState::kSpawn);
  // The painting counts the loop after the fourth frame; the next update ends the spawn.
  for (int i = 0; i < PlayHarness::kAnimationFrames; ++i) {
    EXPECT_EQ(game().gameState, GameState::kSpawn) << "frame " << i;
    play.step();
  }
  EXPECT_EQ(game().gameState, GameState::kIdle);
}

TEST_F(GameStateTest, RemovalAfterAMoveKeepsTheSeedsAndSpawnsNothing) {
  play.installBoard("RR../...R/....", {{0, 2, kGreen}, {3, 2, kBlue}});
  play.tapCell(3, 1);
  play.tapCell(2, 0);
  while (game().gameState == GameState::kMove) play.step();
  ASSERT_EQ(game().gameState, GameState::kRemoval);
  // The third R closes the row. Both seeds keep their cells, because a move that scores is not
  // followed by a spawn; they still show as g and b after the removal.
  EXPECT_EQ(marksOf(game()), "rrr./..../s..s");
  EXPECT_EQ(game().points, 3);
  play.settle();
  EXPECT_EQ(game().gameState, GameState::kIdle);
  EXPECT_EQ(boardPicture(game()), "state 0 points 3 level 0\n....\n....\ng..b\n");
  EXPECT_EQ(play.recorder.count("once 1"), 0);
  EXPECT_EQ(play.recorder.count("once 0"), 1);
}

TEST_F(GameStateTest, SeedCoveredByAMoveThatScoresIsAnnouncedAgainWithItsColour) {
  play.installBoard("RR../..../...R", {{2, 0, kBlue}});
  ASSERT_TRUE(play.move(3, 2, 2, 0));
  EXPECT_EQ(game().points, 3);
  EXPECT_EQ(countCells(game(), CellType::kEmpty, CellState::kSeed), 1);
  Cell* seed = game().nextPieces->get(0).rawGet();
  // The covered cell is empty again after the removal, but the seed is drawn elsewhere. The entry
  // in nextPieces and the board must agree on its new place, so the checks below look the cell up
  // through the entry's coordinates.
  EXPECT_FALSE(seed->x == 2 && seed->y == 0);
  EXPECT_EQ(game().cellAt(seed->x, seed->y)->state, CellState::kSeed);
  EXPECT_EQ(game().cellAt(seed->x, seed->y)->colour, kBlue);
}

TEST_F(GameStateTest, SeedCoveredByAMoveThatScoresNothingAppearsElsewhere) {
  play.installBoard("R.../..../....", {{2, 0, kBlue}, {3, 2, kGreen}});
  ASSERT_TRUE(play.move(0, 0, 2, 0));
  EXPECT_EQ(game().cellAt(2, 0)->colour, kRed);
  EXPECT_EQ(game().cellAt(3, 2)->colour, kGreen);
  EXPECT_EQ(countCells(game(), CellType::kPiece, CellState::kPlain), 3);
  int blue = 0;
  // Which cell the blue piece gets is not part of the rule, so the whole board is searched for it.
  for (int32_t y = 0; y < 3; ++y) {
    for (int32_t x = 0; x < 4; ++x) {
      const Cell* cell = game().cellAt(x, y);
      if (cell->type == CellType::kPiece && cell->colour == kBlue) ++blue;
    }
  }
  EXPECT_EQ(blue, 1);
  EXPECT_EQ(play.recorder.count("once 1"), 1);
}

TEST_F(GameStateTest, SpawnThatFormsAFigureRemovesItBeforeNewSeeds) {
  play.installBoard("RR../..../R...", {{2, 0, kRed}});
  play.tapCell(0, 2);
  play.tapCell(0, 1);
  while (game().gameState != GameState::kRemoval) {
    // Ended states have the values from kFirstEnded up. Without this check a game that ended first
    // would never reach kRemoval and the loop would not stop.
    ASSERT_LT(game().gameState, GameState::kFirstEnded);
    play.step();
  }
  // The grown seed completed the row: removal first, new seeds only when it ends.
  EXPECT_EQ(game().previousGameState, GameState::kSpawn);
  EXPECT_EQ(marksOf(game()), "rrr./R.../....");
  EXPECT_EQ(countCells(game(), CellType::kEmpty, CellState::kSeed), 0);
  play.settle();
  EXPECT_EQ(game().points, 3);
  EXPECT_EQ(countCells(game(), CellType::kPiece, CellState::kPlain), 1);
  EXPECT_EQ(countCells(game(), CellType::kEmpty, CellState::kSeed), 1);
}

TEST_F(GameStateTest, FullBoardAfterASpawnEndsTheGame) {
  // The seed sits in the last empty cell, so growing it fills the board.
  play.installBoard("RG/Bs", {{1, 1, kGreen}});
  game().saveGame();
  // Makes sure there is a save to lose; without it the last check would pass even if nothing were
  // deleted.
  ASSERT_TRUE(savedGameStored());
  game().setState(GameState::kSpawn);
  play.settle();
  EXPECT_EQ(game().gameState, GameState::kGameOver);
  EXPECT_EQ(play.recorder.count("once 7"), 1);
  EXPECT_FALSE(savedGameStored());
}

TEST_F(GameStateTest, ArcadeGameOverKeepsTheSavedGame) {
  play.installBoard("RG/Bs", {{1, 1, kGreen}});
  game().saveGame();  // the progress game interrupted for an arcade game
  // Set only after saving, so the save belongs to a progress game. An arcade game that ends must
  // leave it for that game to continue.
  game().arcade = 1;
  game().setState(GameState::kSpawn);
  play.settle();
  EXPECT_EQ(game().gameState, GameState::kGameOver);
  EXPECT_TRUE(savedGameStored());
}

TEST_F(GameStateTest, IdleEntryResetsMoodsThenRaisesThem) {
  play.installBoard("RRR./G.G./....", {{3, 2, kBlue}});
  game().cellAt(0, 1)->state = CellState::kMood2;  // left over from an earlier turn
  game().setState(GameState::kIdle);
  // Each digit is a cell's state: the row of three reds rises to mood 2 and the stale mood at (0,
  // 1) falls back to 0. Resetting first is what clears it, as raising alone would leave it at 2.
  EXPECT_EQ(sunnybeads::test::statesOf(game()), "222./0.0./...s");
  EXPECT_EQ(play.recorder.count("once 4"), 1);
  play.recorder.clear();
  game().setState(GameState::kIdle);  // the marker holds: no second cheer
  EXPECT_EQ(play.recorder.count("once 4"), 0);
}

TEST_F(GameStateTest, StartLevelResetsTheTimeBarAndShowsTheIntro) {
  sunnybeads::test::LevelHeader header;
  header.goal = GoalType::kTimeBar;
  header.target = 30000;
  sunnybeads::test::serveLevels({{"0.bin", sunnybeads::test::levelBytes(header)}});
  game().levelCount = 1;
  game().startLevel(0);
  play.recorder.clear();
  game().setState(GameState::kStartLevel);
  // kStartLevel does its work and passes on to kIdle within the one setState call, so it is seen
  // only as the previous state.
  EXPECT_EQ(game().previousGameState, GameState::kStartLevel);
  EXPECT_EQ(game().gameState, GameState::kIdle);
  // The time bar starts at half its target: 30000 / 2 = 15000.
  EXPECT_EQ(game().progress, 15000);
  EXPECT_EQ(game().timeBase, static_cast<int64_t>(PlayHarness::kClockStart));
  EXPECT_EQ(game().screenMode, Game::ScreenMode::kMenus);
  EXPECT_GT(game().decorationPosition[0][1], 320);
  EXPECT_EQ(play.recorder.count("intro"), 1);
  EXPECT_EQ(play.recorder.count("push"), 1);
}

TEST_F(GameStateTest, StatesOutsideTheTableOnlyChangeTheFields) {
  play.installBoard("R./..", {{1, 1, kGreen}});
  std::string before = marksOf(game());
  game().setState(9);
  EXPECT_EQ(game().gameState, 9);
  EXPECT_EQ(game().previousGameState, GameState::kIdle);
  EXPECT_EQ(marksOf(game()), before);
  EXPECT_TRUE(play.recorder.words().empty());
}

// Level goals, tested when a removal ends.
struct GoalCase {
  const char* name;
  int32_t goal;
  int32_t pointsEarnedBefore;  // in this level, before the removal worth 3
  int64_t progressAfter;       // the time bar once the removal has fed it
  int32_t level;
  // Decides between the two completed states: level 4 of 5 levels is the last and ends in 7, level
  // 0 ends in 6.
  int32_t levelCount;
  int32_t expectedState;
};

class GoalTest : public GameStateTest, public ::testing::WithParamInterface<GoalCase> {};

TEST_P(GoalTest, RemovalEndTestsTheGoal) {
  const GoalCase& c = GetParam();
  play.installBoard("RRR./..../....", {{3, 2, kGreen}});
  game().goalType = c.goal;
  game().target = 10000;
  game().progressGain = 0;
  game().pointsNeeded = 30;
  // A points goal counts only what was earned in this level. With 27 before and 3 for the removal
  // it reaches 30; with 26 it stops at 29, although the total is 129.
  game().pointsAtLevelStart = 100;
  game().points = 100 + c.pointsEarnedBefore;
  game().level = c.level;
  game().levelCount = c.levelCount;
  game().highestLevel = 0;
  // The sweep marks the three reds and scores them; kRemoval then only plays out and clears what
  // is marked.
  ASSERT_TRUE(game().sweepFigures());
  // Written after the sweep, so the goal test sees exactly the value of the case and not one
  // changed by the scoring.
  game().progress = c.progressAfter;
  game().setState(GameState::kRemoval);
  play.settle();
  EXPECT_EQ(game().gameState, c.expectedState);
  bool completed = c.expectedState >= GameState::kLevelComplete;
  // A completed level raises the level at once, also past the last one: level 4 of 5 becomes 5.
  EXPECT_EQ(game().level, completed ? c.level + 1 : c.level);
  if (completed) {
    EXPECT_EQ(game().progress, game().target);
    EXPECT_EQ(play.recorder.count("once 6"), 1);
    // The highest level stays a valid index: after level 4 of 5 it is min(5, 4) = 4.
    EXPECT_EQ(game().highestLevel, std::min(c.level + 1, c.levelCount - 1));
  }
  EXPECT_EQ(settingsStored(), completed);
}

// The cases sit on both sides of each limit. The time bar has to pass its target, so 10001
// completes and 10000 does not, while points need only reach theirs.
INSTANTIATE_TEST_SUITE_P(
    Goals, GoalTest,
    ::testing::Values(GoalCase{"NoneNeverCompletes", GoalType::kNone, 500, 10001, 0, 5, 0},
                      GoalCase{"TimeBarAboveTarget", GoalType::kTimeBar, 0, 10001, 0, 5, 6},
                      GoalCase{"TimeBarAtTargetIsNotEnough", GoalType::kTimeBar, 0, 10000, 0, 5, 0},
                      GoalCase{"PointsReached", GoalType::kPoints, 27, 0, 0, 5, 6},
                      GoalCase{"PointsShort", GoalType::kPoints, 26, 0, 0, 5, 0},
                      GoalCase{"PointsOnTheLastLevel", GoalType::kPoints, 27, 0, 4, 5, 7},
                      GoalCase{"TimeBarOnTheLastLevel", GoalType::kTimeBar, 0, 20000, 4, 5, 7}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameStateTest, HighestLevelRisesOnlyPastItself) {
  play.installBoard("R./..", {{1, 1, kGreen}});
  game().levelCount = 10;
  game().highestLevel = 2;
  game().level = 4;  // level 3 completed
  game().setState(GameState::kLevelComplete);
  EXPECT_EQ(game().highestLevel, 4);
  EXPECT_TRUE(settingsStored());
  // The store is removed so that finding it later means a second write. Level 2 is below the
  // highest level 4, so nothing changes and nothing is written.
  GameSaveStore::deleteStore(new zan::lang::DString(u"cfg"));
  game().level = 2;
  game().setState(GameState::kLevelComplete);
  EXPECT_EQ(game().highestLevel, 4);
  EXPECT_FALSE(settingsStored());
  game().level = 10;  // the last level completed
  game().setState(GameState::kLastLevelComplete);
  // Level 10 does not exist with a count of 10, so the value is held at the last index, 9.
  EXPECT_EQ(game().highestLevel, 9);
}

// Pausing: what is finished at once, what is saved, and how play resumes.
TEST_F(GameStateTest, PauseInIdleSavesAndResumesIdle) {
  play.installBoard("R./..", {{1, 1, kGreen}});
  game().pauseGame(false);
  EXPECT_EQ(game().paused, 1);
  EXPECT_EQ(game().screenMode, Game::ScreenMode::kMenus);
  // The order matters at the end: loop 10 comes after stopall, which would otherwise silence it.
  EXPECT_EQ(play.recorder.words(),
            (std::vector<std::string>{"pop", "menu", "push", "stopall", "loop 10"}));
  EXPECT_TRUE(savedGameStored());
  wince::advanceManualClock(5000);
  game().continuePausedGame();
  EXPECT_EQ(game().screenMode, Game::ScreenMode::kGame);
  EXPECT_EQ(game().paused, 0);
  EXPECT_EQ(game().gameState, GameState::kIdle);
  // The time base is moved to the moment of resuming, so the 5000 ms spent in the menu are not
  // counted as play.
  EXPECT_EQ(game().timeBase, static_cast<int64_t>(PlayHarness::kClockStart + 5000));
}

TEST_F(GameStateTest, InGameMenuIsBuiltOnceAndPushedOnce) {
  play.installBoard("R./..", {{1, 1, kGreen}});
  game().pauseGame(false);
  game().continuePausedGame();
  play.recorder.clear();
  game().pauseGame(false);
  EXPECT_EQ(play.recorder.count("menu"), 0);
  EXPECT_EQ(play.recorder.count("push"), 0);
  EXPECT_EQ(play.recorder.count("pop"), 0);
  EXPECT_TRUE(savedGameStored());
}

TEST_F(GameStateTest, PauseDuringAMoveLandsThePieceAndResumesWithTheSpawn) {
  play.installBoard("R.../..../....", {{3, 2, kGreen}});
  play.tapCell(0, 0);
  play.tapCell(3, 0);
  // The route of three cells takes 1 + 2 x 3 = 7 steps, so after two the piece is still on its
  // way.
  play.steps(2);
  ASSERT_EQ(game().gameState, GameState::kMove);
  play.recorder.clear();
  game().pauseGame(false);
  // The piece has landed, yet the state stays kMove: that is how the resumed game knows the turn
  // still needs its removal or spawn.
  EXPECT_EQ(game().gameState, GameState::kMove);
  EXPECT_EQ(game().cellAt(3, 0)->type, CellType::kPiece);
  EXPECT_EQ(game().cellAt(3, 0)->colour, kRed);
  EXPECT_EQ(game().cellAt(0, 0)->type, CellType::kEmpty);
  EXPECT_EQ(game().selectedX, Game::kNone);
  EXPECT_EQ(game().targetX, Game::kNone);
  EXPECT_TRUE(savedGameStored());
  game().continuePausedGame();
  EXPECT_EQ(game().gameState, GameState::kSpawn);
  play.settle();
  EXPECT_EQ(game().gameState, GameState::kIdle);
  EXPECT_EQ(game().cellAt(3, 2)->colour, kGreen);
  EXPECT_EQ(game().cellAt(3, 2)->type, CellType::kPiece);
}

TEST_F(GameStateTest, PauseDuringAMoveThatCompletesALineResumesWithTheRemoval) {
  play.installBoard("RR../..../...R", {{0, 2, kGreen}});
  play.tapCell(3, 2);
  play.tapCell(2, 0);
  play.step();
  game().pauseGame(false);
  game().continuePausedGame();
  // Resuming makes the same choice as an ordinary arrival: a figure leads to the removal, none to
  // the spawn.
  EXPECT_EQ(game().gameState, GameState::kRemoval);
  EXPECT_EQ(game().points, 3);
}

TEST_F(GameStateTest, PauseDuringASpawnFinishesIt) {
  play.installBoard("R.../..../....", {{3, 2, kGreen}});
  game().setState(GameState::kSpawn);
  game().pauseGame(false);
  // No step has run, so the pause itself grows the seed and draws the next one. What is saved is a
  // board at rest.
  EXPECT_EQ(game().gameState, GameState::kIdle);
  EXPECT_EQ(game().cellAt(3, 2)->state, CellState::kPlain);
  EXPECT_EQ(countCells(game(), CellType::kEmpty, CellState::kSeed), 1);
  EXPECT_TRUE(savedGameStored());
}

TEST_F(GameStateTest, PauseDuringARemovalFinishesIt) {
  play.installBoard("RRR./..../....", {{3, 2, kGreen}});
  ASSERT_TRUE(game().sweepFigures());
  game().setState(GameState::kRemoval);
  game().pauseGame(false);
  EXPECT_EQ(game().gameState, GameState::kIdle);
  EXPECT_EQ(marksOf(game()), "..../..../...s");
  EXPECT_TRUE(savedGameStored());
  game().continuePausedGame();
  // The figure was scored by the sweep; neither the pause nor the resume adds to it.
  EXPECT_EQ(game().points, 3);
  EXPECT_EQ(game().gameState, GameState::kIdle);
}

// A spawn that forms a figure marks and scores it when it ends; a pause then finishes that
// removal too, so continuing never scores the figure again, under either rule.
struct DoubleScoreCase {
  const char* name;
  int32_t rule;
  const char* board;
  SeedAt seed;
  int32_t points;
};

class PauseScoresOnceTest : public GameStateTest,
                            public ::testing::WithParamInterface<DoubleScoreCase> {};

TEST_P(PauseScoresOnceTest, PauseDuringASpawnThatFormsAFigure) {
  const DoubleScoreCase& c = GetParam();
  play.installBoard(c.board, {c.seed}, c.rule, 3);
  game().setState(GameState::kSpawn);
  game().pauseGame(false);
  EXPECT_EQ(game().points, c.points);
  EXPECT_EQ(game().gameState, GameState::kIdle);
  EXPECT_EQ(countCells(game(), CellType::kPiece, CellState::kDisappearing), 0);
  EXPECT_EQ(countCells(game(), CellType::kEmpty, CellState::kSeed), 1);  // drawn anew
  EXPECT_TRUE(savedGameStored());
  game().continuePausedGame();
  play.settle();
  // Playing on must not raise the score; this is where a second scoring of the same figure would
  // show.
  EXPECT_EQ(game().points, c.points);
  EXPECT_EQ(game().gameState, GameState::kIdle);
}

// The seed completes the figure in both cases: the third piece of a row for 3 points, or the
// fourth corner of a two by two block for 4.
INSTANTIATE_TEST_SUITE_P(
    Rules, PauseScoresOnceTest,
    ::testing::Values(DoubleScoreCase{"Lines", RemovalRule::kLines, "RR.../...../.....",
                                      SeedAt{2, 0, kRed}, 3},
                      DoubleScoreCase{"Blocks", RemovalRule::kBlocks, "RR.../R..../.....",
                                      SeedAt{1, 1, kRed}, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameStateTest, PauseThatFinishesASpawnIntoAFullBoardSavesNothing) {
  play.installBoard("RG/Bs", {{1, 1, kGreen}});
  game().saveGame();  // an earlier pause of this game
  game().setState(GameState::kSpawn);
  play.recorder.clear();
  game().pauseGame(false);
  // The pause grows the last seed and so ends the game itself; it must not store a board that
  // cannot be played on.
  EXPECT_EQ(game().gameState, GameState::kGameOver);
  EXPECT_FALSE(savedGameStored());  // deleted by the game over, not written again
  // Continuing shows the game screen, whose game-over display ends the game as usual.
  game().continuePausedGame();
  EXPECT_EQ(game().screenMode, Game::ScreenMode::kGame);
  EXPECT_EQ(game().gameState, GameState::kGameOver);
  game().points = 0;
  play.tapCell(0, 0);
  EXPECT_EQ(game().screenMode, Game::ScreenMode::kMenus);
}

TEST_F(GameStateTest, PauseThatFinishesARemovalIntoTheGoalSavesNothing) {
  sunnybeads::test::LevelHeader header;
  header.width = 4;
  header.height = 3;
  // Completing level 0 raises the level to 1, so 1.bin has to be there when the tap starts the
  // next level.
  sunnybeads::test::serveLevels({{"1.bin", sunnybeads::test::levelBytes(header)}});
  play.installBoard("RRR./..../....", {{3, 2, kGreen}});
  game().goalType = GoalType::kPoints;
  // Exactly what the one removal is worth, so the goal is met when the pause finishes it.
  game().pointsNeeded = 3;
  game().levelCount = 3;
  ASSERT_TRUE(game().sweepFigures());
  game().setState(GameState::kRemoval);
  play.recorder.clear();
  game().pauseGame(false);
  EXPECT_EQ(game().gameState, GameState::kLevelComplete);
  EXPECT_EQ(game().level, 1);
  EXPECT_FALSE(savedGameStored());
  EXPECT_TRUE(settingsStored());
  game().continuePausedGame();
  EXPECT_EQ(game().gameState, GameState::kLevelComplete);
  play.tapCell(0, 0);  // the display's tap starts the next level through its intro
  EXPECT_EQ(game().gameState, GameState::kIdle);
  EXPECT_EQ(game().previousGameState, GameState::kStartLevel);
  EXPECT_EQ(game().boardWidth, 4);
  EXPECT_EQ(game().screenMode, Game::ScreenMode::kMenus);
}

TEST_F(GameStateTest, ArcadeGameIsNeverSaved) {
  play.installBoard("R./..", {{1, 1, kGreen}});
  game().arcade = 1;
  game().pauseGame(false);
  EXPECT_EQ(game().paused, 1);
  EXPECT_FALSE(savedGameStored());
}

TEST_F(GameStateTest, PauseDoesNothingOnceTheGameHasEnded) {
  for (int32_t state :
       {GameState::kGameOver, GameState::kLevelComplete, GameState::kLastLevelComplete}) {
    play.installBoard("R./..", {{1, 1, kGreen}});
    // Assigned directly, since setState would also run the entry work of the state, such as
    // deleting the save or storing the settings.
    game().gameState = state;
    play.recorder.clear();
    game().pauseGame(false);
    EXPECT_EQ(game().paused, 0) << state;
    EXPECT_EQ(game().screenMode, Game::ScreenMode::kGame) << state;
    EXPECT_TRUE(play.recorder.words().empty()) << state;
    game().pauseGame(true);  // the window's deactivation still silences the game
    EXPECT_EQ(play.recorder.words(), (std::vector<std::string>{"stopall"})) << state;
  }
}

TEST_F(GameStateTest, PauseOutsideTheGameScreenOnlyStopsSounds) {
  play.installBoard("R./..", {{1, 1, kGreen}});
  game().setScreen(Game::ScreenMode::kMenus);
  play.recorder.clear();
  game().pauseGame(true);
  EXPECT_EQ(game().paused, 0);
  EXPECT_EQ(play.recorder.words(), (std::vector<std::string>{"stopall"}));
}

TEST_F(GameStateTest, PauseClearsTheKeysButKeepsTheLevelJump) {
  play.installBoard("R./..", {{1, 1, kGreen}});
  gamelib::InputState::right = 1;
  // The requested jump is not a held key: it has to survive the pause, while a direction left at 1
  // would still act after resuming.
  gamelib::InputState::levelJumpRequested = 1;
  game().pauseGame(false);
  EXPECT_EQ(gamelib::InputState::right, 0);
  EXPECT_EQ(gamelib::InputState::levelJumpRequested, 1);
}
