/*
 * Runs the mixer: opens it with or without a device, gives sounds and music to free channels, and
 * sums the channels into 16-bit output. control_ keeps opening, closing, playing and detaching
 * apart from each other; mixLock_ guards the mixer state against the audio thread; keeperLock_
 * guards only the keeper pointer. Where they nest, they are taken in that order. The keeper's
 * thread calls audible and audibleMixes while it holds its own mutex, which wakeOutput takes under
 * the mixer lock, so audible must not take the mixer lock.
 */
#include "soundkit/SoundKit.h"

#include <algorithm>
#include <cstring>

#include "soundkit/detail/AudioOutput.h"
#include "soundkit/detail/ModuleData.h"
#include "soundkit/detail/OutputKeeper.h"
#include "soundkit/detail/SpeakerRegistry.h"

namespace {

// Frames mixed at a time: the granularity at which channel fields written by other threads
// take effect (about 6 ms at 44.1 kHz).
constexpr int kBlockFrames = 256;
constexpr int kMaxOutputChannels = 2;

int16_t clipToSample(int32_t value) {
  return static_cast<int16_t>(std::clamp<int32_t>(value, INT16_MIN, INT16_MAX));
}

}  // namespace

hssSpeaker::hssSpeaker() : silenceBeforeClose_(soundkit::OutputKeeper::kDefaultSilenceBeforeClose) {
  soundkit::registerSpeaker(this);
}

hssSpeaker::~hssSpeaker() {
  // Leaves the registry first, so that detachEverywhere cannot reach a speaker that is being torn
  // down.
  soundkit::unregisterSpeaker(this);
  close();
}

int hssSpeaker::open(int rate, int bits, bool stereo, int musicChannels, int soundChannels) {
  return openMixer(rate, bits, stereo, musicChannels, soundChannels, true);
}

int hssSpeaker::openOffline(int rate, int bits, bool stereo, int musicChannels, int soundChannels) {
  return openMixer(rate, bits, stereo, musicChannels, soundChannels, false);
}

void hssSpeaker::close() {
  std::lock_guard control(control_);
  if (!isOpen()) {
    return;
  }
  {
    // Waits for a mix in progress; later ones see the speaker closed and return without touching
    // the channels.
    std::lock_guard mixing(mixLock_);
    open_.store(false, std::memory_order_release);
  }
  // Closing the device waits for the audio thread, which takes the mixer lock to mix: no lock
  // is held meanwhile, and the channels go afterwards.
  std::unique_ptr<soundkit::OutputKeeper> keeper;
  {
    std::lock_guard taking(keeperLock_);
    keeper = std::move(keeper_);
  }
  // The keeper's destructor joins its thread, which reads driver_ and channels_ through audible,
  // so both must outlive it. The device also goes before the audio subsystem it was opened from.
  keeper.reset();
  audio_.reset();
  std::lock_guard mixing(mixLock_);
  driver_.reset();
  channels_.clear();
  mixBuffer_.clear();
  musicChannelCount_ = 0;
  soundChannelCount_ = 0;
  format_ = soundkit::OutputFormat{};
}

// Music channels come first, then sound channels: with 2 and 3 of them, indices 0 and 1 are music
// and 2 to 4 sound. The pointer is good only until close.
hssChannel* hssSpeaker::channel(int index) {
  if (!isOpen() || index < 0 || index >= static_cast<int>(channels_.size())) {
    return nullptr;
  }
  return channels_[static_cast<size_t>(index)].get();
}

// Takes the first finished sound channel and never cuts off a playing one; when all are busy the
// sound is dropped with kNoChannel.
int hssSpeaker::playSound(const hssSound* sound) {
  if (sound == nullptr || sound->data() == nullptr) {
    return soundkit::kNoChannel;
  }
  std::lock_guard control(control_);
  if (!isOpen()) {
    return soundkit::kNoChannel;
  }
  std::lock_guard mixer(*driver_);
  for (int i = musicChannelCount_; i < musicChannelCount_ + soundChannelCount_; ++i) {
    hssChannel& candidate = *channels_[static_cast<size_t>(i)];
    if (candidate.finished()) {
      candidate.startSample(sound->data(), format_.rate);
      wakeOutput();
      return i;
    }
  }
  return soundkit::kNoChannel;
}

