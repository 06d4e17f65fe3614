/*
 * Each step replaces the seed, kept as two 32-bit halves, and hands out bits from its top.
 */
#include "common/util/DRandom.h"

#include "win/lang/DSystem.h"

namespace zan::util {

DRandom::DRandom() : DRandom(static_cast<uint32_t>(zan::lang::DSystem::tickCount())) {}

DRandom::DRandom(uint32_t tick)
    : seedLow_(tick ^ static_cast<uint32_t>(kMultiplier)),
      seedHigh_(static_cast<uint32_t>(kMultiplier >> 32)) {}

int32_t DRandom::next(int bits) {
  // The product may wrap at 64 bits without harm, as only the low 48 are kept.
  uint64_t advanced = (seed() * kMultiplier + kAddend) & kMask;
  seedLow_ = static_cast<uint32_t>(advanced);
  seedHigh_ = static_cast<uint32_t>(advanced >> 32);
  return static_cast<int32_t>(static_cast<uint32_t>(advanced >> (48 - bits)));
}

}  // namespace zan::util
