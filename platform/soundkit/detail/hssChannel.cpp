/*
 * Joins one voice, for a sample or a module, to the controls that other threads may change while
 * it plays. The setters store atomics; mixAdd reads them once per block, applies a waiting seek,
 * lets the voice add its output and publishes the new position. The speaker starts, stops and
 * mixes channels under its mixer lock, and the finished flag tells it which ones are free.
 */
#include "soundkit/SoundKit.h"

#include <algorithm>

#include "soundkit/detail/Gains.h"
#include "soundkit/detail/ModuleVoice.h"
#include "soundkit/detail/SampleVoice.h"

// Exactly one of the two voices is created and it stays for the channel's life; the other pointer
// remains null and serves as the test for the kind.
hssChannel::hssChannel(Kind kind, const std::atomic<int>& masterVolume)
    : kind_(kind),
      masterVolume_(masterVolume),
      volume_(soundkit::kMaxVolume),
      pan_(soundkit::kPanCentre) {
  if (kind == Kind::kMusic) {
    module_ = std::make_unique<soundkit::ModuleVoice>();
  } else {
    sample_ = std::make_unique<soundkit::SampleVoice>();
  }
}

hssChannel::~hssChannel() = default;

void hssChannel::setVolume(int volume) {
  volume_.store(std::clamp(volume, 0, soundkit::kMaxVolume), std::memory_order_relaxed);
}

// Scales by the master volume on each call, so a master change reaches playing channels: half of
// the maximum under a half master gives a quarter.
int hssChannel::effectiveVolume() const {
  return volume() * masterVolume_.load(std::memory_order_relaxed) / soundkit::kMaxVolume;
}

void hssChannel::setPan(int pan) {
  pan_.store(std::clamp(pan, soundkit::kPanLeft, soundkit::kPanRight), std::memory_order_relaxed);
}

// The device may have closed during the pause, so resuming a channel that still plays has to wake
// it.
void hssChannel::setPaused(bool paused) {
  paused_.store(paused, std::memory_order_relaxed);
  if (!paused && speaker_ != nullptr && !finished()) {
    speaker_->wakeOutput();
  }
}

// Only leaves a request for the mixer, which owns the voice's position. A second call before the
// next mix replaces the first.
void hssChannel::setPosition(int milliseconds) {
  pendingPosition_.store(std::max(milliseconds, 0), std::memory_order_relaxed);
}

// Controls return to their defaults on each start, so volume, pan and loop have to be set after
// playing begins.
void hssChannel::startSample(const soundkit::SampleData* sample, int outputRate) {
  resetControls();
  sample_->start(sample, outputRate);
  setFinished(false);
}

bool hssChannel::loadModule(const soundkit::ModuleData& module,
                            const soundkit::OutputFormat& format) {
  return module_->load(module, format);
}

void hssChannel::startModule(const soundkit::ModuleData* module) {
  resetControls();
  module_->start(module);
  // The channel stays free if the voice did not take the module; playMusic reads this to report
  // failure.
  setFinished(!module_->plays(module));
}

void hssChannel::stop() {
  if (sample_) {
    sample_->stop();
  } else {
    module_->stop();
  }
  setFinished(true);
}

void hssChannel::detach(const void* source) {
  if ((sample_ && sample_->plays(source)) || (module_ && module_->plays(source))) {
    stop();
  }
}

void hssChannel::mixAdd(int32_t* mix, int frames, int outputChannels) {
  if (finished()) {
    return;
  }
  // A new position counts even while paused, so a rewound channel reports it at once.
  const int seek = pendingPosition_.exchange(kNoSeek, std::memory_order_relaxed);
  // The exchange takes the request and clears it in one step, so a seek arriving meanwhile is kept
  // for the next block.
  if (seek != kNoSeek) {
    if (sample_) {
      sample_->seek(seek);
      position_.store(sample_->positionMilliseconds(), std::memory_order_relaxed);
    } else {
      module_->seek(seek);
      position_.store(module_->positionMilliseconds(), std::memory_order_relaxed);
    }
  }
  if (paused()) {
    return;
  }
  const soundkit::Gains gains = soundkit::gainsFor(effectiveVolume(), pan());
  const bool looping = loop();
  bool playing = false;
  if (sample_) {
    playing = sample_->mixAdd(mix, frames, outputChannels, gains, looping);
    position_.store(sample_->positionMilliseconds(), std::memory_order_relaxed);
  } else {
    playing = module_->mixAdd(mix, frames, outputChannels, gains, looping);
    position_.store(module_->positionMilliseconds(), std::memory_order_relaxed);
  }
  // The voice may still have added its last frames in this call; from the next one on the channel
  // is skipped and can be reused.
  if (!playing) {
    setFinished(true);
  }
}

void hssChannel::resetControls() {
  volume_.store(soundkit::kMaxVolume, std::memory_order_relaxed);
  pan_.store(soundkit::kPanCentre, std::memory_order_relaxed);
  position_.store(0, std::memory_order_relaxed);
  pendingPosition_.store(kNoSeek, std::memory_order_relaxed);
  loop_.store(false, std::memory_order_relaxed);
  paused_.store(false, std::memory_order_relaxed);
}
