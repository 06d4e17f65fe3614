/*
 * Connects a speaker's mixer to an SDL playback device. The audio subsystem must be started before
 * a device is opened, and a device stays silent until start(). From then on SDL calls pull on its
 * own thread, which mixes in small blocks under the speaker's mixer lock and writes 16-bit or
 * unsigned 8-bit samples.
 */
#include "soundkit/detail/AudioOutput.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "soundkit/SoundKit.h"

namespace soundkit {
namespace {

// About 23 ms at 44.1 kHz: short enough for game effects, long enough not to starve.
constexpr Uint16 kDeviceBufferFrames = 1024;
constexpr int kConversionBlockFrames = 256;
constexpr int kMaxOutputChannels = 2;

}  // namespace

std::unique_ptr<AudioSubsystem> AudioSubsystem::start() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    return nullptr;
  }
  return std::unique_ptr<AudioSubsystem>(new AudioSubsystem);
}

AudioSubsystem::~AudioSubsystem() {
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioOutput::AudioOutput(hssSpeaker& speaker, const OutputFormat& format)
    : speaker_(speaker), format_(format) {}

std::unique_ptr<AudioOutput> AudioOutput::open(hssSpeaker& speaker, const OutputFormat& format) {
  std::unique_ptr<AudioOutput> output(new AudioOutput(speaker, format));
  SDL_AudioSpec wanted{};
  wanted.freq = format.rate;
  wanted.format = format.bits == 8 ? AUDIO_U8 : AUDIO_S16SYS;
  wanted.channels = static_cast<Uint8>(format.channels);
  wanted.samples = kDeviceBufferFrames;
  wanted.callback = &AudioOutput::pull;
  // SDL keeps this raw pointer for the callback. The object is on the heap, so its address holds
  // when the unique_ptr is returned.
  wanted.userdata = output.get();
  // No changes allowed: SDL converts to whatever the hardware wants.
  output->device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  // device_ is still 0 here, so the destructor closes nothing.
  if (output->device_ == 0) {
    return nullptr;
  }
  return output;
}

AudioOutput::~AudioOutput() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);
  }
}

void AudioOutput::start() {
  SDL_PauseAudioDevice(device_, 0);
}

void AudioOutput::pull(void* self, uint8_t* stream, int length) {
  auto& output = *static_cast<AudioOutput*>(self);
  // mixLocked expects its caller to hold this lock. It is kept for the whole pull, so no other
  // thread changes the channels between two blocks.
  std::lock_guard mixer(output.speaker_.mixLock_);
  const int channels = output.format_.channels;
  if (output.format_.bits == 16) {
    const int frames = length / (2 * channels);
    int16_t block[kConversionBlockFrames * kMaxOutputChannels];
    for (int done = 0; done < frames;) {
      // A stereo 16-bit pull of 4096 bytes is 1024 frames, mixed as four blocks of 256.
      const int n = std::min(kConversionBlockFrames, frames - done);
      output.speaker_.mixLocked(block, n);
      std::memcpy(stream + done * 2 * channels, block, sizeof(int16_t) * n * channels);
      done += n;
    }
    return;
  }
  const int frames = length / channels;
  int16_t block[kConversionBlockFrames * kMaxOutputChannels];
  for (int done = 0; done < frames;) {
    const int n = std::min(kConversionBlockFrames, frames - done);
    output.speaker_.mixLocked(block, n);
    for (int i = 0; i < n * channels; ++i) {
      // Keeps the high byte and moves silence to 128: -32768 becomes 0, 0 becomes 128 and 32767
      // becomes 255.
      stream[done * channels + i] = static_cast<uint8_t>((block[i] >> 8) + 128);
    }
    done += n;
  }
}

}  // namespace soundkit
