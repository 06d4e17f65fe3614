// The game's draws from its random sequence, worked out again by the tests.
#pragma once

#include <cstdint>

#include "win/lang/DSystem.h"

namespace sunnybeads::test {

// A draw below n from the random value r, as the game makes it: the remainder's magnitude.
inline int32_t absMod(int32_t r, int32_t n) {
  return zan::lang::DSystem::abs(r % n);
}

}  // namespace sunnybeads::test
