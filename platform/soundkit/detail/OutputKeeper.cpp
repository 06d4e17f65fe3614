#include "soundkit/detail/OutputKeeper.h"

#include <pthread.h>

#include <algorithm>

#include "soundkit/detail/AudioOutput.h"

namespace soundkit {
namespace {

// While the device is open the keeper looks this often at most; the audio thread wakes far
// more often then anyway.
constexpr std::chrono::milliseconds kLongestCheckInterval{1000};
constexpr std::chrono::milliseconds kShortestCheckInterval{1};

}  // namespace

OutputKeeper::OutputKeeper(hssSpeaker& speaker, const OutputFormat& format,
                           std::unique_ptr<AudioOutput> opened,
                           std::chrono::milliseconds silenceBeforeClose)
    : speaker_(speaker),
      format_(format),
      silenceBeforeClose_(silenceBeforeClose),
      checkInterval_(
          std::clamp(silenceBeforeClose / 2, kShortestCheckInterval, kLongestCheckInterval)),
      output_(std::move(opened)),
      audibleMixesSeen_(speaker.audibleMixes()),
      lastHeard_(std::chrono::steady_clock::now()) {
  output_->start();
  thread_ = std::thread([this] { run(); });
}

OutputKeeper::~OutputKeeper() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_one();
  thread_.join();
  output_.reset();
}

void OutputKeeper::wake() {
  std::lock_guard lock(mutex_);
  wakeRequested_ = true;
  // An open device is seen to at the next check.
  if (state_ != State::kOpen) changed_.notify_one();
}

bool OutputKeeper::deviceOpen() {
  std::lock_guard lock(mutex_);
  return state_ == State::kOpen;
}

void OutputKeeper::run() {
  // Named, so that its wake-ups can be told apart from the program's.
  pthread_setname_np(pthread_self(), "soundkeeper");
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (state_ == State::kOpen) {
      watchOpenDevice(lock);
    } else {
      changed_.wait(lock, [this] { return stopping_ || wakeRequested_; });
      if (!stopping_) openDevice(lock);
    }
  }
}

void OutputKeeper::watchOpenDevice(std::unique_lock<std::mutex>& lock) {
  changed_.wait_for(lock, checkInterval_, [this] { return stopping_; });
  if (stopping_) return;
  const auto now = std::chrono::steady_clock::now();
  const uint64_t audibleMixes = speaker_.audibleMixes();
  if (wakeRequested_ || audibleMixes != audibleMixesSeen_) {
    wakeRequested_ = false;
    audibleMixesSeen_ = audibleMixes;
    lastHeard_ = now;
    return;
  }
  // A channel that plays but has not been mixed yet counts as heard.
  if (speaker_.audible()) {
    lastHeard_ = now;
    return;
  }
  if (now - lastHeard_ >= silenceBeforeClose_) closeDevice(lock);
}

void OutputKeeper::openDevice(std::unique_lock<std::mutex>& lock) {
  wakeRequested_ = false;
  lock.unlock();
  std::unique_ptr<AudioOutput> opened = AudioOutput::open(speaker_, format_);
  if (opened) opened->start();
  lock.lock();
  // A device that cannot open now is tried again at the next wake-up.
  if (!opened) return;
  output_ = std::move(opened);
  audibleMixesSeen_ = speaker_.audibleMixes();
  lastHeard_ = std::chrono::steady_clock::now();
  state_ = State::kOpen;
}

void OutputKeeper::closeDevice(std::unique_lock<std::mutex>& lock) {
  state_ = State::kClosing;
  lock.unlock();
  // Waits for the audio thread, which may wait for the mixer lock: nothing is held here.
  output_.reset();
  lock.lock();
  state_ = State::kClosed;
}

}  // namespace soundkit
