/*
 * Translates between the game's cell grid and the slash-separated text that tests use for boards.
 * Reading builds a complete new grid and hands it to the game only after the last row has parsed,
 * so malformed text throws before the game is changed. Writing goes through one shared row walker,
 * and the two writers differ only in the character they choose for a piece.
 */
#include "sunnybeads/support/BoardText.h"

#include <stdexcept>
#include <vector>

#include "CellState.h"
#include "CellType.h"

namespace sunnybeads::test {

namespace {

constexpr std::string_view kColourLetters = "RGBYP";

std::vector<std::string_view> splitRows(std::string_view rows) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (true) {
    size_t slash = rows.find('/', start);
    // On the last row slash is npos, and substr cuts the oversized count at the end of the text.
    // "RG/B" gives "RG", then "B" from start 3; empty text gives one empty row.
    out.push_back(rows.substr(start, slash - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return out;
}

void fillCell(Cell& cell, char symbol) {
  if (symbol == '#') {
    cell.setType(CellType::kHole);
  } else if (symbol == '.' || symbol == 's') {
    cell.setType(CellType::kEmpty);
    if (symbol == 's') cell.state = CellState::kSeed;
  } else {
    // The position in the letter string is the colour number, so 'B' gives 2. Lower-case piece
    // letters are refused, so marksOf output that contains a disappearing piece cannot be read
    // back.
    size_t colour = kColourLetters.find(symbol);
    if (colour == std::string_view::npos) throw std::invalid_argument("unknown board symbol");
    cell.setType(CellType::kPiece);
    cell.colour = static_cast<int32_t>(colour);
  }
}

template <class Symbol>
std::string render(const Game& game, Symbol symbolOf) {
  std::string out;
  for (int32_t y = 0; y < game.boardHeight; ++y) {
    if (y > 0) out += '/';
    for (int32_t x = 0; x < game.boardWidth; ++x) out += symbolOf(*game.cellAt(x, y));
  }
  return out;
}

char nonPieceSymbol(const Cell& cell) {
  if (cell.type == CellType::kHole) return '#';
  return cell.state == CellState::kSeed ? 's' : '.';
}

}  // namespace

void setBoard(Game& game, std::string_view rows) {
  std::vector<std::string_view> lines = splitRows(rows);
  int32_t height = static_cast<int32_t>(lines.size());
  int32_t width = static_cast<int32_t>(lines[0].size());
  CellArray2dPtr board = new CellArray2d(height, width);
  for (int32_t y = 0; y < height; ++y) {
    if (static_cast<int32_t>(lines[y].size()) != width) throw std::invalid_argument("ragged");
    for (int32_t x = 0; x < width; ++x) {
      CellPtr cell = new Cell();
      cell->x = x;
      cell->y = y;
      fillCell(*cell, lines[y][x]);
      // The grid is stored row first: y picks the row array and x the slot in it.
      board->rawAt(y)->set(x, cell);
    }
  }
  game.board = board;
  game.boardWidth = width;
  game.boardHeight = height;
}

std::string marksOf(const Game& game) {
  return render(game, [](const Cell& cell) {
    if (cell.type != CellType::kPiece) return nonPieceSymbol(cell);
    // The colour is used as an index directly, so it must be 0 to 4 here.
    char letter = kColourLetters[cell.colour];
    return cell.state == CellState::kDisappearing ? static_cast<char>(letter - 'A' + 'a') : letter;
  });
}

std::string statesOf(const Game& game) {
  return render(game, [](const Cell& cell) {
    if (cell.type != CellType::kPiece) return nonPieceSymbol(cell);
    // One character per cell holds for states 0 to 9, which keeps the columns aligned.
    return static_cast<char>('0' + cell.state);
  });
}

int countCells(const Game& game, int32_t type, int32_t state) {
  int count = 0;
  for (int32_t y = 0; y < game.boardHeight; ++y) {
    for (int32_t x = 0; x < game.boardWidth; ++x) {
      const Cell* cell = game.cellAt(x, y);
      if (cell->type == type && cell->state == state) ++count;
    }
  }
  return count;
}

}  // namespace sunnybeads::test
