// What a board cell is. Holes lie outside the playing field; an empty cell showing a seed is
// still empty.
#pragma once

#include <cstdint>

namespace sunnybeads {

struct CellType {
  enum : int32_t { kHole = 0, kEmpty = 1, kPiece = 2 };
};

}  // namespace sunnybeads
