// One channel of the sound kit's mixer: a music channel plays a module, a sound channel a
// sample. A channel plays while it is neither paused nor finished; the kit sets finished when a
// sound ends (or its data is freed), and a finished channel is free for the next play call.
// Every setter here may be called from any thread without the mixer lock: the fields are atomic
// and the mixer picks them up at its next block.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

namespace soundkit {
class ModuleVoice;
class SampleVoice;
struct ModuleData;
struct OutputFormat;
struct SampleData;
}  // namespace soundkit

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
  void setPaused(bool paused) { paused_.store(paused, std::memory_order_relaxed); }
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
};
