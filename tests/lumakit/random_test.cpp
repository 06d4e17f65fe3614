#include <gtest/gtest.h>

#include <vector>

#include "common/util/DRandom.h"
#include "win/lang/DSystem.h"
#include "wince/WinCE.h"

using zan::lang::DSystem;
using zan::util::DRandom;

namespace {

// The recurrence written out independently of the generator.
std::vector<int32_t> expectedSequence(uint64_t seed, int bits, int count) {
  std::vector<int32_t> out;
  for (int i = 0; i < count; ++i) {
    seed = (seed * 0x5DEECE66DULL + 11) & ((1ULL << 48) - 1);
    out.push_back(static_cast<int32_t>(static_cast<uint32_t>(seed >> (48 - bits))));
  }
  return out;
}

std::vector<int32_t> draw(DRandom& random, int bits, int count) {
  std::vector<int32_t> out;
  for (int i = 0; i < count; ++i) out.push_back(random.next(bits));
  return out;
}

class RandomTest : public ::testing::Test {
 protected:
  void TearDown() override { wince::useRealClock(); }
};

}  // namespace

TEST_F(RandomTest, SeedComesFromTheTickCount) {
  const uint32_t ticks[] = {0, 1, 42, 0xDEECE66D, 0xFFFFFFFF};
  for (uint32_t tick : ticks) {
    wince::useManualClock(tick);
    DRandom random;
    uint64_t expected = (static_cast<uint64_t>(tick) ^ 0x5DEECE66DULL) & ((1ULL << 48) - 1);
    EXPECT_EQ(random.seed(), expected) << tick;
  }
  wince::useManualClock(0);
  EXPECT_EQ(DRandom().seed(), 0x5DEECE66DULL);
}

TEST_F(RandomTest, FixedSequencesPerTickAndWidth) {
  // First draws at tick 0, written down once from the recurrence.
  wince::useManualClock(0);
  DRandom atZero;
  EXPECT_EQ(atZero.next(32), -1155484576);
  EXPECT_EQ(atZero.next(32), -723955400);
  EXPECT_EQ(atZero.next(32), 1033096058);

  for (uint32_t tick : {0u, 7u, 123456789u, 0x80000000u}) {
    for (int bits : {1, 8, 16, 31, 32}) {
      wince::useManualClock(tick);
      DRandom random;
      uint64_t seed = random.seed();
      EXPECT_EQ(draw(random, bits, 20), expectedSequence(seed, bits, 20))
          << "tick " << tick << " bits " << bits;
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
  EXPECT_NE(draw(c, 32, 5), expectedSequence(0x5DEECE66DULL ^ 5000, 32, 5));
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
  EXPECT_EQ(DSystem::abs(INT32_MIN), INT32_MIN);
  EXPECT_EQ(DSystem::abs(-INT32_MAX), INT32_MAX);
}

TEST(DSystemClock, CurrentTimeMillisDoesNotWrap) {
  const uint64_t beyond32Bits = (1ULL << 32) + 1234;
  wince::useManualClock(beyond32Bits);
  EXPECT_EQ(DSystem::currentTimeMillis(), static_cast<int64_t>(beyond32Bits));
  EXPECT_EQ(DSystem::tickCount(), 1234u);
  wince::useRealClock();
  int64_t a = DSystem::currentTimeMillis();
  int64_t b = DSystem::currentTimeMillis();
  EXPECT_LE(a, b);
}
