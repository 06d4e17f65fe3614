/*
 * Starts levels from bytes served under names such as "0.bin" and checks the installed parameters,
 * the random pieces and seeds, the cursor and the board's place on the screen. The generator gets
 * a known seed before a level starts, so placements can be repeated and draws counted. Later tests
 * skip level loading: setBoard() lays out a board from text with rows split by slashes, and
 * marksOf() turns a board back into such text. Together they check the cell search, the placement
 * and the cell's own bookkeeping.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "CellState.h"
#include "CellType.h"
#include "Game.h"
#include "GameResources.h"
#include "GoalType.h"
#include "lumakit/support/FrameworkTestSupport.h"
#include "sunnybeads/support/BoardText.h"
#include "sunnybeads/support/LevelBytes.h"
#include "sunnybeads/support/RandomDraw.h"

using namespace sunnybeads;
using sunnybeads::test::absMod;
using sunnybeads::test::countCells;
using sunnybeads::test::levelBytes;
using sunnybeads::test::LevelHeader;
using sunnybeads::test::marksOf;
using sunnybeads::test::serveLevels;
using sunnybeads::test::setBoard;
using zan::util::DRandom;

namespace {

// The layout spelled out in SameSeedGivesTheSamePlacements belongs to this seed, so changing it
// means working that layout out again.
constexpr uint32_t kSeed = 20240611;

// A 9 x 9 level of empty cells, served as "0.bin".
std::vector<uint8_t> emptyNineByNine(int8_t pieces = 3) {
  LevelHeader header;
  header.pieces = pieces;
  return levelBytes(header);
}

class LevelStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game = new Game();
    // Must be in place before startLevel(), which draws the pieces and seeds from it.
    game->random = new DRandom(kSeed);
    game->cellSize = 20;
  }
  // Served levels and screen size are shared by the whole process, so they go back to their
  // defaults after every test.
  void TearDown() override {
    sunnybeads::test::stopServingLevels();
    GameResources::screenWidth = GameResources::kDefaultScreenWidth;
    GameResources::screenHeight = GameResources::kDefaultScreenHeight;
  }

  // The code raised by starting the level, 0 when it started.
  uint32_t startFailure(int32_t level) {
    return test_support::codeOf([&] { game->startLevel(level); });
  }

  GamePtr game;
};

}  // namespace

TEST_F(LevelStartTest, InstallsTheLevelParameters) {
  LevelHeader header{9, 8, 1, 1, 4, 2, 30000, 250, 4, 77, 5000};
  serveLevels({{"3.bin", levelBytes(header)}});
  game->startLevel(3);
  EXPECT_EQ(game->boardWidth, 9);
  // The height differs from the width so that swapped axes would show. The outer array holds the
  // rows, which is why its length is 8.
  EXPECT_EQ(game->boardHeight, 8);
  EXPECT_EQ(game->rule, 1);
  EXPECT_EQ(game->goalType, GoalType::kTimeBar);
  EXPECT_EQ(game->colourCount, 4);
  EXPECT_EQ(game->piecesPerTurn, 2);
  EXPECT_EQ(game->target, 30000);
  EXPECT_EQ(game->progressGain, 250);
  EXPECT_EQ(game->lineLength, 4);
  EXPECT_EQ(game->pointsNeeded, 77);
  EXPECT_EQ(game->decorationInterval, 210);
  // The counter starts at the full interval: 5000 ms are 210 steps.
  EXPECT_EQ(game->decorationCounter, 210);
  EXPECT_EQ(game->board->length(), 8);
  EXPECT_EQ(game->nextPieces->length(), 2);
  EXPECT_STREQ(game->board->getClassName(), "CellArray2d");
  EXPECT_STREQ(game->nextPieces->getClassName(), "CellArray");
  // Cells carry their own coordinates, and these must match the position they are fetched from.
  for (int32_t y = 0; y < 8; ++y) {
    for (int32_t x = 0; x < 9; ++x) {
      EXPECT_EQ(game->cellAt(x, y)->x, x);
      EXPECT_EQ(game->cellAt(x, y)->y, y);
    }
  }
}

TEST_F(LevelStartTest, ArcadePlaysWithoutGoal) {
  for (int8_t goal : {1, 2}) {
    LevelHeader header;
    header.goal = goal;
    serveLevels({{"0.bin", levelBytes(header)}});
    // Has to be set before the start, because that is when the goal from the file is replaced by
    // none.
    game->arcade = 1;
    game->startLevel(0);
    EXPECT_EQ(game->goalType, GoalType::kNone) << int{goal};
  }
}

TEST_F(LevelStartTest, FivePiecesAndTheSeedsOnDifferentCells) {
  serveLevels({{"0.bin", emptyNineByNine(3)}});
  game->startLevel(0);
  // Five pieces are placed whatever the header says; its count of 3 sets the number of seeds. That
  // leaves 81 - 8 = 73 plain cells.
  EXPECT_EQ(countCells(*game, CellType::kPiece, CellState::kPlain), 5);
  EXPECT_EQ(countCells(*game, CellType::kEmpty, CellState::kSeed), 3);
  EXPECT_EQ(countCells(*game, CellType::kEmpty, CellState::kPlain), 81 - 8);
  std::set<std::pair<int32_t, int32_t>> seedCells;
  for (int32_t i = 0; i < 3; ++i) {
    // A coming piece and its cell on the board are separate records joined by coordinates, so
    // state and colour must agree in both. A seed's type is still empty, which is why seeds are
    // counted by state.
    CellPtr next = game->nextPieces->get(i);
    Cell* shown = game->cellAt(next->x, next->y);
    EXPECT_EQ(next->type, CellType::kEmpty);
    EXPECT_EQ(next->state, CellState::kSeed);
    EXPECT_EQ(shown->state, CellState::kSeed);
    EXPECT_EQ(shown->colour, next->colour);
    seedCells.insert({next->x, next->y});
  }
  // A set drops duplicates, so three elements mean that no two seeds share a cell.
  EXPECT_EQ(seedCells.size(), 3u);
}

TEST_F(LevelStartTest, FirstPieceFollowsTheGeneratorFromTheSeed) {
  serveLevels({{"0.bin", emptyNineByNine()}});
  game->startLevel(0);
  // On an empty board the first piece lands on the random start cell itself.
  DRandom reference(kSeed);
  // Draws come in the order colour, column, row, each reduced to its range. Drawing in another
  // order would move every placement.
  int32_t colour = absMod(reference.next(32), 5);
  int32_t x = absMod(reference.next(32), 9);
  int32_t y = absMod(reference.next(32), 9);
  EXPECT_EQ(game->cellAt(x, y)->type, CellType::kPiece);
  EXPECT_EQ(game->cellAt(x, y)->colour, colour);
  // 5 pieces and 3 seeds, each a colour and a start cell.
  for (int i = 3; i < 8 * 3; ++i) reference.next(32);
  EXPECT_EQ(game->random->seed(), reference.seed());
}

TEST_F(LevelStartTest, SameSeedGivesTheSamePlacements) {
  serveLevels({{"0.bin", emptyNineByNine()}});
  game->startLevel(0);
  std::string first = marksOf(*game);
  // Worked out by hand from the generator recurrence and the placement rule.
  EXPECT_EQ(first,
            "........./.....R..Y/........./....G..../...R...../........./....s..../"
            "..s....../..Y....s.");
  GamePtr again = new Game();
  again->random = new DRandom(kSeed);
  // This game has no cell size set, which shows that placement does not depend on the pixel
  // geometry.
  again->startLevel(0);
  EXPECT_EQ(marksOf(*again), first);
}

TEST_F(LevelStartTest, FewEmptyCellsGetPiecesFirst) {
  std::vector<int8_t> cells(81, 0);
  // Indexes 10, 40 and 80 are (1, 1), (4, 4) and (8, 8) on a board nine cells wide. Five pieces
  // want a place but three exist, so pieces take them all and no seed is shown.
  cells[10] = cells[40] = cells[80] = 1;
  serveLevels({{"0.bin", levelBytes(LevelHeader{}, cells)}});
  game->startLevel(0);
  EXPECT_EQ(countCells(*game, CellType::kPiece, CellState::kPlain), 3);
  EXPECT_EQ(countCells(*game, CellType::kEmpty, CellState::kSeed), 0);
  // The list of coming pieces keeps its full length even when none of them found a cell.
  EXPECT_EQ(game->nextPieces->length(), 3);
}

TEST_F(LevelStartTest, CursorStartsOnTheFirstEmptyCellOfTheLayout) {
  std::vector<int8_t> cells(81, 1);
  // Cells 0 and 1 are not empty and cell 2 holds a piece, so index 3 is the first empty one and
  // the cursor goes to (3, 0).
  cells[0] = cells[1] = 0;
  cells[2] = 2;
  serveLevels({{"0.bin", levelBytes(LevelHeader{}, cells)},
               {"1.bin", levelBytes(LevelHeader{}, std::vector<int8_t>(81, 2))}});
  game->startLevel(0);
  EXPECT_EQ(game->cursorX, 3);
  EXPECT_EQ(game->cursorY, 0);
  // The cursor was at column 3 before, so 0 here shows that it is reset and not left over. The
  // board is full, and the 81 pieces stay as they are.
  game->startLevel(1);  // no empty cell at all
  EXPECT_EQ(game->cursorX, 0);
  EXPECT_EQ(game->cursorY, 0);
  EXPECT_EQ(countCells(*game, CellType::kPiece, CellState::kPlain), 81);
}

TEST_F(LevelStartTest, KeepsTheScoreAndClearsTheSelection) {
  serveLevels({{"1.bin", emptyNineByNine()}});
  game->points = 120;
  game->selectedX = game->selectedY = game->targetX = game->targetY = 4;
  game->bobOffset = 9;
  game->startLevel(1);
  // Points carry over between levels. Their value at the start is noted separately, so both are
  // 120 here.
  EXPECT_EQ(game->points, 120);
  EXPECT_EQ(game->pointsAtLevelStart, 120);
  // -1 stands for no cell, as 0 is a valid column and row.
  EXPECT_EQ(game->selectedX, -1);
  EXPECT_EQ(game->selectedY, -1);
  EXPECT_EQ(game->targetX, -1);
  EXPECT_EQ(game->targetY, -1);
  EXPECT_EQ(game->bobOffset, 0);
  EXPECT_EQ(game->bobStep, 0x6000);
}

TEST_F(LevelStartTest, RefusedFileLeavesThePreviousLevel) {
  LevelHeader narrow;
  narrow.width = 0;
  std::vector<uint8_t> shortFile = emptyNineByNine();
  shortFile.pop_back();
  serveLevels({{"0.bin", emptyNineByNine()},
               {"1.bin", levelBytes(narrow)},
               {"2.bin", shortFile},
               {"3.bin", levelBytes(LevelHeader{3, 3, 1, 1, 2, 2}, {1, 1, 1, 1, 7, 1, 1, 1, 1})}});
  game->startLevel(0);
  // Changed after the start on purpose: if a refused start noted the points, pointsAtLevelStart
  // would become 40 instead of staying 0.
  game->points = 40;
  CellArray2dPtr board = game->board;
  CellArrayPtr next = game->nextPieces;
  std::string layout = marksOf(*game);
  uint64_t seed = game->random->seed();
  // Level 4 is not served at all, which ends in a null pointer exception rather than an end of
  // file.
  const std::pair<int32_t, uint32_t> failures[] = {{1, zan::lang::kIOException},
                                                   {2, zan::lang::kEOFException},
                                                   {3, zan::lang::kIOException},
                                                   {4, zan::lang::kNullPointerException}};
  for (auto [level, code] : failures) {
    EXPECT_EQ(startFailure(level), code) << level;
    // Compares the arrays themselves, not their contents: a refused level must not even put an
    // equal new board in place.
    EXPECT_TRUE(game->board == board);
    EXPECT_TRUE(game->nextPieces == next);
    EXPECT_EQ(marksOf(*game), layout);
    EXPECT_EQ(game->boardWidth, 9);
    EXPECT_EQ(game->goalType, 0);
    EXPECT_EQ(game->pointsAtLevelStart, 0);
    EXPECT_EQ(game->random->seed(), seed);  // nothing drawn for a refused level
  }
}

TEST_F(LevelStartTest, BoardGeometryIsCentredOnTheScreen) {
  struct Case {
    int8_t width, height;
    int32_t cellSize, pixelWidth, pixelHeight, x, y;
  };
  // The left edge fits (240 - width) / 2, rounded down: 180 gives 30, 300 gives -30 and 7 gives
  // 116. In the last case 9 cells of 536870911 pixels exceed 32 bits, so the size stops at
  // INT32_MAX and the position at INT32_MIN.
  const Case cases[] = {
      {9, 9, 20, 180, 180, 30, 74},
      {15, 3, 20, 300, 60, -30, 134},  // wider than the screen: the shift stays arithmetic
      {1, 1, 7, 7, 7, 116, 160},
      {9, 9, INT32_MAX / 4, INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN},  // bounded, not wrapped
  };
  for (const Case& c : cases) {
    LevelHeader header;
    header.width = c.width;
    header.height = c.height;
    serveLevels({{"0.bin", levelBytes(header)}});
    game->cellSize = c.cellSize;
    game->startLevel(0);
    EXPECT_EQ(game->boardPixelWidth, c.pixelWidth) << int{c.width};
    EXPECT_EQ(game->boardPixelHeight, c.pixelHeight) << int{c.width};
    EXPECT_EQ(game->boardX, c.x) << int{c.width};
    EXPECT_EQ(game->boardY, c.y) << int{c.width};
  }
}

TEST(PlaceAtRandomFreeCellTest, WrapsPastTheLastRowToTheOnlyFreeCell) {
  // Find a seed whose random start lies after (0, 0), then check the wrap reaches (0, 0).
  for (uint32_t seed = 1;; ++seed) {
    // A separate generator with the same seed foretells the start cell, because drawing from the
    // game's own one would use up the values the placement needs.
    DRandom probe(seed);
    int32_t x0 = absMod(probe.next(32), 3);
    int32_t y0 = absMod(probe.next(32), 3);
    if (x0 == 0 && y0 == 0) continue;
    GamePtr game = new Game();
    game->random = new DRandom(seed);
    // (0, 0) is the one free cell: the s at the start of the second row is a seed and counts as
    // taken.
    setBoard(*game, ".RG/sBY/PRG");
    CellPtr piece = new Cell();
    piece->setType(CellType::kPiece);
    piece->colour = 3;
    ASSERT_TRUE(game->placeAtRandomFreeCell(piece));
    EXPECT_EQ(piece->x, 0);
    EXPECT_EQ(piece->y, 0);
    EXPECT_EQ(marksOf(*game), "YRG/sBY/PRG");
    // The loop has no end condition, so this return stops it after the first seed that fits.
    return;
  }
}

TEST(PlaceAtRandomFreeCellTest, NoFreeCellChangesNothing) {
  GamePtr game = new Game();
  game->random = new DRandom(kSeed);
  // A seed, a hole and two pieces: none of them counts as free.
  setBoard(*game, "s#/RG");
  CellPtr piece = new Cell();
  piece->setType(CellType::kPiece);
  piece->x = 5;
  piece->y = 6;
  EXPECT_FALSE(game->placeAtRandomFreeCell(piece));
  EXPECT_EQ(marksOf(*game), "s#/RG");
  // The piece's own coordinates are set on success only, so 5 and 6 must still be there.
  EXPECT_EQ(piece->x, 5);
  EXPECT_EQ(piece->y, 6);
}

TEST(PlaceAtRandomFreeCellTest, CopiesStateWithItsHistory) {
  GamePtr game = new Game();
  game->random = new DRandom(kSeed);
  // With a single cell, any start drawn leads to (0, 0).
  setBoard(*game, ".");
  CellPtr piece = new Cell();
  piece->setType(CellType::kPiece);
  piece->setState(CellState::kAppearing);
  piece->colour = 2;
  ASSERT_TRUE(game->placeAtRandomFreeCell(piece));
  Cell* cell = game->cellAt(0, 0);
  EXPECT_EQ(cell->type, CellType::kPiece);
  EXPECT_EQ(cell->state, CellState::kAppearing);
  // The previous state is copied along with the current one. It is plain here because the piece
  // was plain before setState().
  EXPECT_EQ(cell->previousState, CellState::kPlain);
  EXPECT_EQ(cell->colour, 2);
}

TEST(FindFirstCellOfTypeTest, ScansFromTheStartColumnInEveryRow) {
  GamePtr game = new Game();
  setBoard(*game, "#R./.#R/R.#");
  // Values outside any board, so the last check can tell that a failed search leaves both outputs
  // untouched.
  int32_t x = -5, y = -5;
  EXPECT_TRUE(game->findFirstCellOfType(0, 0, CellType::kEmpty, x, y));
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(2, 0));
  // The start cell itself is part of the search, so a match there is returned at once.
  EXPECT_TRUE(game->findFirstCellOfType(2, 1, CellType::kPiece, x, y));
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(2, 1));
  EXPECT_TRUE(game->findFirstCellOfType(1, 1, CellType::kHole, x, y));
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(1, 1));
  x = y = -5;
  // The start column bounds the search on the left. Row 2 holds its piece in column 0, so from
  // column 1 there are just an empty cell and a hole.
  EXPECT_FALSE(game->findFirstCellOfType(1, 2, CellType::kPiece, x, y));  // (0, 2) is left of x0
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(-5, -5));
}

TEST(CellTest, ChangesRestartTheAnimation) {
  CellPtr cell = new Cell();
  cell->frame = 4;
  cell->loops = 2;
  cell->setState(CellState::kSelected);
  // Frame and loop count are raised again so that the zeros below must come from the second
  // change.
  cell->frame = 3;
  cell->loops = 1;
  cell->setState(CellState::kDisappearing);
  // The state being left moves into previousState, so it holds the selected state and not the one
  // before that.
  EXPECT_EQ(cell->previousState, CellState::kSelected);
  EXPECT_EQ(cell->state, CellState::kDisappearing);
  EXPECT_EQ(cell->frame, 0);
  EXPECT_EQ(cell->loops, 0);
  cell->frame = 2;
  cell->setType(CellType::kEmpty);
  EXPECT_EQ(cell->frame, 0);
  EXPECT_EQ(cell->state, CellState::kDisappearing);  // a type change keeps the state
}
