/*
 * Checks the random generator against values worked out beforehand and the system clock and abs at
 * their limits. A manual clock fixes the tick count from which a default-constructed generator
 * takes its seed, so its draws can be compared with the tables. Each draw advances the generator,
 * so a test that compares first draws builds a new one. The clock is shared by the whole process
 * and has to be set back to the real one afterwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/util/DRandom.h"
#include "win/lang/DSystem.h"
#include "wince/WinCE.h"

using zan::lang::DSystem;
using zan::util::DRandom;

namespace {

// The generator is taken by reference and moves on by `count` steps, so a later call continues the
// sequence.
std::vector<int32_t> draw(DRandom& random, int bits, int count) {
  std::vector<int32_t> out;
  for (int i = 0; i < count; ++i) out.push_back(random.next(bits));
  return out;
}

// The top `bits` bits of a 32-bit draw, as a narrower draw of the same step answers them.
int32_t topBits(int32_t wide, int bits) {
  // The shift is done unsigned so that a negative draw brings in zeros, not sign bits: -1155484576
  // is 3139482720 unsigned, and its top 8 bits are 187. `bits` must be 1 to 32, since a shift by
  // 32 is undefined.
  return static_cast<int32_t>(static_cast<uint32_t>(wide) >> (32 - bits));
}

class RandomTest : public ::testing::Test {
 protected:
  void TearDown() override { wince::useRealClock(); }
};

// Seeds and draws worked out once from the 48-bit recurrence (multiplier 0x5DEECE66D,
// addend 11), so a fault in the generator cannot hide behind the same fault in the test.
struct SeedCase {
  uint32_t tick;
  uint64_t seed;
};

// The seed is the tick XOR the multiplier: 42 turns the final 66D into 647. The last two rows have
// the top bit of the tick set and would fail if it were sign-extended to 64 bits.
constexpr SeedCase kSeeds[] = {
    {0, 0x5DEECE66DULL},          {1, 0x5DEECE66CULL},          {42, 0x5DEECE647ULL},
    {0xDEECE66D, 0x500000000ULL}, {0xFFFFFFFF, 0x521131992ULL},
};

struct DrawCase {
  uint32_t tick;
  int32_t first[3];  // the first three 32-bit draws
  int32_t twentieth;
};

// The rows for 5000 and 5001 are also used by index, as kDraws[4] and kDraws[5], so new rows
// belong after them.
constexpr DrawCase kDraws[] = {
    {0, {-1155484576, -723955400, 1033096058}, 755814641},
    {7, {-1156638823, -1552468968, -1077308326}, 469476558},
    {123456789, {-1442945365, -1016548095, 1962592967}, -1574936737},
    {0x80000000, {1206531168, -811282120, -617002118}, 174346481},
    {5000, {368121068, 1992261337, -666891763}, 764961905},
    {5001, {367736319, -1147221383, 61295874}, 2101171643},
};

}  // namespace

TEST_F(RandomTest, SeedComesFromTheTickCount) {
  for (const SeedCase& c : kSeeds) {
    wince::useManualClock(c.tick);
    EXPECT_EQ(DRandom().seed(), c.seed) << c.tick;
    EXPECT_EQ(DRandom(c.tick).seed(), c.seed) << c.tick;
  }
}

TEST_F(RandomTest, FirstDrawsAtFixedTicks) {
  for (const DrawCase& c : kDraws) {
    wince::useManualClock(c.tick);
    DRandom random;
    const std::vector<int32_t> draws = draw(random, 32, 20);
    EXPECT_EQ(draws[0], c.first[0]) << "tick " << c.tick;
    EXPECT_EQ(draws[1], c.first[1]) << "tick " << c.tick;
    EXPECT_EQ(draws[2], c.first[2]) << "tick " << c.tick;
    EXPECT_EQ(draws[19], c.twentieth) << "tick " << c.tick;
  }
}

TEST_F(RandomTest, NarrowDrawsAreTheTopBitsOfTheSameStep) {
  wince::useManualClock(0);
  DRandom atZero;
  EXPECT_EQ(atZero.next(1), 1);
  EXPECT_EQ(DRandom(0).next(8), 187);
  EXPECT_EQ(DRandom(0).next(16), 47904);
  EXPECT_EQ(DRandom(0).next(31), 1569741360);
  // One draw was taken above, so these are draws 2 to 20. The fresh generators in between each
  // narrow the first draw for tick 0.
  EXPECT_EQ(draw(atZero, 1, 19),
            (std::vector<int32_t>{1, 0, 1, 1, 0, 1, 0, 1, 1, 0, 0, 0, 1, 1, 1, 1, 0, 1, 0}));

  for (uint32_t tick : {0u, 7u, 123456789u, 0x80000000u}) {
    for (int bits : {1, 8, 16, 31}) {
      DRandom narrow(tick);
      DRandom wide(tick);
      for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(narrow.next(bits), topBits(wide.next(32), bits))
            << "tick " << tick << " bits " << bits << " draw " << i;
      }
    }
  }
}

TEST_F(RandomTest, TwoGeneratorsOfOneMillisecondAgree) {
  wince::useManualClock(5000);
  DRandom a;
  DRandom b;
  EXPECT_EQ(draw(a, 32, 50), draw(b, 32, 50));
  wince::advanceManualClock(1);
  DRandom c;
  EXPECT_EQ(c.next(32), kDraws[5].first[0]);
  // Guards the table itself: if both rows began alike, the check above could not tell the two
  // ticks apart.
  EXPECT_NE(kDraws[5].first[0], kDraws[4].first[0]);
}

TEST_F(RandomTest, NarrowDrawsStayInRange) {
  wince::useManualClock(99);
  DRandom random;
  for (int i = 0; i < 1000; ++i) {
    int32_t v = random.next(5);
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 32);
  }
}

TEST(DSystemAbs, KeepsTheSmallestIntegerNegative) {
  EXPECT_EQ(DSystem::abs(-7), 7);
  EXPECT_EQ(DSystem::abs(7), 7);
  EXPECT_EQ(DSystem::abs(0), 0);
  // The positive counterpart, 2147483648, does not fit in 32 bits, so the value comes back
  // unchanged.
  EXPECT_EQ(DSystem::abs(INT32_MIN), INT32_MIN);
  EXPECT_EQ(DSystem::abs(-INT32_MAX), INT32_MAX);
}

TEST(DSystemClock, CurrentTimeMillisDoesNotWrap) {
  // The 64-bit time keeps the whole value, while the 32-bit tick count drops 2^32 and is left with
  // 1234.
  const uint64_t beyond32Bits = (1ULL << 32) + 1234;
  wince::useManualClock(beyond32Bits);
  EXPECT_EQ(DSystem::currentTimeMillis(), static_cast<int64_t>(beyond32Bits));
  EXPECT_EQ(DSystem::tickCount(), 1234u);
  wince::useRealClock();
  int64_t a = DSystem::currentTimeMillis();
  int64_t b = DSystem::currentTimeMillis();
  // Equality is allowed because both readings can fall within one millisecond.
  EXPECT_LE(a, b);
}
