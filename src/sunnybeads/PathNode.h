// One step of the breadth-first path search: a cell reached from its parent, with the
// directions in which it may go on, fixed when the node is made.
#pragma once

#include <cstdint>

namespace sunnybeads {

struct PathNode {
  // Direction codes in the order the search tries them.
  enum Direction : int32_t { kLeft = 0, kUp = 1, kRight = 2, kDown = 3 };
  static constexpr int32_t kDirectionCount = 4;

  // The cell one step from (x, y) in the direction.
  static int32_t stepX(int32_t x, int32_t direction) {
    return direction == kLeft ? x - 1 : direction == kRight ? x + 1 : x;
  }
  static int32_t stepY(int32_t y, int32_t direction) {
    return direction == kUp ? y - 1 : direction == kDown ? y + 1 : y;
  }

  void reset();
  // Whether one of the free directions reaches the cell.
  bool leadsTo(int32_t targetX, int32_t targetY) const {
    for (int32_t i = 0; i < freeDirectionCount; ++i) {
      if (stepX(x, freeDirections[i]) == targetX && stepY(y, freeDirections[i]) == targetY) {
        return true;
      }
    }
    return false;
  }

  PathNode* parent;
  int32_t x;
  int32_t y;
  int32_t depth;
  int32_t freeDirectionCount;
  int32_t freeDirections[kDirectionCount];
  int32_t index;  // position in the node buffer, -1 until placed
};

}  // namespace sunnybeads
