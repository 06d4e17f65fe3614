// One level's parameters and layout as read from its resource ("<level>.bin"): big-endian, no
// header. Reading stages everything here and validates it, so a refused or short file never
// reaches the board.
#pragma once

#include <cstdint>
#include <vector>

#include "win/io/DDataInputStream.h"
#include "win/lang/DString.h"

namespace sunnybeads {

struct LevelFile {
  static constexpr int32_t kHeaderBytes = 21;
  static constexpr int32_t kMaxColourCount = 5;
  static constexpr int32_t kMaxPiecesPerTurn = 10;
  static constexpr int32_t kStepMillis = 42;  // the game library's fixed step
  static constexpr int32_t kMillisPerSecond = 1000;

  // "<level>.bin", the level in decimal without leading zeros.
  static zan::lang::DStringPtr resourceName(int32_t level);

  // Reads and treats the fields, then refuses what the rules cannot play: a dimension, colour
  // count or piece count below 1, or a cell byte other than a CellType. A refused file raises
  // IOException, a short one EOFException, a missing stream NullPointerException.
  static LevelFile read(zan::io::DDataInputStreamPtr in);

  // The interval of the file in milliseconds as steps, truncated toward zero.
  static int32_t decorationSteps(int32_t millis);

  int32_t cellTypeAt(int32_t column, int32_t row) const {
    return cellTypes[static_cast<size_t>(row) * static_cast<size_t>(boardWidth) +
                     static_cast<size_t>(column)];
  }

  int32_t boardWidth = 0;
  int32_t boardHeight = 0;
  int32_t rule = 0;
  int32_t goalType = 0;
  int32_t colourCount = 0;
  int32_t piecesPerTurn = 0;
  int64_t target = 0;
  int32_t progressGain = 0;
  int32_t lineLength = 0;
  int32_t pointsNeeded = 0;
  int32_t decorationInterval = 0;  // in steps
  std::vector<int32_t> cellTypes;  // row by row from the top, each row from the left
};

}  // namespace sunnybeads
