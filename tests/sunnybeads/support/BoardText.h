// Tiny boards written as text, rows separated by "/": "." empty, "#" hole, "s" a seed on an
// empty cell, and a piece as the letter of its colour (R G B Y P for colours 0 to 4).
#pragma once

#include <string>
#include <string_view>

#include "Game.h"

namespace sunnybeads::test {

// Installs the board and its size on the game; every piece at rest in state 0.
void setBoard(Game& game, std::string_view rows);
// The board in the same notation, a disappearing piece as its lower-case letter.
std::string marksOf(const Game& game);
// The board with each piece's state as a digit ("." empty, "#" hole, "s" seed).
std::string statesOf(const Game& game);
// The number of cells of the type and state.
int countCells(const Game& game, int32_t type, int32_t state);

}  // namespace sunnybeads::test
