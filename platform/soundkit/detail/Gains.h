// Per-side gains of a channel from its effective volume and pan, in units where kUnity leaves a
// sample as it is. Pan is a balance: the centre keeps both sides at full level, and moving
// towards one side fades the other out.
#pragma once

#include <algorithm>
#include <cstdint>

#include "soundkit/SoundKit.h"

namespace soundkit {

struct Gains {
  static constexpr int kShift = 13;
  static constexpr int32_t kUnity = 1 << kShift;
  int32_t left = kUnity;
  int32_t right = kUnity;
  // Used for mono output, where pan has no meaning.
  int32_t mono = kUnity;
};

inline Gains gainsFor(int effectiveVolume, int pan) {
  constexpr int kSideScale = 128;  // kUnity = kMaxVolume * kSideScale
  static_assert(kMaxVolume * kSideScale == Gains::kUnity);
  const int volume = std::clamp(effectiveVolume, 0, kMaxVolume);
  const int p = std::clamp(pan, kPanLeft, kPanRight);
  const int rightSide = p >= kPanCentre ? kSideScale : p * kSideScale / kPanCentre;
  const int leftSide =
      p <= kPanCentre ? kSideScale : (kPanRight - p) * kSideScale / (kPanRight - kPanCentre);
  return Gains{volume * leftSide, volume * rightSide, volume * kSideScale};
}

}  // namespace soundkit
