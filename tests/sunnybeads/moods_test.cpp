/*
 * Writes small boards as text, lets the game set moods on them and compares the pieces' states,
 * again as text. A table of boards runs through updateMoods, which chooses the run or the cluster
 * methods by the game's rule. The tests after it change a state, previousState or frame before or
 * between updates, to pin down what a mood write may touch and when mood 2 is reported.
 */
#include <gtest/gtest.h>

#include <string>

#include "CellState.h"
#include "Game.h"
#include "RemovalRule.h"
#include "sunnybeads/support/BoardText.h"

using sunnybeads::CellState;
using sunnybeads::Game;
using sunnybeads::GamePtr;
using sunnybeads::RemovalRule;
using sunnybeads::test::setBoard;
using sunnybeads::test::statesOf;

namespace {

struct MoodCase {
  const char* name;
  int32_t rule;
  const char* board;
  const char* states;  // each piece's state after the moods
  bool reachedMood2;
};

// What the idle state does: runs along rows and then columns, or neighbours for blocks.
bool updateMoods(Game& game) {
  if (game.rule == RemovalRule::kBlocks) return game.updateClusterMoods();
  // Both passes run before the results are joined, since || on the calls themselves would skip the
  // columns once a row reports mood 2. On RRR/R../... the row pass gives 222 and returns true; the
  // column pass must still raise the piece below the corner to 1.
  bool rows = game.updateRunMoods(0);
  bool columns = game.updateRunMoods(1);
  return rows || columns;
}

const MoodCase kMoods[] = {
    {"RunPairIsMood1", RemovalRule::kLines, "RR.G", "11.0", false},
    {"RunOfThreeIsMood2", RemovalRule::kLines, "RRRG", "2220", true},
    {"RunOfFourIsMood2", RemovalRule::kLines, "GRRRR", "02222", true},
    {"ColumnRun", RemovalRule::kLines, "R/R/R/.", "2/2/2/.", true},
    {"PartnerTwoAwayIsNoMood", RemovalRule::kLines, "R.R", "0.0", false},
    {"HoleBreaksRun", RemovalRule::kLines, "RR#R", "11#0", false},
    {"CornerKeepsHigherMood", RemovalRule::kLines, "RRR/R../...", "222/1../...", true},
    {"LinesIgnoreDiagonals", RemovalRule::kLines, "R./.R", "0./.0", false},
    {"ClusterPairIsMood1", RemovalRule::kBlocks, "RR.", "11.", false},
    {"ClusterOfThreeInRow", RemovalRule::kBlocks, "RRR", "222", true},
    {"ClusterLShape", RemovalRule::kBlocks, "RR/R.", "22/2.", true},
    {"ClusterPartnerTwoAwayIsNoMood", RemovalRule::kBlocks, "R.R", "0.0", false},
    {"ClusterChequerIsNoMood", RemovalRule::kBlocks, "RG/GR", "00/00", false},
};

class MoodTest : public ::testing::TestWithParam<MoodCase> {};

}  // namespace

TEST_P(MoodTest, MoodsOfRestingPieces) {
  const MoodCase& c = GetParam();
  GamePtr game = new Game();
  setBoard(*game, c.board);
  game->rule = c.rule;
  EXPECT_EQ(updateMoods(*game), c.reachedMood2);
  EXPECT_EQ(statesOf(*game), c.states);
}

INSTANTIATE_TEST_SUITE_P(Boards, MoodTest, ::testing::ValuesIn(kMoods),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MoodRulesTest, SelectedPieceKeepsItsStateUnderEitherRule) {
  for (int32_t rule : {int32_t{RemovalRule::kLines}, int32_t{RemovalRule::kBlocks}}) {
    GamePtr game = new Game();
    setBoard(*game, "R/R/R/R");
    game->rule = rule;
    // The three pieces above form a group without the selected one, so mood 2 is reached while the
    // bottom piece stays at 3.
    game->cellAt(0, 3)->setState(CellState::kSelected);
    EXPECT_TRUE(updateMoods(*game)) << rule;
    EXPECT_EQ(statesOf(*game), "2/2/2/3") << rule;
  }
}

TEST(MoodRulesTest, Mood2IsReportedOnceWhileTheGroupStays) {
  for (int32_t rule : {int32_t{RemovalRule::kLines}, int32_t{RemovalRule::kBlocks}}) {
    GamePtr game = new Game();
    setBoard(*game, "RRR");
    game->rule = rule;
    EXPECT_TRUE(updateMoods(*game)) << rule;
    // The next idle entry sets the resting pieces back to 0 before the moods.
    for (int32_t x = 0; x < 3; ++x) game->cellAt(x, 0)->setState(CellState::kPlain);
    // The result tells of pieces newly reaching mood 2, not of a group being there: false,
    // although the states read 222 again.
    EXPECT_FALSE(updateMoods(*game)) << rule;
    EXPECT_EQ(statesOf(*game), "222");
  }
}

TEST(MoodRulesTest, MoodWritesDoNotTouchThePreviousStateBelowMood2) {
  GamePtr game = new Game();
  setBoard(*game, "RR");
  // Going to mood 1 must leave previousState alone but restart frame, here from 3 to 0.
  game->cellAt(0, 0)->previousState = CellState::kAppearing;
  game->cellAt(0, 0)->frame = 3;
  game->updateRunMoods(0);
  EXPECT_EQ(game->cellAt(0, 0)->state, CellState::kMood1);
  EXPECT_EQ(game->cellAt(0, 0)->previousState, CellState::kAppearing);
  EXPECT_EQ(game->cellAt(0, 0)->frame, 0);
}

TEST(MoodRulesTest, ClusterLiftsNeighboursWhateverTheirState) {
  GamePtr game = new Game();
  setBoard(*game, "RRR");
  // This piece is not at rest, yet its plain neighbours still count it into the group of three.
  game->cellAt(2, 0)->setState(CellState::kAppearing);
  game->updateClusterMoods();
  EXPECT_EQ(statesOf(*game), "222");
}