int hssSpeaker::playMusic(const hssMusic* music) {
  if (music == nullptr || music->data() == nullptr) {
    return soundkit::kNoChannel;
  }
  std::lock_guard control(control_);
  if (!isOpen()) {
    return soundkit::kNoChannel;
  }
  // Claim a free channel under the lock; once it plays nothing the mixer leaves its player
  // alone, so the module loads without holding up the mix.
  hssChannel* claimed = nullptr;
  int index = soundkit::kNoChannel;
  {
    std::lock_guard mixer(*driver_);
    for (int i = 0; i < musicChannelCount_; ++i) {
      if (channels_[static_cast<size_t>(i)]->finished()) {
        claimed = channels_[static_cast<size_t>(i)].get();
        // Finished already, but its voice may still point to the module that ran out; stop clears
        // that before the player is loaded again.
        claimed->stop();
        index = i;
        break;
      }
    }
  }
  // The mixer lock is free here, but control_ is still held, so no other call can claim this
  // channel or close the speaker during the load.
  if (claimed == nullptr || !claimed->loadModule(*music->data(), format_)) {
    return soundkit::kNoChannel;
  }
  std::lock_guard mixer(*driver_);
  claimed->startModule(music->data());
  if (claimed->finished()) {
    return soundkit::kNoChannel;
  }
  wakeOutput();
  return index;
}

void hssSpeaker::setMusicMasterVolume(int volume) {
  musicMaster_.store(std::clamp(volume, 0, soundkit::kMaxVolume), std::memory_order_relaxed);
}

void hssSpeaker::setSoundMasterVolume(int volume) {
  soundMaster_.store(std::clamp(volume, 0, soundkit::kMaxVolume), std::memory_order_relaxed);
}

void hssSpeaker::mixInto(int16_t* out, int frames) {
  std::lock_guard mixing(mixLock_);
  // Checked under the lock, since close may have run while this call waited. The output buffer is
  // then left as it was.
  if (!isOpen() || frames <= 0) {
    return;
  }
  // Locks mixLock_ a second time on this thread, through the driver, so that mutex has to be a
  // recursive one.
  std::lock_guard mixer(*driver_);
  mixLocked(out, frames);
}

// Takes the mixer lock, so once it returns no mix is still reading the source and the caller may
// free it.
void hssSpeaker::detach(const void* source) {
  std::lock_guard control(control_);
  if (!isOpen()) {
    return;
  }
  std::lock_guard mixer(*driver_);
  for (const auto& each : channels_) {
    each->detach(source);
  }
}

// Either kind may have no channels, but not both.
bool hssSpeaker::validOpenParameters(int rate, int bits, int musicChannels, int soundChannels) {
  const auto countOk = [](int count) {
    return count >= 0 && count <= soundkit::kMaxChannelsOfAKind;
  };
  return rate >= soundkit::kMinRate && rate <= soundkit::kMaxRate && (bits == 8 || bits == 16) &&
         countOk(musicChannels) && countOk(soundChannels) && musicChannels + soundChannels > 0;
}

void hssSpeaker::buildChannels(const soundkit::OutputFormat& format, int musicChannels,
                               int soundChannels) {
  channels_.clear();
  channels_.reserve(static_cast<size_t>(musicChannels + soundChannels));
  for (int i = 0; i < musicChannels; ++i) {
    channels_.push_back(std::make_unique<hssChannel>(hssChannel::Kind::kMusic, musicMaster_));
  }
  for (int i = 0; i < soundChannels; ++i) {
    channels_.push_back(std::make_unique<hssChannel>(hssChannel::Kind::kSound, soundMaster_));
  }
  musicChannelCount_ = musicChannels;
  soundChannelCount_ = soundChannels;
  // Room for one block, the most mixBlock handles at a time: 256 frames in stereo make 512 values.
  mixBuffer_.assign(static_cast<size_t>(kBlockFrames * format.channels), 0);
  format_ = format;
}

