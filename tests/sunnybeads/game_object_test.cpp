// Pieces of the game object that need no art: the level count over small archives and the
// animation table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game.h"
#include "GameTables.h"
#include "lumakit/support/ArchiveFixture.h"

namespace game_object_unit_test {
namespace {

using namespace zan::lang;
using sunnybeads::Game;
using sunnybeads::GameTables;

class GameArchiveTest : public archive_test::ArchiveFixture {
 protected:
  // Every file holds the same dummy text, so countLevels can go only by the names.
  static archive_test::Files levels(const std::vector<int>& numbers) {
    archive_test::Files files;
    for (int n : numbers) files.emplace_back(std::to_string(n) + ".bin", "level");
    return files;
  }
};

TEST_F(GameArchiveTest, LevelsAreCountedUpToTheFirstMissingNumber) {
  std::vector<int> thirty;
  for (int n = 0; n < 30; ++n) thirty.push_back(n);
  openArchive(levels(thirty));
  EXPECT_EQ(Game::countLevels(), 30);
  zan::io::D7zipInputStream::closeArchive();
  // Two files, but 1.bin is missing after 0.bin, so the count is 1. Without 0.bin, as below, it is
  // 0 whatever follows.
  openArchive(levels({0, 2}));
  EXPECT_EQ(Game::countLevels(), 1);
  zan::io::D7zipInputStream::closeArchive();
  openArchive(levels({1, 2}));
  EXPECT_EQ(Game::countLevels(), 0);
}

TEST_F(GameArchiveTest, LooseLevelFilesAndFoldersDoNotCount) {
  // Either the file in the folder or the loose one would raise the count to 2 if it were taken for
  // level 1.
  archive_test::Files files = levels({0});
  files.emplace_back("240x320/1.bin", "level");
  openArchive(files);
  putLoose("1.bin", "level");
  EXPECT_EQ(Game::countLevels(), 1);
}

TEST_F(GameArchiveTest, TheLevelCountStopsWhereTheSettingsByteEnds) {
  std::vector<int> many;
  // 140 has to stay above kMaxLevelCount, or the count would end with the files and not at the
  // limit.
  for (int n = 0; n < 140; ++n) many.push_back(n);
  openArchive(levels(many));
  EXPECT_EQ(Game::countLevels(), Game::kMaxLevelCount);
}

TEST_F(GameArchiveTest, WithoutAnArchiveThereAreNoLevels) {
  EXPECT_EQ(Game::countLevels(), 0);
}

TEST(GameTablesTest, EachColourHasABlockOfSevenAnimationsInStateOrder) {
  DintArray2dPtr table = Game::makeAnimationTable();
  ASSERT_EQ(table->length(), GameTables::kCellStates);
  // plain, mood 1, mood 2, selected, appearing, disappearing, seed
  const int32_t offsets[] = {0, 1, 2, 6, 4, 5, 3};
  // Rows are states and columns colours. Selected is state 3 with offset 6, so for colour 2 the
  // animation is 7 * 2 + 6 = 20; a seed of colour 1, state 6, gives 7 + 3 = 10.
  for (int32_t state = 0; state < GameTables::kCellStates; ++state) {
    ASSERT_EQ(table->get(state)->length(), GameTables::kColours);
    for (int32_t colour = 0; colour < GameTables::kColours; ++colour) {
      EXPECT_EQ(table->get(state)->elementAt(colour), 7 * colour + offsets[state])
          << state << " " << colour;
      EXPECT_EQ(table->get(state)->elementAt(colour), Game::cellAnimation(state, colour));
    }
  }
}

}  // namespace
}  // namespace game_object_unit_test
