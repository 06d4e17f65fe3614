// Whole levels played from scripts of taps and keys with a fixed seed, the board printed after
// every move: the level files are built here and served by name, as the archive would.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "Game.h"
#include "GoalType.h"
#include "InputState.h"
#include "sunnybeads/support/LevelBytes.h"
#include "sunnybeads/support/PlayHarness.h"
#include "sunnybeads/support/PlayStores.h"

using namespace sunnybeads;
using namespace sunnybeads::test;

namespace {

class PlayScriptTest : public PlayStoresFixture {
 protected:
  void TearDown() override {
    stopServingLevels();
    PlayStoresFixture::TearDown();
  }

  // A level of empty cells only, served as "0.bin".
  static void serveOpenLevel(int8_t size, int8_t colours, int8_t lineLength, int8_t goal,
                             int16_t pointsNeeded) {
    LevelHeader header;
    header.width = header.height = size;
    header.colours = colours;
    header.pieces = 2;
    header.lineLength = lineLength;
    header.goal = goal;
    header.pointsNeeded = pointsNeeded;
    serveLevels({{"0.bin", levelBytes(header)}});
  }
};

}  // namespace

TEST_F(PlayScriptTest, PointsLevelWonWithTapsAndKeys) {
  serveOpenLevel(5, 2, 3, GoalType::kPoints, 6);
  PlayHarness play(20240611);
  play.game().levelCount = 1;
  play.startLevel(0);
  ASSERT_EQ(boardPicture(play.game()),
            "state 0 points 0 level 0\n"
            "RGR..\n"
            "...R.\n"
            ".....\n"
            "...Gg\n"
            "..r..\n");
  // Two moves by stylus: the green out of the way, then the third red into the top row. Then
  // the cursor walks to the lone green (the second key waits out the repeat), fire selects it,
  // and fire again on the cell that ends the green row moves it there.
  std::string transcript = playScript(play,
                                      "move 1 0 1 2\n"
                                      "move 3 1 1 0\n"
                                      "key down\n"
                                      "wait 5\n"
                                      "key down\n"
                                      "wait 5\n"
                                      "key fire\n"
                                      "show\n"
                                      "key right\n"
                                      "wait 5\n"
                                      "key down\n"
                                      "wait 5\n"
                                      "key fire\n"
                                      "wait 40\n"
                                      "show\n");
  EXPECT_EQ(transcript,
            "move 1 0 1 2\n"
            "state 0 points 0 level 0\n"
            "R.R..\n"
            "...R.\n"
            "gG..g\n"
            "...GG\n"
            "..R..\n"
            "move 3 1 1 0\n"
            "state 0 points 3 level 0\n"
            ".....\n"
            ".....\n"
            "gG..g\n"
            "...GG\n"
            "..R..\n"
            "state 0 points 3 level 0\n"
            ".....\n"
            ".....\n"
            "g@..g\n"
            "...GG\n"
            "..R..\n"
            "state 7 points 6 level 1\n"
            ".....\n"
            ".....\n"
            "g...g\n"
            ".....\n"
            "..R..\n");
  EXPECT_EQ(play.game().highestLevel, 0);  // the only level: the last one reached
  EXPECT_EQ(play.recorder.count("once 6"), 1);
  // The display waits for the player; the score makes the table.
  play.steps(3);
  EXPECT_EQ(play.game().screenMode, Game::ScreenMode::kGame);
  play.tapCell(0, 0);
  EXPECT_EQ(play.game().screenMode, Game::ScreenMode::kNameEntry);
}

TEST_F(PlayScriptTest, BoardFillsUpAndTheGameIsOver) {
  serveOpenLevel(3, 3, 5, GoalType::kNone, 0);  // lines of 5 never fit: nothing is removed
  PlayHarness play(99);
  play.game().levelCount = 1;
  play.startLevel(0);
  ASSERT_EQ(boardPicture(play.game()), "state 0 points 0 level 0\nrGB\nBr.\n.RG\n");
  std::string transcript = playScript(play, "move 1 0 2 1\n");
  play.game().saveGame();  // as a pause would
  transcript += playScript(play, "move 1 1 1 0\n");
  // The second move covers a seed: the other seed grows in place and the covered one's piece
  // takes the last free cell, so the idle state finds no empty cell.
  EXPECT_EQ(transcript,
            "move 1 0 2 1\n"
            "state 0 points 0 level 0\n"
            "RbB\n"
            "BRG\n"
            "rRG\n"
            "move 1 1 1 0\n"
            "state 4 points 0 level 0\n"
            "RRB\n"
            "BBG\n"
            "RRG\n");
  EXPECT_EQ(play.recorder.count("once 7"), 1);
  EXPECT_FALSE(savedGameStored());  // deleted by the game over
  play.tapCell(1, 1);
  EXPECT_EQ(play.game().screenMode, Game::ScreenMode::kMenus);
}

TEST_F(PlayScriptTest, RefusedMovesAndUnknownCommands) {
  serveOpenLevel(3, 3, 5, GoalType::kNone, 0);
  PlayHarness play(99);
  play.game().levelCount = 1;
  play.startLevel(0);
  // The seed in the corner is hemmed in by pieces and the board's edge: no route reaches it.
  std::string transcript = playScript(play, "move 1 2 0 0\n");
  EXPECT_EQ(transcript.substr(0, transcript.find('\n')), "move 1 2 0 0 (refused)");
  EXPECT_EQ(play.recorder.count("once 5"), 1);
  EXPECT_THROW(playScript(play, "jump 1\n"), std::invalid_argument);
  EXPECT_THROW(playScript(play, "key sideways\n"), std::invalid_argument);
}

TEST_F(PlayScriptTest, PauseAndContinueInTheMiddleOfAMove) {
  serveOpenLevel(5, 2, 3, GoalType::kPoints, 6);
  PlayHarness play(20240611);
  play.game().levelCount = 1;
  play.startLevel(0);
  std::string transcript = playScript(play,
                                      "tap 1 0\n"
                                      "tap 1 2\n"
                                      "wait 2\n"
                                      "pause\n"
                                      "show\n"
                                      "continue\n"
                                      "wait 40\n"
                                      "show\n");
  // The pause lands the piece at once; continuing runs the spawn the move would have had. Its
  // new seeds fall elsewhere than without the pause: the game screen's tune, drawn on
  // continuing, takes a value of the same random numbers.
  EXPECT_EQ(transcript,
            "state 3 points 0 level 0\n"
            "R.R..\n"
            "...R.\n"
            ".G...\n"
            "...Gg\n"
            "..r..\n"
            "state 0 points 0 level 0\n"
            "R.R..\n"
            "...R.\n"
            ".Ggg.\n"
            "...GG\n"
            "..R..\n");
  EXPECT_TRUE(savedGameStored());
}
