// One square of the board, or one announced piece. A board cell holds its own position; a next
// piece remembers the board cell it was last placed on. Every field starts at 0.
#pragma once

#include <cstdint>

#include "Cell.ptr"
#include "win/lang/DObject.h"

namespace sunnybeads {

class Cell : public zan::lang::DObject {
 public:
  const char* getClassName() const override { return "Cell"; }

  // A new type restarts the cell's animation.
  void setType(int32_t newType);
  // Remembers the old state, then restarts the animation in the new one.
  void setState(int32_t newState);

  bool isPiece() const;
  // A piece at rest (plain or in a mood): the only pieces that take moods.
  bool isRestingPiece() const;

  int32_t type = 0;           // a CellType
  int32_t state = 0;          // a CellState
  int32_t previousState = 0;  // also the mood marker: 2 once the piece has been at mood 2
  int32_t colour = 0;
  int32_t frame = 0;
  int32_t x = 0;
  int32_t y = 0;
  int32_t loops = 0;  // wraps of the animation since the last state change
};

}  // namespace sunnybeads
