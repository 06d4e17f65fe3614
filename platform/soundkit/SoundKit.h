// The sound kit: a software mixer (hssSpeaker) of music channels that play tracker modules
// (hssMusic) and sound channels that play RIFF WAVE samples (hssSound), feeding one SDL audio
// device from SDL's audio thread. This header is the whole kit; what it names from
// soundkit/detail/ is only declared here.
//
// Conventions for the whole kit:
// - Open, load and play calls answer an int: soundkit::kOk (0) or a negative code of the list
//   below; play calls answer a channel index instead (0 or above) or kNoChannel.
// - Values outside their range (volumes 0..64, pan 0..255, rates, channel counts) are limited to
//   it, or refused with kBadParameters where the call is an open.
// - Loading reads only the bytes it is given, copies what it keeps, and answers damaged data with
//   a code, leaving the object empty.
// - Freeing a sound or music stops every channel that plays it first, so the mixing thread never
//   reads freed data.
//
// Only kit .cpp files include SDL and libxmp.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace soundkit {
class AudioOutput;
class AudioSubsystem;
class ModuleVoice;
class OutputKeeper;
class SampleVoice;
struct ModuleData;
struct SampleData;
}  // namespace soundkit

class hssMusic;
class hssSound;
class hssSpeaker;

// ---- Result codes, ranges and the output format -----------------------------------------

namespace soundkit {

// Results of open, load and play. Play calls answer a channel index (0 or above) or kNoChannel.
inline constexpr int kOk = 0;
inline constexpr int kBadParameters = -1;
inline constexpr int kNoDevice = -2;
inline constexpr int kAlreadyOpen = -3;
inline constexpr int kBadData = -4;
inline constexpr int kUnsupportedEncoding = -5;
inline constexpr int kNoChannel = -1000;

// Volumes: a channel's own volume and the master volumes of each kind run 0..64; a channel is
// heard at own × master / 64, and 64 with a master of 64 is full scale.
inline constexpr int kMaxVolume = 64;
inline constexpr int kDefaultMasterVolume = 32;

// Pan: 0 is all left, 255 all right, 128 the centre (both sides at full level).
inline constexpr int kPanLeft = 0;
inline constexpr int kPanCentre = 128;
inline constexpr int kPanRight = 255;

// What open accepts.
inline constexpr int kMinRate = 8000;
inline constexpr int kMaxRate = 48000;
inline constexpr int kMaxChannelsOfAKind = 256;

// The format the mixer produces: the rate and layout the speaker was opened with.
struct OutputFormat {
  int rate = 0;
  int bits = 16;
  // 1 (mono) or 2 (stereo, interleaved left then right).
  int channels = 2;
};

}  // namespace soundkit

// ---- The output driver ------------------------------------------------------------------

// The output driver of a speaker: the mixer lock and pausing of the output. The mixing thread
// (SDL's audio thread, or whoever calls hssSpeaker::mixInto) holds the lock while it mixes.
// While paused the mixer answers silence and nothing advances: channels keep their state. With
// an audio device a pause also lets the device close after a while (nothing can be heard), and
// resume opens it again.
class hssDriver {
 public:
  hssDriver(const hssDriver&) = delete;
  hssDriver& operator=(const hssDriver&) = delete;

  // Excludes the mixing thread until unlock. May be nested on one thread.
  void lock();
  void unlock();

  void pause();
  void resume();
  bool isPaused() const { return paused_.load(std::memory_order_acquire); }

 private:
  friend class hssSpeaker;
  explicit hssDriver(hssSpeaker& speaker);

  hssSpeaker& speaker_;
  std::atomic<bool> paused_{false};
};

// ---- Channels ---------------------------------------------------------------------------

// One channel of the sound kit's mixer: a music channel plays a module, a sound channel a
// sample. A channel plays while it is neither paused nor finished; the kit sets finished when a
// sound ends (or its data is freed), and a finished channel is free for the next play call.
// Every setter here may be called from any thread without the mixer lock: the fields are atomic
// and the mixer picks them up at its next block.
class hssChannel {
 public:
  enum class Kind { kMusic, kSound };

