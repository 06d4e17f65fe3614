// The output driver of a speaker: the mixer lock and pausing of the output. With an audio device
// the lock is the device's own lock (the mixing thread holds it while it mixes) and pause stops
// the device pulling sound; on a speaker opened without a device the lock is the kit's own and
// pause makes hssSpeaker::mixInto answer silence. Channels keep their state while paused.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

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
  // `device` is an SDL audio device id, 0 for none; `offlineLock` is the speaker's lock that
  // stands in for the device's when there is none.
  hssDriver(uint32_t device, std::recursive_mutex& offlineLock);

  const uint32_t device_;
  std::recursive_mutex& offlineLock_;
  std::atomic<bool> paused_{false};
};
