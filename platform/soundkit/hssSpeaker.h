// The sound kit's speaker: a software mixer of M music channels (global indices 0 .. M - 1) and
// S sound channels (M .. M + S - 1) feeding one SDL audio device from SDL's audio thread.
//
// Threads: open, close, the play calls and the loads and frees of hssSound / hssMusic belong to
// one controlling thread; the play calls take the mixer lock themselves. Channel fields and the
// master volumes may be written from any thread without the lock.
//
// Tests and benchmarks open the mixer without a device (openOffline) and pull the mix with
// mixInto on a thread of their choice.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "soundkit/OutputFormat.h"
#include "soundkit/SoundKitCodes.h"
#include "soundkit/hssChannel.h"
#include "soundkit/hssDriver.h"

class hssMusic;
class hssSound;

namespace soundkit {
class AudioOutput;
}

class hssSpeaker {
 public:
  hssSpeaker();
  ~hssSpeaker();
  hssSpeaker(const hssSpeaker&) = delete;
  hssSpeaker& operator=(const hssSpeaker&) = delete;

  // Opens the output: `rate` Hz (8000..48000), `bits` 8 or 16, mono or stereo, and the channel
  // counts (0..256 each, at least one channel). Answers soundkit::kOk or a negative code:
  // kBadParameters at once for values outside those ranges, kAlreadyOpen, kNoDevice when SDL has
  // no audio output. A device failure is remembered: later opens answer kNoDevice at once.
  int open(int rate, int bits, bool stereo, int musicChannels, int soundChannels);
  // The same mixer without a device: output only through mixInto.
  int openOffline(int rate, int bits, bool stereo, int musicChannels, int soundChannels);
  // Stops the output and drops the channels. Master volumes stay.
  void close();
  bool isOpen() const { return open_.load(std::memory_order_acquire); }

  // Null while closed.
  hssDriver* driver() { return driver_.get(); }

  int musicChannelCount() const { return musicChannelCount_; }
  int soundChannelCount() const { return soundChannelCount_; }
  // The channel at a global index, or null outside 0 .. M + S - 1 (always null while closed).
  hssChannel* channel(int index);

  // Starts the sample or module on the first finished channel of its kind at full volume,
  // centre pan, no loop, from the start. Answers the global index, or soundkit::kNoChannel when
  // none is free, the data is empty or the speaker is not open.
  int playSound(const hssSound* sound);
  int playMusic(const hssMusic* music);

  // Master volumes 0..64 (limited), kept while closed and across open; 32 at first.
  void setMusicMasterVolume(int volume);
  int musicMasterVolume() const { return musicMaster_.load(std::memory_order_relaxed); }
  void setSoundMasterVolume(int volume);
  int soundMasterVolume() const { return soundMaster_.load(std::memory_order_relaxed); }

  // The format the speaker was opened with (rate 0 while closed).
  const soundkit::OutputFormat& format() const { return format_; }

  // Mixes `frames` frames (format().channels samples each, interleaved) into `out` on the
  // calling thread, under the mixer lock. Silence while paused, and then nothing advances;
  // nothing is written while closed.
  void mixInto(int16_t* out, int frames);

  // Stops every channel that plays `source` (a kit SampleData or ModuleData); used by the
  // frees of hssSound and hssMusic through every live speaker.
  void detach(const void* source);

 private:
  friend class soundkit::AudioOutput;

  static bool validOpenParameters(int rate, int bits, int musicChannels, int soundChannels);
  void buildChannels(const soundkit::OutputFormat& format, int musicChannels, int soundChannels);
  int openMixer(int rate, int bits, bool stereo, int musicChannels, int soundChannels,
                bool withDevice);
  // The mixing itself; the caller holds the mixer lock.
  void mixLocked(int16_t* out, int frames);
  void mixBlock(int16_t* out, int frames);

  // Serialises open, close, the play calls and detach.
  std::mutex control_;
  // Held by mixInto and close; without a device it is also the mixer lock.
  std::recursive_mutex mixLock_;
  std::atomic<bool> open_{false};
  bool deviceFailed_ = false;
  soundkit::OutputFormat format_;
  int musicChannelCount_ = 0;
  int soundChannelCount_ = 0;
  std::atomic<int> musicMaster_{soundkit::kDefaultMasterVolume};
  std::atomic<int> soundMaster_{soundkit::kDefaultMasterVolume};
  std::vector<std::unique_ptr<hssChannel>> channels_;
  std::unique_ptr<soundkit::AudioOutput> output_;
  std::unique_ptr<hssDriver> driver_;
  std::vector<int32_t> mixBuffer_;
};
