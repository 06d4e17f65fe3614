// Which figures a level removes: runs along rows and columns, or solid rectangles. Any other
// value (a level file may hold -1) removes nothing.
#pragma once

#include <cstdint>

namespace sunnybeads {

struct RemovalRule {
  enum : int32_t { kLines = 0, kBlocks = 1 };
};

}  // namespace sunnybeads
