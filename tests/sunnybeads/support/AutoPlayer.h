// A simple automatic player for headless games: greedy over every move the rules allow now,
// preferring a move that completes a figure, then one that builds toward one, and avoiding
// moves that break up what is already grouped.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Game.h"
#include "sunnybeads/support/PlayHarness.h"

namespace sunnybeads::test {

struct PlannedMove {
  int32_t fromX;
  int32_t fromY;
  int32_t toX;
  int32_t toY;
  int32_t score;
  bool completes;  // the piece ends a line or a block where it lands
};

// The best move on the current board, or none when no resting piece can reach an empty cell.
std::optional<PlannedMove> chooseMove(const Game& game);

struct PlayOutcome {
  int moves = 0;
  int32_t finalState = 0;
  int32_t points = 0;
  bool stuck = false;  // no move was left while the game still ran
};

// Plays the current level with chooseMove until it ends (game over or a level display) or
// `moveLimit` moves have been made. With `transcript`, appends the board after every move.
PlayOutcome playToTheEnd(PlayHarness& harness, int moveLimit, std::string* transcript = nullptr);

}  // namespace sunnybeads::test
