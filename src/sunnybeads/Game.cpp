/*
 * Looks up board cells behind a bounds check; without a board, every position counts as off it.
 */
#include "Game.h"

namespace sunnybeads {

Game::Game() = default;

Game::~Game() = default;

Cell* Game::cellAt(int32_t x, int32_t y) const {
  if (!isOnBoard(x, y)) return nullptr;
  return board.rawGet()->rawAt(y)->rawAt(x);
}

bool Game::isOnBoard(int32_t x, int32_t y) const {
  return !board.isNull() && x >= 0 && y >= 0 && x < boardWidth && y < boardHeight;
}

}  // namespace sunnybeads
