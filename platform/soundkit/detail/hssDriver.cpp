#include "soundkit/SoundKit.h"

#include <SDL.h>

hssDriver::hssDriver(uint32_t device, std::recursive_mutex& offlineLock)
    : device_(device), offlineLock_(offlineLock) {}

void hssDriver::lock() {
  if (device_ != 0) {
    SDL_LockAudioDevice(device_);
  } else {
    offlineLock_.lock();
  }
}

void hssDriver::unlock() {
  if (device_ != 0) {
    SDL_UnlockAudioDevice(device_);
  } else {
    offlineLock_.unlock();
  }
}

void hssDriver::pause() {
  paused_.store(true, std::memory_order_release);
  if (device_ != 0) {
    SDL_PauseAudioDevice(device_, 1);
  }
}

void hssDriver::resume() {
  paused_.store(false, std::memory_order_release);
  if (device_ != 0) {
    SDL_PauseAudioDevice(device_, 0);
  }
}