int hssSpeaker::openMixer(int rate, int bits, bool stereo, int musicChannels, int soundChannels,
                          bool withDevice) {
  std::lock_guard control(control_);
  if (isOpen()) {
    return soundkit::kAlreadyOpen;
  }
  if (!validOpenParameters(rate, bits, musicChannels, soundChannels)) {
    return soundkit::kBadParameters;
  }
  // One failure is remembered: later calls to open answer kNoDevice without trying again, while
  // openOffline still works.
  if (withDevice && deviceFailed_) {
    return soundkit::kNoDevice;
  }
  const soundkit::OutputFormat format{rate, bits, stereo ? kMaxOutputChannels : 1};
  std::unique_ptr<soundkit::AudioOutput> output;
  if (withDevice) {
    // Opened once now to learn whether there is a device; it closes when nothing plays.
    audio_ = soundkit::AudioSubsystem::start();
    if (audio_) output = soundkit::AudioOutput::open(*this, format);
    if (!output) {
      audio_.reset();
      deviceFailed_ = true;
      return soundkit::kNoDevice;
    }
  }
  {
    std::lock_guard mixing(mixLock_);
    buildChannels(format, musicChannels, soundChannels);
    for (const auto& each : channels_) {
      each->speaker_ = this;
    }
    driver_.reset(new hssDriver(*this));
    // Set last, because channel() tests it without a lock and then reads the channel list.
    open_.store(true, std::memory_order_release);
  }
  // The device starts paused, so the mixer state is complete before the audio thread mixes. SDL
  // holds the device's lock while it calls for the mix, which takes the mixer lock: the device
  // is started with no lock held.
  if (output) {
    auto keeper = std::make_unique<soundkit::OutputKeeper>(*this, format, std::move(output),
                                                           silenceBeforeClose_);
    std::lock_guard setting(keeperLock_);
    keeper_ = std::move(keeper);
  }
  return soundkit::kOk;
}

bool hssSpeaker::deviceOpen() const {
  std::lock_guard guard(keeperLock_);
  return keeper_ && keeper_->deviceOpen();
}

// The keeper copies the time when it is created, so a change applies from the next open.
void hssSpeaker::setSilenceBeforeClose(std::chrono::milliseconds silence) {
  std::lock_guard control(control_);
  silenceBeforeClose_ = silence;
}

// Goes by state, not loudness: a channel at volume 0 counts as audible as long as it is playing
// and not paused.
bool hssSpeaker::audible() const {
  if (!driver_ || driver_->isPaused()) {
    return false;
  }
  return std::any_of(channels_.begin(), channels_.end(),
                     [](const auto& each) { return !each->finished() && !each->paused(); });
}

void hssSpeaker::wakeOutput() {
  std::lock_guard guard(keeperLock_);
  // There is no keeper when mixing offline or while open is still setting up.
  if (keeper_) {
    keeper_->wake();
  }
}

void hssSpeaker::mixLocked(int16_t* out, int frames) {
  const size_t width = static_cast<size_t>(format_.channels);
  // Writes silence without running the channels, so they resume exactly where they stopped. These
  // mixes are not counted, which lets the keeper close the device.
  if (driver_->isPaused()) {
    std::memset(out, 0, sizeof(int16_t) * width * static_cast<size_t>(frames));
    return;
  }
  if (audible()) {
    // Counts once per request, not per block; the keeper only looks at whether the number has
    // changed.
    audibleMixes_.fetch_add(1, std::memory_order_acq_rel);
  }
  while (frames > 0) {
    // A request for 600 frames is mixed as 256, 256 and 88.
    const int n = std::min(frames, kBlockFrames);
    mixBlock(out, n);
    out += width * static_cast<size_t>(n);
    frames -= n;
  }
}

void hssSpeaker::mixBlock(int16_t* out, int frames) {
  const size_t samples = static_cast<size_t>(format_.channels * frames);
  std::fill_n(mixBuffer_.begin(), samples, 0);
  for (const auto& each : channels_) {
    each->mixAdd(mixBuffer_.data(), frames, format_.channels);
  }
  // Clipping waits until all channels are summed: 30000 + 10000 - 10000 comes out as 30000, where
  // clipping after each step would give 22767.
  for (size_t i = 0; i < samples; ++i) {
    out[i] = clipToSample(mixBuffer_[i]);
  }
}
