// The progress game in play as record 1 of store "gsv", big-endian:
//   i32 level, i32 points at level start, i32 points, i64 time-bar progress,
//   i32 cursor column, i32 cursor row, u8 cursor shown, i32 game state,
//   i32 board width, i32 board height, then per cell (rows from the top, each from the left)
//   i8 cell type and i8 colour.
// Next pieces, seeds, cell states, animation frames and everything of the level file are not
// kept: loading starts the level afresh and draws the seeds anew.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "LevelFile.h"
#include "win/lang/DbyteArray.h"

namespace sunnybeads {

class Game;

struct GameSaveRecord {
  static constexpr int32_t kHeaderBytes = 41;
  static constexpr int32_t kBytesPerCell = 2;
  // Play can be continued from these states only: idle, spawn, removal and move.
  static constexpr int32_t kFirstState = 0;
  static constexpr int32_t kLastState = 3;

  struct StoredCell {
    int32_t type = 0;
    int32_t colour = 0;
  };

  // The record's size for a board.
  static int64_t sizeFor(int64_t width, int64_t height);

  // The current fields and board of the game.
  static GameSaveRecord of(const Game& game);
  zan::lang::DbyteArrayPtr encode() const;
  // Every field of a record of exactly the size its board needs; nullopt for any other.
  static std::optional<GameSaveRecord> decode(zan::lang::DbyteArrayPtr bytes);

  // Whether the record can be installed over its level as that file builds it: the stored
  // board is the level's size, each cell a hole, an empty cell or a piece with a colour of the
  // level, the cursor on a cell of the board that is not a hole and the state one that play
  // continues from.
  bool fitsLevel(const LevelFile& file) const;
  const StoredCell& cellAt(int32_t x, int32_t y) const;

  int32_t level = 0;
  int32_t pointsAtLevelStart = 0;
  int32_t points = 0;
  int64_t progress = 0;
  int32_t cursorX = 0;
  int32_t cursorY = 0;
  uint8_t cursorShown = 0;
  int32_t gameState = 0;
  int32_t boardWidth = 0;
  int32_t boardHeight = 0;
  std::vector<StoredCell> cells;  // row by row from the top, each row from the left
};

}  // namespace sunnybeads
