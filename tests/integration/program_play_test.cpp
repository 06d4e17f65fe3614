// The game played end to end: the whole program, headless, on the golden replays of
// tests/integration/replays (made by make-play-replays there, which also says when and how to
// make them again), each run from a fresh player's home and checked by the records it leaves
// and by probes of its last frame.
//
// The probes were found by viewing the frames of the 240x320 screen: each counts the pixels of
// one kind inside a small box that tells the screen apart from the others it could be.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "GameSaveRecord.h"
#include "common/FrameworkTestSupport.h"
#include "integration/support/ProgramRun.h"
#include "win/io/DByteArrayInputStream.h"
#include "win/io/DDataInputStream.h"
#include "win/lang/DbyteArray.h"

namespace {

using namespace program_run;
using sunnybeads::GameSaveRecord;

constexpr int32_t kCell = 24;
constexpr int32_t kScreenWidth = 240;
constexpr int32_t kScreenHeight = 320;
constexpr int32_t kBoardTopOffset = 4;
constexpr int32_t kPieceType = 2;

struct Box {
  int32_t left, top, right, bottom;
};

using PixelTest = std::function<bool(uint32_t rgb)>;

int32_t countPixels(const Frame& frame, Box box, const PixelTest& test) {
  int32_t count = 0;
  for (int32_t y = box.top; y < box.bottom; ++y) {
    for (int32_t x = box.left; x < box.right; ++x) count += test(frame.rgb(x, y)) ? 1 : 0;
  }
  return count;
}

uint32_t red(uint32_t rgb) {
  return rgb >> 16;
}
uint32_t green(uint32_t rgb) {
  return (rgb >> 8) & 0xFF;
}
uint32_t blue(uint32_t rgb) {
  return rgb & 0xFF;
}

// The red of the rule-icon beads and of the game-over text.
bool isRed(uint32_t rgb) {
  return red(rgb) > 200 && green(rgb) < 120 && blue(rgb) < 110;
}
// Text and outlines.
bool isDark(uint32_t rgb) {
  return red(rgb) < 90 && green(rgb) < 90 && blue(rgb) < 90;
}
// The orange frame of the on-screen keyboard.
bool isKeyboardFrame(uint32_t rgb) {
  return red(rgb) > 190 && green(rgb) > 100 && green(rgb) < 160 && blue(rgb) < 80;
}
// A bead's colour, far from the pale board squares.
bool isSaturated(uint32_t rgb) {
  const uint32_t high = std::max({red(rgb), green(rgb), blue(rgb)});
  const uint32_t low = std::min({red(rgb), green(rgb), blue(rgb)});
  return high > 90 && (high - low) * 100 > 35 * high;
}

// Whether a bead (not an announced seed, which covers only the middle) fills the board cell.
bool showsBeadAt(const Frame& frame, int32_t boardWidth, int32_t boardHeight, int32_t column,
                 int32_t row) {
  const int32_t left = (kScreenWidth - boardWidth * kCell) >> 1;
  const int32_t top = ((kScreenHeight - boardHeight * kCell) >> 1) + kBoardTopOffset;
  const int32_t x = left + column * kCell + kCell / 2;
  const int32_t y = top + row * kCell + kCell / 2;
  int32_t coloured = 0;
  for (auto [dx, dy] : {std::pair{-6, 0}, {6, 0}, {0, 6}, {-6, 4}, {6, 4}, {0, -6}}) {
    coloured += isSaturated(frame.rgb(x + dx, y + dy)) ? 1 : 0;
  }
  return coloured >= 3;
}

std::optional<GameSaveRecord> savedGameOf(const PlayerHome& home) {
  std::optional<std::string> bytes = home.record("gsv");
  if (!bytes) return std::nullopt;
  return GameSaveRecord::decode(test_support::arrayOf({bytes->begin(), bytes->end()}));
}

// The pieces of a saved board as (type, colour) per cell; the colour of an empty cell (a seed's,
// drawn anew on loading) is left out.
std::vector<std::pair<int32_t, int32_t>> piecesOf(const GameSaveRecord& record) {
  std::vector<std::pair<int32_t, int32_t>> pieces;
  for (const GameSaveRecord::StoredCell& cell : record.cells) {
    pieces.emplace_back(cell.type, cell.type == kPieceType ? cell.colour : 0);
  }
  return pieces;
}

struct Score {
  std::string name;
  int32_t points;
};

// The entries of a high-score record: a count, the names, then a row of numbers per entry (the
// points first).
std::vector<Score> scoresOf(const std::string& bytes) {
  zan::io::DDataInputStreamPtr in = new zan::io::DDataInputStream(
      new zan::io::DByteArrayInputStream(test_support::arrayOf({bytes.begin(), bytes.end()})));
  std::vector<Score> scores(static_cast<size_t>(in->readInt()));
  for (Score& score : scores) {
    zan::lang::DStringPtr name = in->readUTF();
    score.name.assign(name->view().begin(), name->view().end());
  }
  for (Score& score : scores) {
    const int32_t length = in->readByte();
    score.points = in->readInt();
    for (int32_t k = 1; k < length; ++k) in->readInt();
  }
  return scores;
}

TEST(ProgramPlay, AProgressGameGoesFromTheMainMenuThroughLevelOneToTheIntroOfLevelTwo) {
  PlayerHome home;
  ASSERT_EQ(home.run(0, replayNamed("play-progress.txt")), 0);
  // Settings: sound volume 30, music volume 20, and level 2 (index 1) reached.
  EXPECT_EQ(home.record("cfg"), std::string("\x1e\x14\x01", 3));
  EXPECT_EQ(home.dataFile("langid"), std::string(4, '\0'));
  // The game of level 2 has not been played yet: nothing is saved.
  EXPECT_FALSE(home.record("gsv"));

  const Frame frame(home.lastFrame(0));
  ASSERT_TRUE(frame.valid());
  // The intro: the rule icon's four red beads below the title, and the "Start" soft key.
  EXPECT_GT(countPixels(frame, {95, 126, 145, 142}, isRed), 100);
  EXPECT_GT(countPixels(frame, {5, 302, 60, 318}, isDark), 40);
}

TEST(ProgramPlay, ATimeBarLevelIsLostWhenTheBarRunsOut) {
  PlayerHome home;
  ASSERT_EQ(home.run(0, replayNamed("play-timebar.txt")), 0);
  // The pause saved the game; its end deleted the save again.
  EXPECT_FALSE(home.record("gsv"));
  const Frame frame(home.lastFrame(0));
  ASSERT_TRUE(frame.valid());
  // "GAME OVER" and "SCORE 0" in red over the middle of the board, where no bead stands, each
  // letter ringed in dark brown so that it reads over red beads too.
  EXPECT_GT(countPixels(frame, {80, 158, 160, 192}, isRed), 120);
  EXPECT_GT(countPixels(frame, {80, 158, 160, 192}, isDark), 400);
}

TEST(ProgramPlay, AnArcadeGameEndsWithTheNameEntryAndTheHighScoreTable) {
  PlayerHome home;
  ASSERT_EQ(home.run(0, replayNamed("play-arcade.txt")), 0);
  std::optional<std::string> stored = home.record("hsArcade");
  ASSERT_TRUE(stored);
  std::vector<Score> scores = scoresOf(*stored);
  ASSERT_EQ(scores.size(), 10u);
  EXPECT_EQ(scores[0].name, "SUN");
  EXPECT_EQ(scores[0].points, 4);
  EXPECT_EQ(scores[1].points, 0);
  // The arcade game is never saved, and the journey's table stays as it was.
  EXPECT_FALSE(home.record("gsv"));
  EXPECT_FALSE(home.record("hs"));

  const Frame frame(home.lastFrame(0));
  ASSERT_TRUE(frame.valid());
  // The table: the name "SUN" on its first line, and no keyboard frame left of it.
  EXPECT_GT(countPixels(frame, {58, 95, 85, 107}, isDark), 15);
  EXPECT_EQ(countPixels(frame, {52, 100, 56, 220}, isKeyboardFrame), 0);
}

TEST(ProgramPlay, APausedGameIsContinuedAfterARestart) {
  PlayerHome home;
  ASSERT_EQ(home.run(0, replayNamed("play-pause.txt")), 0);
  std::optional<GameSaveRecord> paused = savedGameOf(home);
  ASSERT_TRUE(paused);
  EXPECT_EQ(paused->level, 0);
  EXPECT_EQ(paused->points, 4);
  EXPECT_EQ(paused->gameState, 0);

  // The second run continues it and pauses again: the same game is saved once more.
  ASSERT_EQ(home.run(1, replayNamed("play-continue.txt")), 0);
  std::optional<GameSaveRecord> continued = savedGameOf(home);
  ASSERT_TRUE(continued);
  EXPECT_EQ(continued->level, paused->level);
  EXPECT_EQ(continued->points, paused->points);
  EXPECT_EQ(continued->cursorX, paused->cursorX);
  EXPECT_EQ(continued->cursorY, paused->cursorY);
  EXPECT_EQ(piecesOf(*continued), piecesOf(*paused));

  // Every saved bead is on the screen of the second run, and no other.
  const Frame frame(home.lastFrame(1));
  ASSERT_TRUE(frame.valid());
  for (int32_t row = 0; row < paused->boardHeight; ++row) {
    for (int32_t column = 0; column < paused->boardWidth; ++column) {
      const bool piece = paused->cellAt(column, row).type == kPieceType;
      EXPECT_EQ(showsBeadAt(frame, paused->boardWidth, paused->boardHeight, column, row), piece)
          << "column " << column << " row " << row;
    }
  }
}

}  // namespace
