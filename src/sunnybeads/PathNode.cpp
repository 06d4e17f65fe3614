/*
 * Gives a node its first defined values, since the struct has no member initialisers.
 */
#include "PathNode.h"

namespace sunnybeads {

void PathNode::reset() {
  parent = nullptr;
  x = 0;
  y = 0;
  depth = 0;
  freeDirectionCount = 0;
  for (int32_t& direction : freeDirections) direction = 0;
  index = -1;
}

}  // namespace sunnybeads
