// Removal of lines and blocks, their points, and the moods of resting pieces. Pure board rules:
// no drawing, no input, no files.
#include <algorithm>
#include <limits>

#include "CellState.h"
#include "CellType.h"
#include "Game.h"
#include "GoalType.h"
#include "RemovalRule.h"

namespace sunnybeads {

namespace {

constexpr int32_t kBlockPointsPerCell = 4;
constexpr int32_t kBlockFreeCells = 3;  // a block scores for its cells beyond three
constexpr int32_t kMinBlockSide = 2;
constexpr int32_t kGroupForMood2 = 3;  // pieces in a run
constexpr int32_t kNeighboursForMood2 = 2;

// A piece of the colour, in any state: what a run counts.
bool isPieceOfColour(const Cell* cell, int32_t colour) {
  // A null cell is no match, so the counting loops built on this test stop at the board's edge
  // without a bounds check of their own.
  return cell != nullptr && cell->type == CellType::kPiece && cell->colour == colour;
}

// What a block counts: pieces of the colour not already disappearing.
bool isBlockPiece(const Cell* cell, int32_t colour) {
  return isPieceOfColour(cell, colour) && cell->state != CellState::kDisappearing;
}

int64_t saturatingAdd(int64_t a, int64_t b) {
  int64_t sum;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  // A sum overflows only when both operands have the same sign, so the sign of b alone tells which
  // limit was passed.
  return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

}  // namespace

bool Game::removeFiguresAt(int32_t x, int32_t y) {
  Cell* start = cellAt(x, y);
  if (start == nullptr || start->type != CellType::kPiece) return false;
  int32_t pointsBefore = points;
  bool found = false;
  if (rule == RemovalRule::kLines) {
    found = removeRunsAt(x, y);
  } else if (rule == RemovalRule::kBlocks) {
    found = removeBlockAt(x, y);
  }
  if (found && goalType == GoalType::kTimeBar) {
    // The gain is what scoreFigure really booked after clamping. With 5 points won and a
    // progressGain of 200, progress grows by 1000, which updateIdle drains by elapsed
    // milliseconds.
    int64_t gained = int64_t{points} - pointsBefore;
    progress = saturatingAdd(progress, gained * progressGain);
  }
  return found;
}

bool Game::sweepFigures() {
  bool found = false;
  for (int32_t y = 0; y < boardHeight; ++y) {
    // The scan goes on after a find, because the searches look only right and down from their
    // start: a figure is met at its top left piece, and one sweep can mark several.
    for (int32_t x = 0; x < boardWidth; ++x) found |= removeFiguresAt(x, y);
  }
  return found;
}

// Needs a piece at x, y, which removeFiguresAt has checked. Pieces count in any state, so a column
// crossing a row marked earlier in the same sweep is still found.
bool Game::removeRunsAt(int32_t x, int32_t y) {
  Cell* start = cellAt(x, y);
  int32_t colour = start->colour;
  int64_t length = lineLength;
  int32_t marked = 0;
  bool found = false;
  // Skips the count when a run of the required length cannot fit before the edge; the 64-bit sum
  // keeps a large lineLength from overflowing.
  if (int64_t{x} + length - 1 < boardWidth) {
    int32_t n = 0;
    while (isPieceOfColour(cellAt(x + n + 1, y), colour)) ++n;
    if (int64_t{n} + 1 >= length) {
      for (int32_t i = 1; i <= n; ++i) cellAt(x + i, y)->setState(CellState::kDisappearing);
      marked += n;
      found = true;
    }
  }
  if (int64_t{y} + length - 1 < boardHeight) {
    int32_t m = 0;
    while (isPieceOfColour(cellAt(x, y + m + 1), colour)) ++m;
    if (int64_t{m} + 1 >= length) {
      for (int32_t i = 1; i <= m; ++i) cellAt(x, y + i)->setState(CellState::kDisappearing);
      marked += m;
      found = true;
    }
  }
  if (!found) return false;
  start->setState(CellState::kDisappearing);
  // marked leaves out the start piece, which row and column share. With a length of 5, five in a
  // row give 5 * (4 + 2 - 5) = 5 points, six give 10, and a row and a column of five both starting
  // here give 25.
  scoreFigure(points, length * (int64_t{marked} + 2 - length));
  return true;
}

// Grows the block downwards from its top left corner, as wide as its narrowest row: rows of 4, 3
// and 1 give a block 3 wide and 2 high, worth 4 * (6 - 3) = 12 points. Pieces once marked no
// longer count, so later cells of the sweep do not score them again.
bool Game::removeBlockAt(int32_t x, int32_t y) {
  int32_t colour = cellAt(x, y)->colour;
  // Wider than any row can be, so the first row sets the width.
  int32_t blockWidth = boardWidth + 1;
  int32_t rows = 0;
  for (int32_t r = y; r < boardHeight; ++r) {
    int32_t k = 0;
    while (isBlockPiece(cellAt(x + k, r), colour)) ++k;
    if (k < kMinBlockSide) break;
    ++rows;
    blockWidth = std::min(blockWidth, k);
  }
  if (rows < kMinBlockSide) return false;
  for (int32_t r = y; r < y + rows; ++r) {
    for (int32_t c = x; c < x + blockWidth; ++c) cellAt(c, r)->setState(CellState::kDisappearing);
  }
  int64_t cells = int64_t{rows} * blockWidth;
  scoreFigure(points, kBlockPointsPerCell * (cells - kBlockFreeCells));
  return true;
}

void Game::scoreFigure(int32_t pointsBefore, int64_t gain) {
  int64_t total = saturatingAdd(pointsBefore, gain);
  points = static_cast<int32_t>(std::clamp<int64_t>(total, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// Direction 0 scans rows, any other value columns. The answer is true only if some piece is newly
// reported as reaching kMood2.
bool Game::updateRunMoods(int32_t direction) {
  bool reached = false;
  bool alongRows = direction == 0;
  int32_t lines = alongRows ? boardHeight : boardWidth;
  int32_t lineCells = alongRows ? boardWidth : boardHeight;
  for (int32_t line = 0; line < lines; ++line) {
    int32_t runLength = 0;
    int32_t runColour = -1;
    for (int32_t i = 0; i < lineCells; ++i) {
      Cell* cell = alongRows ? cellAt(i, line) : cellAt(line, i);
      if (!cell->isRestingPiece()) {
        runLength = 0;
        runColour = -1;
      } else if (cell->colour != runColour) {
        runLength = 1;
        runColour = cell->colour;
      } else {
        ++runLength;
        int32_t mood = runLength < kGroupForMood2 ? CellState::kMood1 : CellState::kMood2;
        // The whole run is revisited as it grows: at two pieces both are raised to kMood1, and the
        // third raises all three to kMood2.
        for (int32_t back = 0; back < runLength; ++back) {
          int32_t at = i - back;
          Cell* member = alongRows ? cellAt(at, line) : cellAt(line, at);
          reached |= raiseMood(*member, mood);
        }
      }
    }
  }
  return reached;
}

bool Game::updateClusterMoods() {
  static constexpr int32_t kNeighbourDirections[] = {PathNode::kLeft, PathNode::kUp,
                                                     PathNode::kRight, PathNode::kDown};
  bool reached = false;
  for (int32_t y = 0; y < boardHeight; ++y) {
    for (int32_t x = 0; x < boardWidth; ++x) {
      Cell* cell = cellAt(x, y);
      if (!cell->isRestingPiece()) continue;
      Cell* partners[PathNode::kDirectionCount];
      int32_t k = 0;
      for (int32_t direction : kNeighbourDirections) {
        Cell* neighbour = cellAt(PathNode::stepX(x, direction), PathNode::stepY(y, direction));
        if (isPieceOfColour(neighbour, cell->colour)) partners[k++] = neighbour;
      }
      if (k == 1) {
        // The result is dropped because raising to kMood1 always answers false.
        raiseMood(*cell, CellState::kMood1);
      } else if (k >= kNeighboursForMood2) {
        // In an L of three the corner has two partners and lifts both ends, though each end has
        // just one neighbour of its colour.
        reached |= raiseMood(*cell, CellState::kMood2);
        // Partners count and are lifted whatever their state, except a selected one: it keeps
        // its selected look, as it does under the runs.
        for (int32_t i = 0; i < k; ++i) {
          if (partners[i]->state != CellState::kSelected) reached |= forceMood2(*partners[i]);
        }
      }
    }
  }
  return reached;
}

bool Game::raiseMood(Cell& cell, int32_t mood) {
  // A mood is never lowered here: a state numbered at or above it stays, and its animation is not
  // restarted.
  if (cell.state >= mood) return false;
  if (mood == CellState::kMood2) return forceMood2(cell);
  cell.loops = 0;
  cell.frame = 0;
  cell.state = mood;
  return false;
}

bool Game::forceMood2(Cell& cell) {
  // The previous state doubles as the marker that this piece was already reported.
  bool first = cell.previousState != CellState::kMood2;
  if (first) cell.previousState = CellState::kMood2;
  cell.loops = 0;
  cell.frame = 0;
  cell.state = CellState::kMood2;
  return first;
}

}  // namespace sunnybeads
