/*
 * Checks how a game finds figures on a board, marks their pieces as disappearing and scores them.
 * A table of small boards drives the main test: each row becomes a game, one sweep runs over it,
 * and the resulting board text and points are compared with the row. The separate tests call the
 * search for a single cell, or set points and gain by hand to check the time bar and the largest
 * values.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "CellState.h"
#include "Game.h"
#include "GoalType.h"
#include "RemovalRule.h"
#include "sunnybeads/support/BoardText.h"

using sunnybeads::Game;
using sunnybeads::GamePtr;
using sunnybeads::GoalType;
using sunnybeads::RemovalRule;
using sunnybeads::test::marksOf;
using sunnybeads::test::setBoard;

namespace {

// The points of a row stand for two results: the score and, by being zero or not, whether the
// sweep reports a find.
struct SweepCase {
  const char* name;
  int32_t rule;
  int32_t lineLength;
  const char* board;
  const char* marked;  // lower case: disappearing after one sweep
  int32_t points;
};

GamePtr gameWith(const SweepCase& c) {
  GamePtr game = new Game();
  setBoard(*game, c.board);
  game->rule = c.rule;
  game->lineLength = c.lineLength;
  return game;
}

// In the boards '/' ends a row, '.' is an empty cell, '#' a hole, 's' a seed and a capital letter
// a piece. Line scores grow faster than the run: with a length of 5, runs of 5, 6 and 7 give 5, 15
// and 30. The block scores fit 4 * (cells - 3): 4 cells give 4, 6 give 12, 8 give 20 and 9 give
// 24. The staircase counts as 2 wide and 3 high, so 6 cells and 12 points.
const SweepCase kSweeps[] = {
    {"RunOfExactlyL", RemovalRule::kLines, 5, "RRRRR....", "rrrrr....", 5},
    {"RunShorterThanL", RemovalRule::kLines, 5, "RRRR.RRRR", "RRRR.RRRR", 0},
    {"RunOfLPlusOne", RemovalRule::kLines, 5, "RRRRRR...", "rrrrrr...", 15},
    {"RunOfLPlusTwo", RemovalRule::kLines, 5, "RRRRRRR..", "rrrrrrr..", 30},
    {"RunEndingAtLastColumn", RemovalRule::kLines, 5, "G...RRRRR", "G...rrrrr", 5},
    {"VerticalRun", RemovalRule::kLines, 5, "R./R./R./R./R.", "r./r./r./r./r.", 5},
    {"HoleBreaksRun", RemovalRule::kLines, 3, "RR#RR.", "RR#RR.", 0},
    {"HoleBeforeRun", RemovalRule::kLines, 3, "RR#RRR", "RR#rrr", 3},
    {"OtherColourBreaksRun", RemovalRule::kLines, 3, "RRGRR.", "RRGRR.", 0},
    {"SeedBreaksRun", RemovalRule::kLines, 3, "RRsRR.", "RRsRR.", 0},
    {"AsciiExample", RemovalRule::kLines, 3, "R.G/.#./RRR", "R.G/.#./rrr", 3},
    {"TwoSeparateRuns", RemovalRule::kLines, 3, "RRR/.../GGG", "rrr/.../ggg", 6},
    {"RowCrossedAtItsMiddleByColumnFromIt", RemovalRule::kLines, 5, "RRRRR/..R../..R../..R../..R..",
     "rrrrr/..r../..r../..r../..r..", 10},
    {"LShapeSharingFirstCell", RemovalRule::kLines, 5, "RRRRR/R..../R..../R..../R....",
     "rrrrr/r..../r..../r..../r....", 25},
    {"PlusCrossing", RemovalRule::kLines, 5, "..R../..R../RRRRR/..R../..R..",
     "..r../..r../rrrrr/..r../..r..", 10},
    {"Block2x2", RemovalRule::kBlocks, 5, "RR./RR./...", "rr./rr./...", 4},
    {"Block2x3", RemovalRule::kBlocks, 5, "RRR/RRR", "rrr/rrr", 12},
    {"Block2x4", RemovalRule::kBlocks, 5, "RRRR/RRRR", "rrrr/rrrr", 20},
    {"Block3x3IsOneBlock", RemovalRule::kBlocks, 5, "RRR/RRR/RRR", "rrr/rrr/rrr", 24},
    {"LShapeOfThreeIsNoBlock", RemovalRule::kBlocks, 5, "RR/R.", "RR/R.", 0},
    {"StaircaseIsNarrowestRow", RemovalRule::kBlocks, 5, "RRR./RR../RRRR", "rrR./rr../rrRR", 12},
    {"RowOfOneEndsBlock", RemovalRule::kBlocks, 5, "RR/RR/R./RR", "rr/rr/R./RR", 4},
    {"MixedColoursAreNoBlock", RemovalRule::kBlocks, 5, "RG/RG", "RG/RG", 0},
    {"HoleSplitsBlock", RemovalRule::kBlocks, 5, "R#/RR", "R#/RR", 0},
    {"BlocksRuleIgnoresRuns", RemovalRule::kBlocks, 3, "RRRRR", "RRRRR", 0},
    {"UnknownRuleRemovesNothing", -1, 5, "RRRRR/RRRRR", "RRRRR/RRRRR", 0},
};

class SweepTest : public ::testing::TestWithParam<SweepCase> {};

}  // namespace

TEST_P(SweepTest, MarksAndScores) {
  const SweepCase& c = GetParam();
  GamePtr game = gameWith(c);
  bool found = game->sweepFigures();
  EXPECT_EQ(marksOf(*game), c.marked);
  EXPECT_EQ(game->points, c.points);
  EXPECT_EQ(found, c.points != 0);
}

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Boards, SweepTest, ::testing::ValuesIn(kSweeps),
                         [](const auto& info) { return std::string(info.param.name); });

// On a board 9 wide a run of 5 can start no further right than x = 4, so starts 5 to 8 fail
// although a red piece lies on each.
TEST(RemovalTest, RunIsOnlyTestedWhereItFitsTheBoard) {
  GamePtr game = new Game();
  setBoard(*game, "....RRRRR");
  game->lineLength = 5;
  for (int32_t x = 5; x < 9; ++x) EXPECT_FALSE(game->removeFiguresAt(x, 0)) << x;
  EXPECT_TRUE(game->removeFiguresAt(4, 0));
  EXPECT_EQ(game->points, 5);
}

// With a line length of 1 a lone piece would already be a run, so a false result can only come
// from the kind of cell.
TEST(RemovalTest, EmptyCellsAndHolesFindNothing) {
  GamePtr game = new Game();
  setBoard(*game, ".#s");
  game->lineLength = 1;
  for (int32_t x = 0; x < 3; ++x) EXPECT_FALSE(game->removeFiguresAt(x, 0));
  EXPECT_EQ(game->points, 0);
}

TEST(RemovalTest, BlockIgnoresDisappearingPieces) {
  GamePtr game = new Game();
  setBoard(*game, "RR/RR");
  game->rule = RemovalRule::kBlocks;
  game->cellAt(0, 0)->setState(sunnybeads::CellState::kDisappearing);
  EXPECT_FALSE(game->removeFiguresAt(0, 0));
  EXPECT_FALSE(game->removeFiguresAt(1, 0));
}

// Only the newly won points count towards the gain: 5 * 1000 = 5000, not the new total 12 * 1000.
TEST(RemovalTest, TimeBarGainsPointsTimesGain) {
  struct Case {
    int32_t goal;
    int64_t progress;
  };
  for (Case c :
       {Case{GoalType::kTimeBar, 5000}, Case{GoalType::kPoints, 0}, Case{GoalType::kNone, 0}}) {
    GamePtr game = new Game();
    setBoard(*game, "RRRRR");
    game->lineLength = 5;
    game->goalType = c.goal;
    game->progressGain = 1000;
    game->points = 7;
    EXPECT_TRUE(game->sweepFigures());
    EXPECT_EQ(game->points, 12);
    EXPECT_EQ(game->progress, c.progress) << c.goal;
  }
}

// A run of 6 gives 15 points, and 15 * 2147483647 = 32212254705 needs a 64-bit product.
TEST(RemovalTest, GainProductIsNotCutTo32Bits) {
  GamePtr game = new Game();
  setBoard(*game, "RRRRRR");
  game->lineLength = 5;
  game->goalType = GoalType::kTimeBar;
  game->progressGain = INT32_MAX;
  game->sweepFigures();
  EXPECT_EQ(game->progress, int64_t{15} * INT32_MAX);
}

// Only the three reds form a run. Their 3 points would pass the limit by 2, so the sum has to stop
// there instead of wrapping to a negative score.
TEST(RemovalTest, ScoreStopsAtItsLargestValue) {
  GamePtr game = new Game();
  setBoard(*game, "RRR.GG/...GG.");
  game->lineLength = 3;
  game->points = INT32_MAX - 1;
  EXPECT_TRUE(game->sweepFigures());
  EXPECT_EQ(game->points, INT32_MAX);
}
