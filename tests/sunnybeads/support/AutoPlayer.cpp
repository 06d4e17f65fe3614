#include "sunnybeads/support/AutoPlayer.h"

#include <algorithm>
#include <array>
#include <deque>
#include <vector>

#include "CellState.h"
#include "CellType.h"
#include "RemovalRule.h"

namespace sunnybeads::test {

namespace {

constexpr int32_t kCompleteBonus = 10000;
constexpr int32_t kNoCell = -100;
constexpr std::array<std::array<int32_t, 2>, 4> kSides = {{{-1, 0}, {0, -1}, {1, 0}, {0, 1}}};

// The board as it would be with the piece moved: `from` empty, `to` holding `colour`.
struct Hypothesis {
  const Game& game;
  int32_t fromX, fromY, toX, toY, colour;

  bool isColour(int32_t x, int32_t y) const {
    if (x == toX && y == toY) return true;
    if (x == fromX && y == fromY) return false;
    const Cell* cell = game.cellAt(x, y);
    return cell != nullptr && cell->type == CellType::kPiece && cell->colour == colour &&
           cell->state != CellState::kDisappearing;
  }
  bool isOpen(int32_t x, int32_t y) const {
    if (x == fromX && y == fromY) return true;
    if (x == toX && y == toY) return false;
    const Cell* cell = game.cellAt(x, y);
    return cell != nullptr && cell->type == CellType::kEmpty;
  }
  int32_t run(int32_t x, int32_t y, int32_t dx, int32_t dy) const {
    int32_t n = 0;
    while (isColour(x + dx * (n + 1), y + dy * (n + 1))) ++n;
    return n;
  }
};

// Half points for a free cell that shows a seed of the colour: it grows there at the next
// spawn unless something is removed first.
int32_t cellValue(const Hypothesis& h, int32_t x, int32_t y) {
  if (h.isColour(x, y)) return 2;
  if (!h.isOpen(x, y)) return -1;
  const Cell* cell = h.game.cellAt(x, y);
  bool ownSeed = cell->state == CellState::kSeed && cell->colour == h.colour &&
                 !(x == h.fromX && y == h.fromY);
  return ownSeed ? 1 : 0;
}

// The fullest window of `length` cells along (dx, dy) through the cell that holds only the
// colour and free cells, in half pieces; 0 when no such window fits.
int32_t bestWindow(const Hypothesis& h, int32_t x, int32_t y, int32_t dx, int32_t dy,
                   int32_t length) {
  int32_t best = 0;
  for (int32_t offset = -(length - 1); offset <= 0; ++offset) {
    int32_t sum = 0;
    bool fits = true;
    for (int32_t i = 0; i < length && fits; ++i) {
      int32_t value = cellValue(h, x + dx * (offset + i), y + dy * (offset + i));
      if (value < 0) fits = false;
      sum += value;
    }
    if (fits) best = std::max(best, sum);
  }
  return best;
}

int32_t lineValue(const Hypothesis& h, int32_t x, int32_t y, int32_t length) {
  int32_t across = bestWindow(h, x, y, 1, 0, length);
  int32_t along = bestWindow(h, x, y, 0, 1, length);
  return 10 * (across * across + along * along);
}

int32_t lineScore(const Hypothesis& h, int32_t length, bool& completes) {
  int32_t across = 1 + h.run(h.toX, h.toY, -1, 0) + h.run(h.toX, h.toY, 1, 0);
  int32_t along = 1 + h.run(h.toX, h.toY, 0, -1) + h.run(h.toX, h.toY, 0, 1);
  completes = across >= length || along >= length;
  if (completes) return kCompleteBonus + 100 * (across + along);
  return lineValue(h, h.toX, h.toY, length);
}

// The fullest open 2 x 2 square through the cell, in half pieces.
int32_t squareValue(const Hypothesis& h, int32_t x, int32_t y, bool& complete) {
  int32_t best = 0;
  complete = false;
  for (int32_t ox : {-1, 0}) {
    for (int32_t oy : {-1, 0}) {
      int32_t sum = 0;
      bool fits = true;
      int32_t pieces = 0;
      for (int32_t dx : {0, 1}) {
        for (int32_t dy : {0, 1}) {
          int32_t value = cellValue(h, x + ox + dx, y + oy + dy);
          if (value < 0) fits = false;
          if (value == 2) ++pieces;
          sum += value;
        }
      }
      if (pieces == 4) complete = true;
      if (fits) best = std::max(best, sum);
    }
  }
  return 10 * best * best;
}

int32_t blockScore(const Hypothesis& h, bool& completes) {
  int32_t gain = squareValue(h, h.toX, h.toY, completes);
  return completes ? kCompleteBonus : gain;
}

// What the piece is worth where it stands: a move gains only what it adds to that.
int32_t standingValue(const Game& game, int32_t x, int32_t y, int32_t colour) {
  Hypothesis staying{game, kNoCell, kNoCell, x, y, colour};
  if (game.rule != RemovalRule::kBlocks) return lineValue(staying, x, y, game.lineLength);
  bool ignored = false;
  return squareValue(staying, x, y, ignored);
}

// Empty cells reachable from (x, y) through empty cells joined by their sides.
std::vector<std::array<int32_t, 2>> reachable(const Game& game, int32_t x, int32_t y) {
  std::vector<uint8_t> seen(static_cast<size_t>(game.boardWidth * game.boardHeight), 0);
  std::vector<std::array<int32_t, 2>> out;
  std::deque<std::array<int32_t, 2>> queue = {{x, y}};
  seen[static_cast<size_t>(y * game.boardWidth + x)] = 1;
  while (!queue.empty()) {
    auto [cx, cy] = queue.front();
    queue.pop_front();
    for (const auto& side : kSides) {
      int32_t nx = cx + side[0];
      int32_t ny = cy + side[1];
      const Cell* cell = game.cellAt(nx, ny);
      if (cell == nullptr || cell->type != CellType::kEmpty) continue;
      uint8_t& mark = seen[static_cast<size_t>(ny * game.boardWidth + nx)];
      if (mark) continue;
      mark = 1;
      out.push_back({nx, ny});
      queue.push_back({nx, ny});
    }
  }
  return out;
}

}  // namespace

std::optional<PlannedMove> chooseMove(const Game& game) {
  std::optional<PlannedMove> best;
  for (int32_t y = 0; y < game.boardHeight; ++y) {
    for (int32_t x = 0; x < game.boardWidth; ++x) {
      const Cell* piece = game.cellAt(x, y);
      if (!piece->isRestingPiece()) continue;
      int32_t standing = standingValue(game, x, y, piece->colour);
      for (const auto& [tx, ty] : reachable(game, x, y)) {
        Hypothesis h{game, x, y, tx, ty, piece->colour};
        bool completes = false;
        int32_t score = game.rule == RemovalRule::kBlocks
                            ? blockScore(h, completes)
                            : lineScore(h, game.lineLength, completes);
        // A seed covered now would only reappear elsewhere: slightly worse than a free cell.
        if (!completes) score -= standing / 2;
        if (game.cellAt(tx, ty)->state == CellState::kSeed) score -= 1;
        if (!best || score > best->score) best = PlannedMove{x, y, tx, ty, score, completes};
      }
    }
  }
  return best;
}

PlayOutcome playToTheEnd(PlayHarness& harness, int moveLimit, std::string* transcript) {
  PlayOutcome outcome;
  Game& game = harness.game();
  while (outcome.moves < moveLimit && game.gameState == GameState::kIdle) {
    std::optional<PlannedMove> move = chooseMove(game);
    if (!move) {
      outcome.stuck = true;
      break;
    }
    harness.move(move->fromX, move->fromY, move->toX, move->toY);
    ++outcome.moves;
    if (transcript != nullptr) *transcript += boardPicture(game);
  }
  outcome.finalState = game.gameState;
  outcome.points = game.points;
  return outcome;
}

}  // namespace sunnybeads::test
