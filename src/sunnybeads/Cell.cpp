/*
 * Changes a cell's type or state, rewinding its animation each time, and answers whether it is a
 * piece.
 */
#include "Cell.h"

#include "CellState.h"
#include "CellType.h"

namespace sunnybeads {

void Cell::setType(int32_t newType) {
  type = newType;
  frame = 0;
  loops = 0;
}

void Cell::setState(int32_t newState) {
  // Must precede the overwrite, or the old state is lost.
  previousState = state;
  state = newState;
  frame = 0;
  loops = 0;
}

bool Cell::isPiece() const {
  return type == CellType::kPiece;
}

bool Cell::isRestingPiece() const {
  return type == CellType::kPiece && state < CellState::kFirstNonResting;
}

}  // namespace sunnybeads
