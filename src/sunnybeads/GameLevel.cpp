// The level and the board: reading a level, building the board, placing the first pieces, the
// board's cells and the geometry of the board picture.
#include <algorithm>
#include <limits>

#include "CellState.h"
#include "CellType.h"
#include "Game.h"
#include "GameResources.h"
#include "GoalType.h"
#include "win/io/DDataInputStream.h"
#include "win/lang/DSystem.h"

namespace sunnybeads {

using zan::io::DDataInputStream;
using zan::io::DDataInputStreamPtr;

namespace {

// Reads a level file, installs it as the current board and fills that board with pieces, using the
// game's random generator for places and colours. startLevel runs the steps in a fixed order: the
// board and its rules first, then the geometry, the cursor and the pieces, and the board picture
// last. Board reads in cellAt go through isOnBoard, which covers the time before a level is
// installed. Positions are computed in 64 bits and clamped when stored.
constexpr int kRandomBits = 32;

// Values beyond the 32-bit range stop at its ends instead of wrapping to the other sign.
int32_t clampToInt32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// A new board from the file's layout, every cell at rest in state 0 and knowing its place.
CellArray2dPtr buildBoard(const LevelFile& file) {
  // Rows come first: a cell is found as board[y][x].
  CellArray2dPtr board = new CellArray2d(file.boardHeight, file.boardWidth);
  for (int32_t y = 0; y < file.boardHeight; ++y) {
    CellArray* row = board->rawAt(y);
    for (int32_t x = 0; x < file.boardWidth; ++x) {
      CellPtr cell = new Cell();
      row->set(x, cell);
      cell->setType(file.cellTypeAt(x, y));
      cell->setState(CellState::kPlain);
      cell->x = x;
      cell->y = y;
    }
  }
  return board;
}

}  // namespace

void Game::startLevel(int32_t levelIndex) {
  DDataInputStreamPtr in =
      new DDataInputStream(GameResources::openResource(LevelFile::resourceName(levelIndex)));
  // The whole file is read before a field changes, so a failed read leaves the current level in
  // place.
  LevelFile file = LevelFile::read(in);
  in = nullptr;
  // Without a generator the pieces could not be placed: raise before installing anything.
  if (random.isNull()) zan::lang::throwException(zan::lang::kNullPointerException);
  installLevel(file);
  pointsAtLevelStart = points;
  computeBoardGeometry();
  placeCursorOnFirstEmptyCell();
  bobOffset = 0;
  bobStep = kBobStep;
  selectedX = selectedY = targetX = targetY = kNone;
  placeFirstPieces();
  announceNextPieces();
  prepareBoardPicture();
}

// Starts at a random cell and walks the board row by row with wrap-around, so it finds a free cell
// if there is one. On a 3 by 2 board, a start at (2,1) is followed by (0,0), (1,0), (2,0), (0,1)
// and (1,1). The values are copied into the cell and the piece learns its place; a full board
// gives false.
bool Game::placeAtRandomFreeCell(CellPtr piece) {
  if (!isOnBoard(0, 0)) return false;  // no level yet
  int32_t x0 = randomBelow(boardWidth);
  int32_t y0 = randomBelow(boardHeight);
  int32_t x = x0;
  int32_t y = y0;
  do {
    Cell* cell = cellAt(x, y);
    // An announced piece leaves its cell's type empty, so the seed state must be tested too, or
    // two pieces could claim one cell.
    if (cell != nullptr && cell->type == CellType::kEmpty && cell->state != CellState::kSeed) {
      cell->setType(piece->type);
      cell->setState(piece->state);
      cell->colour = piece->colour;
      piece->x = x;
      piece->y = y;
      return true;
    }
    if (++x >= boardWidth) {
      x = 0;
      if (++y >= boardHeight) y = 0;
    }
  } while (x != x0 || y != y0);
  return false;
}

// Searches the rectangle from (x0, y0) to the bottom right corner: x0 applies to every row, not
// just the first. x and y stay untouched when nothing is found.
bool Game::findFirstCellOfType(int32_t x0, int32_t y0, int32_t type, int32_t& x, int32_t& y) {
  for (int32_t row = y0; row < boardHeight; ++row) {
    for (int32_t column = x0; column < boardWidth; ++column) {
      Cell* cell = cellAt(column, row);
      if (cell != nullptr && cell->type == type) {
        x = column;
        y = row;
        return true;
      }
    }
  }
  return false;
}

Cell* Game::cellAt(int32_t x, int32_t y) const {
  if (!isOnBoard(x, y)) return nullptr;
  // The raw accesses rely on the isOnBoard test just before.
  return board.rawGet()->rawAt(y)->rawAt(x);
}

bool Game::isOnBoard(int32_t x, int32_t y) const {
  return !board.isNull() && x >= 0 && y >= 0 && x < boardWidth && y < boardHeight;
}

// Centres the panel and puts its bottom one and a half border heights above the board. With the
// board at 60, a border of 10 and a panel 20 high, titleY is 60 - 15 - 20 = 25.
void Game::placeTitlePanel(int32_t borderHeight) {
  titleX = clampToInt32((int64_t{GameResources::screenWidth} - titleWidth) >> 1);
  titleY = clampToInt32(int64_t{boardY} - ((3 * int64_t{borderHeight}) >> 1) - titleHeight);
}

bool Game::placeTimeBar(int32_t runnerWidth, int32_t borderHeight, int32_t barImageHeight) {
  int64_t width = int64_t{boardPixelWidth} - 2 * int64_t{runnerWidth};
  // No room is left between the two runners: the bar gets size 0, its position is not changed, and
  // the answer is false.
  if (width <= 0) {
    barWidth = barHeight = 0;
    return false;
  }
  int64_t x = int64_t{boardX} + runnerWidth;
  int64_t y = int64_t{boardY} + ((3 * int64_t{borderHeight}) >> 1) + boardPixelHeight + 1;
  int64_t height = barImageHeight;
  // Lowered by a quarter of its height when that still leaves it clear of the screen's edge.
  if (y + ((5 * height) >> 2) < int64_t{GameResources::screenHeight} - 2) y += height >> 2;
  barX = clampToInt32(x);
  barY = clampToInt32(y);
  barWidth = clampToInt32(width);
  barHeight = clampToInt32(height);
  return true;
}

bool Game::barImageFits(int32_t width, int32_t height) const {
  return width == barWidth && height == barHeight;
}

int32_t Game::cellLeft(int32_t column) const {
  return clampToInt32(int64_t{boardX} + int64_t{column} * cellSize);
}

int32_t Game::cellTop(int32_t row) const {
  return clampToInt32(int64_t{boardY} + int64_t{row} * cellSize);
}

void Game::installLevel(const LevelFile& file) {
  // Built before the fields change, so a failure here keeps the old board together with its old
  // size.
  CellArray2dPtr newBoard = buildBoard(file);
  boardWidth = file.boardWidth;
  boardHeight = file.boardHeight;
  rule = file.rule;
  // Arcade games ignore the file's goal.
  goalType = arcade ? int32_t{GoalType::kNone} : file.goalType;
  colourCount = file.colourCount;
  piecesPerTurn = file.piecesPerTurn;
  target = file.target;
  progressGain = file.progressGain;
  lineLength = file.lineLength;
  pointsNeeded = file.pointsNeeded;
  decorationInterval = file.decorationInterval;
  decorationCounter = file.decorationInterval;
  board = newBoard;
}

// Centres the board, then shifts it down by kBoardTopOffset. Nine columns of 24 are 216 pixels
// wide, so on a screen of 240 the board starts at x 12.
void Game::computeBoardGeometry() {
  int64_t pixelWidth = int64_t{boardWidth} * cellSize;
  int64_t pixelHeight = int64_t{boardHeight} * cellSize;
  boardPixelWidth = clampToInt32(pixelWidth);
  boardPixelHeight = clampToInt32(pixelHeight);
  boardX = clampToInt32((int64_t{GameResources::screenWidth} - pixelWidth) >> 1);
  boardY =
      clampToInt32(((int64_t{GameResources::screenHeight} - pixelHeight) >> 1) + kBoardTopOffset);
}

void Game::placeCursorOnFirstEmptyCell() {
  cursorX = 0;
  cursorY = 0;
  // The result is ignored: without an empty cell the cursor stays at (0, 0).
  findFirstCellOfType(0, 0, CellType::kEmpty, cursorX, cursorY);
}

void Game::placeFirstPieces() {
  // One piece serves for the whole loop, because its values are copied into the board's cells.
  CellPtr piece = new Cell();
  piece->setType(CellType::kPiece);
  piece->setState(CellState::kPlain);
  for (int32_t i = 0; i < kFirstPieceCount; ++i) {
    piece->colour = randomBelow(colourCount);
    // A full board simply receives fewer pieces.
    placeAtRandomFreeCell(piece);
  }
}

void Game::announceNextPieces() {
  CellArrayPtr pieces = new CellArray(piecesPerTurn);
  for (int32_t i = 0; i < piecesPerTurn; ++i) pieces->set(i, new Cell());
  nextPieces = pieces;
  for (int32_t i = 0; i < piecesPerTurn; ++i) {
    CellPtr piece = pieces->get(i);
    // The type stays empty with the seed state, so the cell is marked but not occupied. The
    // placing writes the chosen position back into the entry of nextPieces.
    piece->setType(CellType::kEmpty);
    piece->colour = randomBelow(colourCount);
    piece->setState(CellState::kSeed);
    placeAtRandomFreeCell(piece);
  }
}

// n must not be 0. For r = -7 and n = 5 the remainder is -2 and the result 2. Taking the remainder
// first also keeps the smallest 32-bit integer, which has no positive counterpart, away from abs.
int32_t Game::randomBelow(int32_t n) {
  // The remainder keeps the sign of r, as the recorded games expect.
  return zan::lang::DSystem::abs(random->next(kRandomBits) % n);
}

}  // namespace sunnybeads
