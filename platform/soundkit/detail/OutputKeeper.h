// Keeps a speaker's audio device open only while something can be heard. An open device runs
// SDL's audio thread, which wakes for every buffer even while it plays silence or is paused; so
// the keeper closes the device once nothing has been mixed that could be heard for a while
// (short gaps keep it open), and opens it again as soon as something may play. Closing costs
// nothing audible: channels move on only while they are mixed, and a closed device mixes
// nothing, exactly as a paused one.
//
// Its own thread opens and closes the device; it sleeps for good while the device is closed and
// looks once per check interval while it is open.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "soundkit/SoundKit.h"

class hssSpeaker;

namespace soundkit {

class AudioOutput;

class OutputKeeper {
 public:
  // The silence after which the device closes, by default.
  static constexpr std::chrono::milliseconds kDefaultSilenceBeforeClose{3000};

  // Takes over `opened`, a device opened paused for the speaker, and starts it.
  OutputKeeper(hssSpeaker& speaker, const OutputFormat& format, std::unique_ptr<AudioOutput> opened,
               std::chrono::milliseconds silenceBeforeClose);
  // Closes the device and stops the keeper's thread.
  ~OutputKeeper();
  OutputKeeper(const OutputKeeper&) = delete;
  OutputKeeper& operator=(const OutputKeeper&) = delete;

  // Something may be heard soon: the device opens if it is closed, and stays open for at least
  // the silence time. Any thread; never waits for the device.
  void wake();
  bool deviceOpen();

 private:
  enum class State { kOpen, kClosing, kClosed };

  void run();
  // The keeper's thread, with the lock held: the device while it is open.
  void watchOpenDevice(std::unique_lock<std::mutex>& lock);
  void openDevice(std::unique_lock<std::mutex>& lock);
  void closeDevice(std::unique_lock<std::mutex>& lock);

  hssSpeaker& speaker_;
  const OutputFormat format_;
  const std::chrono::milliseconds silenceBeforeClose_;
  const std::chrono::milliseconds checkInterval_;
  std::mutex mutex_;
  std::condition_variable changed_;
  State state_ = State::kOpen;
  bool wakeRequested_ = false;
  bool stopping_ = false;
  // The keeper's thread only (and the constructor and destructor).
  std::unique_ptr<AudioOutput> output_;
  uint64_t audibleMixesSeen_ = 0;
  std::chrono::steady_clock::time_point lastHeard_;
  std::thread thread_;
};

}  // namespace soundkit