  // `masterVolume` is the speaker's master volume of this channel's kind; it outlives the channel.
  hssChannel(Kind kind, const std::atomic<int>& masterVolume);
  ~hssChannel();
  hssChannel(const hssChannel&) = delete;
  hssChannel& operator=(const hssChannel&) = delete;

  Kind kind() const { return kind_; }

  // Own volume, limited to 0..64. The channel is heard at effectiveVolume() = own × master / 64.
  void setVolume(int volume);
  int volume() const { return volume_.load(std::memory_order_relaxed); }
  int effectiveVolume() const;

  // 0..255 (limited), 128 the centre.
  void setPan(int pan);
  int pan() const { return pan_.load(std::memory_order_relaxed); }

  // Play position in milliseconds. A new position takes effect at the mixer's next block;
  // 0 rewinds.
  int getPosition() const { return position_.load(std::memory_order_relaxed); }
  void setPosition(int milliseconds);

  void setLoop(bool loop) { loop_.store(loop, std::memory_order_relaxed); }
  bool loop() const { return loop_.load(std::memory_order_relaxed); }
  // Playing on (false) opens the speaker's device when it was closed for the silence.
  void setPaused(bool paused);
  bool paused() const { return paused_.load(std::memory_order_relaxed); }
  void setFinished(bool finished) { finished_.store(finished, std::memory_order_release); }
  bool finished() const { return finished_.load(std::memory_order_acquire); }

 private:
  friend class hssSpeaker;

  // The speaker's side, under the mixer lock unless the comment says otherwise.
  void startSample(const soundkit::SampleData* sample, int outputRate);
  // Loads the module into this channel's player; without the lock, on a stopped channel.
  bool loadModule(const soundkit::ModuleData& module, const soundkit::OutputFormat& format);
  void startModule(const soundkit::ModuleData* module);
  // Lets go of whatever the channel plays and marks it finished.
  void stop();
  // Stops the channel when it plays `source` (a SampleData or ModuleData).
  void detach(const void* source);
  // The mixing thread: adds this channel's next `frames` frames into `mix`.
  void mixAdd(int32_t* mix, int frames, int outputChannels);
  void resetControls();

  const Kind kind_;
  const std::atomic<int>& masterVolume_;
  std::atomic<int> volume_;
  std::atomic<int> pan_;
  std::atomic<int> position_{0};
  static constexpr int kNoSeek = -1;
  std::atomic<int> pendingPosition_{kNoSeek};
  std::atomic<bool> loop_{false};
  std::atomic<bool> paused_{false};
  std::atomic<bool> finished_{true};
  std::unique_ptr<soundkit::SampleVoice> sample_;
  std::unique_ptr<soundkit::ModuleVoice> module_;
  // The speaker the channel belongs to, set by it.
  hssSpeaker* speaker_ = nullptr;
};

// ---- Samples ----------------------------------------------------------------------------

// A sample of the sound kit: a RIFF WAVE file (PCM 8 or 16 bit, or MS-ADPCM; mono or stereo)
// decoded into the kit's own memory. Loading needs no open output. Freeing it (free, a new load
// or the destructor) first stops every channel that plays it, under the mixer lock, so the
// mixing thread never reads freed samples.
class hssSound {
 public:
  hssSound();
  ~hssSound();
  hssSound(const hssSound&) = delete;
  hssSound& operator=(const hssSound&) = delete;

  // Decodes the `size` bytes at `data` (a whole file) and never reads past them. Answers
  // soundkit::kOk, or kBadData (damaged or truncated) / kUnsupportedEncoding, leaving the sound
  // empty. The caller may free its buffer afterwards.
  int load(const void* data, size_t size);
  void free();
  bool isLoaded() const { return data_ != nullptr; }

  int sampleRate() const;
  int channelCount() const;
  size_t frameCount() const;

  // The decoded frames, for the kit's mixer; null while empty.
  const soundkit::SampleData* data() const { return data_.get(); }

 private:
  std::unique_ptr<const soundkit::SampleData> data_;
};

// ---- Modules ----------------------------------------------------------------------------

