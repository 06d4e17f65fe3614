/*
 * Plays one sample by stepping a fixed-point position through its frames and adding interpolated,
 * gain-scaled values to a 32-bit mix. start sets position and step, each mixAdd carries on where
 * the last one stopped, and seek moves the position within the sample. Without a sample, mixing
 * reports the end, seeking does nothing and the position reads 0.
 */
#include "soundkit/detail/SampleVoice.h"

#include <algorithm>

#include "soundkit/detail/SampleData.h"

namespace soundkit {
namespace {

constexpr uint64_t kMillisecondsPerSecond = 1000;

}  // namespace

void SampleVoice::start(const SampleData* sample, int outputRate) {
  sample_ = sample;
  position_ = 0;
  // Sample frames per output frame: 22050 Hz played at 44100 gives 32768, half a frame.
  step_ =
      (static_cast<uint64_t>(sample->rate) << kFractionBits) / static_cast<uint64_t>(outputRate);
  // A step of 0 would hold the position still, and the sample would never end.
  step_ = std::max<uint64_t>(step_, 1);
}

bool SampleVoice::mixAdd(int32_t* mix, int frames, int outputChannels, const Gains& gains,
                         bool loop) {
  if (sample_ == nullptr) {
    return false;
  }
  const uint64_t end = static_cast<uint64_t>(sample_->frameCount()) << kFractionBits;
  const bool stereoSource = sample_->channels == 2;
  for (int i = 0; i < frames; ++i) {
    if (position_ >= end) {
      if (!loop) {
        return false;
      }
      // Carries the overshoot into the next pass, so a loop keeps its timing: with 100 frames,
      // position 100.5 becomes 0.5.
      position_ %= end;
    }
    const uint64_t frame = position_ >> kFractionBits;
    const int32_t left = frameValue(frame, 0, loop);
    const int32_t right = stereoSource ? frameValue(frame, 1, loop) : left;
    if (outputChannels == 2) {
      mix[2 * i] += (left * gains.left) >> Gains::kShift;
      mix[2 * i + 1] += (right * gains.right) >> Gains::kShift;
    } else {
      mix[i] += (((left + right) / 2) * gains.mono) >> Gains::kShift;
    }
    position_ += step_;
  }
  return true;
}

void SampleVoice::seek(int milliseconds) {
  if (sample_ == nullptr) {
    return;
  }
  const uint64_t frames = sample_->frameCount();
  const uint64_t frame = static_cast<uint64_t>(std::max(milliseconds, 0)) *
                         static_cast<uint64_t>(sample_->rate) / kMillisecondsPerSecond;
  // A seek past the last frame stops at the end, where the next mixAdd finishes or, when looping,
  // wraps to the start.
  position_ = std::min(frame, frames) << kFractionBits;
}

int SampleVoice::positionMilliseconds() const {
  if (sample_ == nullptr) {
    return 0;
  }
  const uint64_t frame = position_ >> kFractionBits;
  return static_cast<int>(frame * kMillisecondsPerSecond / static_cast<uint64_t>(sample_->rate));
}

// The sample's value at the current fractional position between `frame` and the next one
// (the first frame again when looping, the same frame at the very end otherwise).
int32_t SampleVoice::frameValue(uint64_t frame, int side, bool loop) const {
  const size_t width = static_cast<size_t>(sample_->channels);
  const int16_t* samples = sample_->samples.data();
  const int32_t here = samples[frame * width + static_cast<size_t>(side)];
  const uint64_t fraction = position_ & ((uint64_t{1} << kFractionBits) - 1);
  if (fraction == 0) {
    return here;
  }
  int32_t next = here;
  if (frame + 1 < sample_->frameCount()) {
    next = samples[(frame + 1) * width + static_cast<size_t>(side)];
  } else if (loop) {
    next = samples[static_cast<size_t>(side)];
  }
  // A quarter of the way from 100 to 200 gives 125. The product needs 64 bits, since difference
  // and fraction can each reach 65535.
  return here +
         static_cast<int32_t>(
             (static_cast<int64_t>(next - here) * static_cast<int64_t>(fraction)) >> kFractionBits);
}

}  // namespace soundkit
