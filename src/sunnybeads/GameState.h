// The steps of one turn, and the displays that end a game or a level. Fields gameState and
// previousGameState of Game hold these values.
#pragma once

#include <cstdint>

namespace sunnybeads {

struct GameState {
  enum : int32_t {
    kIdle = 0,        // waiting for the player's move; the time bar runs
    kSpawn = 1,       // the grown pieces play their appearing animation
    kRemoval = 2,     // the marked pieces play their vanishing animation
    kMove = 3,        // the selected piece travels along its route
    kGameOver = 4,    // shown until a key or a tap
    kStartLevel = 5,  // never lasts: its entry ends by entering kIdle
    kLevelComplete = 6,
    kLastLevelComplete = 7,  // as kLevelComplete, but the game ends like a game over
  };
  // From here on play has ended: no pause, no save, no move.
  static constexpr int32_t kFirstEnded = kGameOver;
  static constexpr int32_t kCount = 8;
};

}  // namespace sunnybeads
