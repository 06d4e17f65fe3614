// The mixer's state of a sound channel: which sample it plays and where, resampled on the fly
// from the sample's rate to the output rate with linear interpolation. Used under the mixer lock.
#pragma once

#include <cstdint>

#include "soundkit/detail/Gains.h"

namespace soundkit {

struct SampleData;

class SampleVoice {
 public:
  void start(const SampleData* sample, int outputRate);
  void stop() { sample_ = nullptr; }
  bool plays(const void* source) const { return sample_ != nullptr && sample_ == source; }

  // Adds `frames` output frames into `mix` (interleaved, `outputChannels` wide). Answers false
  // when the sample ended (or there is none) and the channel is done.
  bool mixAdd(int32_t* mix, int frames, int outputChannels, const Gains& gains, bool loop);
  void seek(int milliseconds);
  int positionMilliseconds() const;

 private:
  static constexpr int kFractionBits = 16;
  int32_t frameValue(uint64_t frame, int side, bool loop) const;

  const SampleData* sample_ = nullptr;
  // Position and step in frames of the sample, 48.16 fixed point.
  uint64_t position_ = 0;
  uint64_t step_ = 0;
};

}  // namespace soundkit
