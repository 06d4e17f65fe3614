/*
 * Steps between neighbouring cells, with y growing downwards, and tells whether a node may go on
 * to a given cell.
 */
#include "PathNode.h"

namespace sunnybeads {

// A direction that does not change x, or an unknown one, returns x as it is.
int32_t PathNode::stepX(int32_t x, int32_t direction) {
  if (direction == kLeft) return x - 1;
  if (direction == kRight) return x + 1;
  return x;
}

int32_t PathNode::stepY(int32_t y, int32_t direction) {
  if (direction == kUp) return y - 1;
  if (direction == kDown) return y + 1;
  return y;
}

void PathNode::reset() {
  parent = nullptr;
  x = 0;
  y = 0;
  depth = 0;
  freeDirectionCount = 0;
  for (int32_t& direction : freeDirections) direction = 0;
  index = -1;
}

// Reads only the first freeDirectionCount entries: reset fills the array with 0, which is also
// kLeft.
bool PathNode::leadsTo(int32_t targetX, int32_t targetY) const {
  for (int32_t i = 0; i < freeDirectionCount; ++i) {
    if (stepX(x, freeDirections[i]) == targetX && stepY(y, freeDirections[i]) == targetY) {
      return true;
    }
  }
  return false;
}

}  // namespace sunnybeads
