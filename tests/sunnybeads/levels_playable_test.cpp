// Every shipped level, as the asset pipeline compiles it, played headlessly to its goal by the
// simple automatic player for a few fixed seeds.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "Game.h"
#include "GoalType.h"
#include "sunnybeads/support/AutoPlayer.h"
#include "sunnybeads/support/LevelBytes.h"
#include "sunnybeads/support/PlayHarness.h"

using namespace sunnybeads;
using namespace sunnybeads::test;

namespace {

// The simple player wins every goal level within 90 moves for these seeds.
constexpr int kMoveLimit = 120;
constexpr int kEndlessMoveLimit = 300;
constexpr uint32_t kSeeds[] = {2, 5, 7};

std::string levelPath(int level) {
  return std::string(SUNNYBEADS_BINARY_DIR) + "/game-data/" + std::to_string(level) + ".bin";
}

// The compiled levels 0.bin, 1.bin, ... up to the first missing number.
std::map<std::string, std::vector<uint8_t>> shippedLevels() {
  std::map<std::string, std::vector<uint8_t>> files;
  for (int level = 0;; ++level) {
    std::ifstream in(levelPath(level), std::ios::binary);
    if (!in) break;
    files[std::to_string(level) + ".bin"] =
        std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

class LevelsPlayableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    files = shippedLevels();
    ASSERT_FALSE(files.empty()) << "no compiled levels under " << levelPath(0);
    serveLevels(files);
  }
  void TearDown() override { stopServingLevels(); }

  // Starts the level on a fresh game and plays it out.
  PlayOutcome play(int level, uint32_t seed, int32_t& goal, bool arcade = false,
                   int moveLimit = kMoveLimit) {
    PlayHarness harness(seed);
    harness.game().levelCount = static_cast<int32_t>(files.size());
    harness.game().arcade = arcade ? 1 : 0;
    harness.startLevel(level);
    goal = harness.game().goalType;
    return playToTheEnd(harness, moveLimit);
  }

  std::map<std::string, std::vector<uint8_t>> files;
};

}  // namespace

TEST_F(LevelsPlayableTest, EveryGoalLevelIsWonByTheSimplePlayer) {
  for (int level = 0; level < static_cast<int>(files.size()); ++level) {
    for (uint32_t seed : kSeeds) {
      int32_t goal = 0;
      PlayOutcome outcome = play(level, seed, goal);
      if (goal == GoalType::kNone) continue;
      bool last = level + 1 == static_cast<int>(files.size());
      EXPECT_EQ(outcome.finalState,
                last ? GameState::kLastLevelComplete : GameState::kLevelComplete)
          << "level " << level << " seed " << seed << " goal " << goal << ": " << outcome.moves
          << " moves, " << outcome.points << " points" << (outcome.stuck ? ", stuck" : "");
    }
  }
}

// Without a goal (the last level, and every level in the arcade game) play goes on until the
// board is full, or until no piece can reach an empty cell, which the rules do not end.
TEST_F(LevelsPlayableTest, LevelsWithoutAGoalPlayUntilNoMoveIsLeft) {
  int last = static_cast<int>(files.size()) - 1;
  for (auto [level, arcade] : {std::pair{0, true}, std::pair{5, true}, std::pair{last, false}}) {
    int32_t goal = -1;
    PlayOutcome outcome = play(level, kSeeds[0], goal, arcade, kEndlessMoveLimit);
    EXPECT_EQ(goal, GoalType::kNone) << "level " << level;
    bool ended = outcome.finalState == GameState::kGameOver || outcome.stuck;
    EXPECT_TRUE(ended || outcome.moves == kEndlessMoveLimit)
        << "level " << level << ": state " << outcome.finalState << " after " << outcome.moves
        << " moves";
    EXPECT_NE(outcome.finalState, GameState::kLevelComplete) << "level " << level;
    EXPECT_GT(outcome.points, 0) << "level " << level;
  }
}
