// The 48-bit linear congruential generator (multiplier 0x5DEECE66D, addend 11), seeded from
// the low 32 bits of the tick count, so two generators made in the same millisecond agree.
#pragma once

#include <cstdint>

#include "common/util/DRandom.ptr"
#include "win/lang/DObject.h"

namespace zan::util {

class DRandom : public zan::lang::DObject {
 public:
  static constexpr uint64_t kMultiplier = 0x5DEECE66DULL;
  static constexpr uint64_t kAddend = 0xB;
  static constexpr uint64_t kMask = (1ULL << 48) - 1;

  DRandom();
  // A generator as if made when the tick count read `tick`.
  explicit DRandom(uint32_t tick);

  // Advances the seed and answers its top `bits` bits (1 to 32) as a signed 32-bit value.
  int32_t next(int bits);

  uint64_t seed() const { return (static_cast<uint64_t>(seedHigh_) << 32) | seedLow_; }

 private:
  uint32_t seedLow_;
  uint32_t seedHigh_;  // below 0x10000
};

}  // namespace zan::util
