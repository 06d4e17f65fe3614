/*
 * Owns a decoded sample and replaces it on load. The getters answer 0 while nothing is loaded.
 */
#include "soundkit/SoundKit.h"

#include <cstdint>

#include "soundkit/detail/SampleData.h"
#include "soundkit/detail/SpeakerRegistry.h"
#include "soundkit/detail/WaveDecoder.h"

hssSound::hssSound() = default;

hssSound::~hssSound() {
  free();
}

int hssSound::load(const void* data, size_t size) {
  soundkit::WaveResult decoded = soundkit::decodeWave(static_cast<const uint8_t*>(data), size);
  // Runs even when decoding failed, so a refused file leaves the sound empty instead of keeping
  // the old sample.
  free();
  if (decoded.code != soundkit::kOk) {
    return decoded.code;
  }
  data_ = std::move(decoded.sample);
  return soundkit::kOk;
}

void hssSound::free() {
  if (data_ == nullptr) {
    return;
  }
  // Voices read the samples through a bare pointer; detaching first stops them before the memory
  // goes.
  soundkit::detachEverywhere(data_.get());
  data_.reset();
}

int hssSound::sampleRate() const {
  return data_ ? data_->rate : 0;
}

int hssSound::channelCount() const {
  return data_ ? data_->channels : 0;
}

size_t hssSound::frameCount() const {
  return data_ ? data_->frameCount() : 0;
}
