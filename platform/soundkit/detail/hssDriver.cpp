/*
 * Lends the speaker's mixer lock to lock guards and holds the pause flag; resuming also wakes a
 * closed output.
 */
#include "soundkit/SoundKit.h"

hssDriver::hssDriver(hssSpeaker& speaker) : speaker_(speaker) {}

void hssDriver::lock() {
  speaker_.mixLock_.lock();
}

void hssDriver::unlock() {
  speaker_.mixLock_.unlock();
}

void hssDriver::pause() {
  paused_.store(true, std::memory_order_release);
}

void hssDriver::resume() {
  paused_.store(false, std::memory_order_release);
  speaker_.wakeOutput();
}