// A module of the sound kit (ProTracker MOD and the other tracker formats libxmp reads), kept as
// the kit's own copy of the file. Loading checks the whole file and needs no open output; each
// music channel that plays it runs its own player over the copy. Freeing it (free, a new load or
// the destructor) first stops every channel that plays it, under the mixer lock.
class hssMusic {
 public:
  hssMusic();
  ~hssMusic();
  hssMusic(const hssMusic&) = delete;
  hssMusic& operator=(const hssMusic&) = delete;

  // Checks and copies the `size` bytes at `data` (a whole file), never reading past them.
  // Answers soundkit::kOk or kBadData, leaving the music empty.
  int load(const void* data, size_t size);
  void free();
  bool isLoaded() const { return data_ != nullptr; }

  // The module file, for the kit's music channels; null while empty.
  const soundkit::ModuleData* data() const { return data_.get(); }

 private:
  std::unique_ptr<const soundkit::ModuleData> data_;
};

// ---- The speaker ------------------------------------------------------------------------

// The sound kit's speaker: a software mixer of M music channels (global indices 0 .. M - 1) and
// S sound channels (M .. M + S - 1) feeding one SDL audio device from SDL's audio thread.
// The device is open only while something can be heard: a play call, a channel played on or the
// driver resumed opens it, and it closes after a few seconds in which no channel played (or the
// driver was paused). Nothing audible depends on it: a channel moves on only as it is mixed.
//
// Threads: open, close, the play calls and the loads and frees of hssSound / hssMusic belong to
// one controlling thread; the play calls take the mixer lock themselves. Channel fields and the
// master volumes may be written from any thread without the lock.
//
// Tests and benchmarks open the mixer without a device (openOffline) and pull the mix with
// mixInto on a thread of their choice.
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

  // Whether the audio device is open now (never without one); see the class comment.
  bool deviceOpen() const;
  // The silence after which the device closes, from the next open on (a few seconds at first).
  void setSilenceBeforeClose(std::chrono::milliseconds silence);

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
  friend class hssChannel;
  friend class hssDriver;
  friend class soundkit::AudioOutput;
  friend class soundkit::OutputKeeper;

  static bool validOpenParameters(int rate, int bits, int musicChannels, int soundChannels);
  void buildChannels(const soundkit::OutputFormat& format, int musicChannels, int soundChannels);
  int openMixer(int rate, int bits, bool stereo, int musicChannels, int soundChannels,
                bool withDevice);
  // The mixing itself; the caller holds the mixer lock.
  void mixLocked(int16_t* out, int frames);
  void mixBlock(int16_t* out, int frames);
  // Whether a channel plays (neither finished nor paused) and the driver is not paused; any
  // thread, while open.
  bool audible() const;
  // How many mixes so far had something to play; any thread.
  uint64_t audibleMixes() const { return audibleMixes_.load(std::memory_order_acquire); }
  // Something may be heard soon: the device opens if needed. Any thread.
  void wakeOutput();

  // Serialises open, close, the play calls and detach.
  std::mutex control_;
  // The mixer lock: held by whoever mixes (mixInto, the audio thread) and by close.
  std::recursive_mutex mixLock_;
  std::atomic<bool> open_{false};
  bool deviceFailed_ = false;
  soundkit::OutputFormat format_;
  int musicChannelCount_ = 0;
  int soundChannelCount_ = 0;
  std::atomic<int> musicMaster_{soundkit::kDefaultMasterVolume};
  std::atomic<int> soundMaster_{soundkit::kDefaultMasterVolume};
  std::vector<std::unique_ptr<hssChannel>> channels_;
  std::unique_ptr<soundkit::AudioSubsystem> audio_;
  // Set by open and taken by close on the controlling thread; used from any thread under
  // keeperLock_, which nothing holds while it waits for the device.
  mutable std::mutex keeperLock_;
  std::unique_ptr<soundkit::OutputKeeper> keeper_;
  std::unique_ptr<hssDriver> driver_;
  std::vector<int32_t> mixBuffer_;
  std::atomic<uint64_t> audibleMixes_{0};
  std::chrono::milliseconds silenceBeforeClose_;
};
