// The SDL side of a speaker: the audio subsystem, the default output device and the callback
// that runs the speaker's mixer on SDL's audio thread.
#pragma once

#include <cstdint>
#include <memory>

#include "soundkit/SoundKit.h"

class hssSpeaker;

namespace soundkit {

class AudioOutput {
 public:
  // Opens the default device for `format`, starting paused. Null when SDL has no audio output.
  static std::unique_ptr<AudioOutput> open(hssSpeaker& speaker, const OutputFormat& format);
  // Closes the device (the audio thread has stopped when this returns).
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  uint32_t device() const { return device_; }

 private:
  AudioOutput(hssSpeaker& speaker, const OutputFormat& format);
  static void pull(void* self, uint8_t* stream, int length);

  hssSpeaker& speaker_;
  const OutputFormat format_;
  bool subsystemStarted_ = false;
  uint32_t device_ = 0;
};

}  // namespace soundkit
