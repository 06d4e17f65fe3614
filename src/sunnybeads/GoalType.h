// How a level is won: not at all (play until the board is full), by keeping the time bar up,
// or by earning a number of points.
#pragma once

#include <cstdint>

namespace sunnybeads {

struct GoalType {
  enum : int32_t { kNone = 0, kTimeBar = 1, kPoints = 2 };
};

}  // namespace sunnybeads
