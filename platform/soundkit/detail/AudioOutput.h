// The SDL side of a speaker: the audio subsystem, the default output device and the callback
// that runs the speaker's mixer on SDL's audio thread.
#pragma once

#include <cstdint>
#include <memory>

#include "soundkit/SoundKit.h"

class hssSpeaker;

namespace soundkit {

// SDL's audio subsystem, started for as long as this lives. Started and stopped on the
// speaker's controlling thread, as SDL's other subsystems are.
class AudioSubsystem {
 public:
  // Null when SDL has no audio.
  static std::unique_ptr<AudioSubsystem> start();
  ~AudioSubsystem();
  AudioSubsystem(const AudioSubsystem&) = delete;
  AudioSubsystem& operator=(const AudioSubsystem&) = delete;

 private:
  AudioSubsystem() = default;
};

class AudioOutput {
 public:
  // Opens the default device for `format`, paused, while the audio subsystem runs. Null when
  // SDL has no audio output.
  static std::unique_ptr<AudioOutput> open(hssSpeaker& speaker, const OutputFormat& format);
  // Closes the device (the audio thread has stopped when this returns).
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // Lets the audio thread pull the mix.
  void start();

 private:
  AudioOutput(hssSpeaker& speaker, const OutputFormat& format);
  // SDL's audio thread: takes the speaker's mixer lock for each pull.
  static void pull(void* self, uint8_t* stream, int length);

  hssSpeaker& speaker_;
  const OutputFormat format_;
  uint32_t device_ = 0;
};

}  // namespace soundkit
