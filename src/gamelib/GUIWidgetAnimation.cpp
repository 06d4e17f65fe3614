/*
 * Counts set bits byte by byte through a table built at compile time, and rates with that count
 * how well a binding's pattern fits a state word.
 */
#include "GUIWidgetAnimation.h"

#include <array>

namespace gamelib {

namespace {

constexpr int32_t kByteValues = 256;
constexpr int32_t kBitsPerByte = 8;
constexpr uint32_t kByteMask = 0xFF;

constexpr std::array<uint8_t, kByteValues> byteBitCounts() {
  std::array<uint8_t, kByteValues> counts{};
  for (int32_t value = 1; value < kByteValues; ++value) {
    // The half value is smaller, so its entry is already filled: counts[5] = 1 + counts[2] = 2.
    counts[value] = static_cast<uint8_t>((value & 1) + counts[value >> 1]);
  }
  return counts;
}

constexpr std::array<uint8_t, kByteValues> kByteBitCounts = byteBitCounts();

}  // namespace

int32_t bitCount(uint32_t word) {
  int32_t count = 0;
  for (int32_t shift = 0; shift < 32; shift += kBitsPerByte) {
    count += kByteBitCounts[(word >> shift) & kByteMask];
  }
  return count;
}

int32_t GUIWidgetAnimation::score(uint32_t state) const {
  // With mask 0b110, value 0b010 and state 0b011 both looked-at bits agree, so the score is 2.
  return bitCount(stateMask & kPatternMask & ~(stateValue ^ state));
}

}  // namespace gamelib
