/*
 * Plays sounds and modules on mixer channels and keeps each player in step with a shared registry,
 * whose slot i names the player that last took channel i. A player goes from UNREALIZED through
 * REALIZED to PREFETCHED, and start takes it to STARTED with a channel from its source. Channels
 * are reused, so a remembered channel number counts only while its slot still names this player. A
 * sound that ends sends no notice: the player learns of it the next time isPlaying runs.
 */
#include "common/microedition/media/DPlayer.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "common/microedition/media/DPlayerArray.h"
#include "common/microedition/media/DPlayerMod.h"
#include "common/microedition/media/DPlayerWav.h"
#include "common/microedition/media/SoundOutput.h"
#include "soundkit/SoundKit.h"
#include "win/lang/DExceptionBase.h"
#include "win/lang/DbyteArray.h"

namespace zan::microedition::media {

namespace {

using zan::lang::CaughtException;
using zan::lang::DbyteArray;
using zan::lang::DbyteArrayPtr;
using zan::lang::DStringPtr;
using zan::lang::throwException;

constexpr std::u16string_view kWavType = u"audio/x-wav";
constexpr std::u16string_view kModType = u"audio/mod";

// Finished and not paused: the mixer leaves the channel and the next play call may take it.
void silence(hssChannel& channel) {
  channel.setFinished(true);
  channel.setPaused(false);
}

// Covers first up to but not including end, under one hold of the driver lock.
void silenceRange(hssSpeaker& speaker, int first, int end) {
  hssDriver* driver = speaker.driver();
  driver->lock();
  for (int i = first; i < end; ++i) {
    if (hssChannel* channel = speaker.channel(i)) silence(*channel);
  }
  driver->unlock();
}

// The rule of both master volumes: v read unsigned and limited to 64.
int masterVolumeFrom(int32_t volume) {
  // A negative volume turns into a huge unsigned number, so -1 gives 64, full volume, and not
  // silence.
  return static_cast<int>(std::min<uint32_t>(static_cast<uint32_t>(volume),
                                             static_cast<uint32_t>(soundkit::kMaxVolume)));
}

// Each channel's own volume again, now under the new master volume.
void reapplyVolumes(int first, int end) {
  for (int i = first; i < end; ++i) {
    if (hssChannel* channel = SoundOutput::channel(i)) channel->setVolume(channel->volume());
  }
}

}  // namespace

// A player over an already loaded source has nothing to read and begins as PREFETCHED. state_
// looks at stream_ and at the source parameter, so it has to be initialised after stream_ and
// before source_ moves the parameter away.
DPlayer::DPlayer(int32_t kind, zan::io::DInputStreamPtr stream, DPlayerSourcePtr source)
    : kind_(kind),
      stream_(std::move(stream)),
      state_(!stream_ && source && source->isLoaded() ? PREFETCHED : UNREALIZED),
      source_(std::move(source)) {}

DPlayer::~DPlayer() {
  // Never opens the output: without a registry there is no channel of this player to care for.
  if (SoundOutput::registry() == nullptr || state_ != STARTED || !registryNamesThis()) return;
  hssChannel* channel = SoundOutput::channel(channel_);
  if (channel != nullptr && !channel->paused() && !channel->finished()) silence(*channel);
  // The registry's reference is already gone (this object is being destroyed), so emptying the
  // slot only forgets the pointer.
  releaseSlot();
  channel_ = kNoChannel;
}

void DPlayer::startSoundOutput() {
  SoundOutput::start();
}

void DPlayer::ensureOutput() {
  if (!SoundOutput::isStarted()) SoundOutput::start();
}

// A null stream or type raises, but an unknown type gives a null player, which callers have to
// check for.
DPlayerPtr DPlayer::createPlayer(zan::io::DInputStreamPtr stream, DStringPtr type) {
  ensureOutput();
  if (!stream) throwException(zan::lang::kIllegalArgumentException);
  if (!type) throwException(zan::lang::kMediaException);
  if (type->view() == kWavType) return new DPlayerWav(std::move(stream));
  if (type->view() == kModType) return new DPlayerMod(std::move(stream));
  return nullptr;
}

void DPlayer::stopAllSounds() {
  hssSpeaker& speaker = SoundOutput::speaker();
  if (!speaker.isOpen()) return;
  const int music = speaker.musicChannelCount();
  const int sounds = speaker.soundChannelCount();
  // Music channels come first and sound channels follow: with 16 and 32, music is 0 to 15 and
  // sound 16 to 47. The players are not told; they stay STARTED until isPlaying finds their
  // channel finished.
  silenceRange(speaker, music, music + sounds);
  silenceRange(speaker, 0, music);
}

void DPlayer::setSoundVolume(int32_t volume) {
  hssSpeaker& speaker = SoundOutput::speaker();
  speaker.setSoundMasterVolume(masterVolumeFrom(volume));
  const int music = speaker.musicChannelCount();
  reapplyVolumes(music, music + speaker.soundChannelCount());
}

int32_t DPlayer::getSoundVolume() {
  return SoundOutput::speaker().soundMasterVolume();
}

void DPlayer::setMusicVolume(int32_t volume) {
  hssSpeaker& speaker = SoundOutput::speaker();
  speaker.setMusicMasterVolume(masterVolumeFrom(volume));
  reapplyVolumes(0, speaker.musicChannelCount());
}

int32_t DPlayer::getMusicVolume() {
  return SoundOutput::speaker().musicMasterVolume();
}

void DPlayer::stopPlayersSharingSource(DPlayerPtr player) {
  if (!player) return;
  DPlayerArrayPtr registry(SoundOutput::registry());
  if (!registry) return;
  for (int32_t i = 0; i < registry->length(); ++i) {
    // Held here: the rewind below empties the slot, which may be the last reference.
    DPlayerPtr other = registry->get(i);
    // The given player matches itself too, so it is stopped and rewound with the others if it has
    // a slot.
    if (!other || other->kind_ != player->kind_ || !(other->source_ == player->source_)) continue;
    other->stop();
    other->setMediaTime(0);
  }
}

void DPlayer::close() {
  if (state_ != CLOSED) state_ = CLOSED;
}

void DPlayer::prefetch() {
  raiseIfClosed();
  if (state_ == UNREALIZED) realize();
  if (state_ == REALIZED) state_ = PREFETCHED;
}

void DPlayer::realize() {
  raiseIfClosed();
  if (state_ != UNREALIZED) return;
  if (!source_) source_ = makeSource();
  if (stream_) loadStream();
  state_ = REALIZED;
}

// The count is kept for later starts, and a channel sounding now takes it at once.
void DPlayer::setLoopCount(int32_t count) {
  if (count != kPlayOnce && count != kLoopForever) {
    throwException(zan::lang::kIllegalArgumentException);
  }
  ensureOutput();
  loopCount_ = count;
  if (!isPlaying()) return;
  if (hssChannel* channel = ownedChannel()) applyLoopFlag(*channel);
}

// Returns the player that sounds, which is a new one when this one is already playing, or null
// when no channel was to be had. Callers should go on with the returned player.
DPlayerPtr DPlayer::start() {
  raiseIfClosed();
  ensureOutput();
  if (isPlaying()) {
    // Still sounding: the same decoded data starts again beside it.
    DPlayerPtr twin = makePlayerOver(source_);
    twin->loopCount_ = loopCount_;
    // The recursion ends here, as a new player is not STARTED and so takes a channel of its own.
    return twin->start();
  }
  if (state_ != PREFETCHED) {
    realize();
    prefetch();
    if (state_ != PREFETCHED) return nullptr;
  }
  // A kept channel that another player took over meanwhile is no longer this player's.
  if (channel_ != kNoChannel && !registryNamesThis()) channel_ = kNoChannel;
  hssChannel* channel = nullptr;
  if (channel_ == kNoChannel) {
    const int index = source_->play(SoundOutput::speaker());
    if (index < 0) return nullptr;
    channel_ = index;
    // The registry's reference keeps the player alive while it sounds, even if the caller drops
    // the result.
    if (DPlayerArray* registry = SoundOutput::registry()) registry->set(index, DPlayerPtr(this));
    channel = SoundOutput::channel(index);
  } else {
    channel = SoundOutput::channel(channel_);
    if (channel != nullptr && !channel->finished()) channel->setPaused(false);
  }
  if (channel != nullptr) applyLoopFlag(*channel);
  state_ = STARTED;
  return DPlayerPtr(this);
}

// Only pauses: channel and slot are kept, so the next start goes on from the same position, while
// rewind gives them up.
void DPlayer::stop() {
  ensureOutput();
  if (state_ != STARTED || !isPlaying() || channel_ == kNoChannel) return;
  hssChannel* channel = SoundOutput::channel(channel_);
  if (channel != nullptr && !channel->finished()) channel->setPaused(true);
  state_ = PREFETCHED;
}

int64_t DPlayer::getMediaTime() {
  ensureOutput();
  if (!isPlaying()) return -1;
  hssChannel* channel = ownedChannel();
  return channel != nullptr ? channel->getPosition() : -1;
}

// Reads the channel's effective volume, whereas setVolume writes its own volume, so the two
// numbers can differ. A paused player still has its channel and gets an answer too.
int32_t DPlayer::getVolume() {
  ensureOutput();
  hssChannel* channel = ownedChannel();
  return channel != nullptr ? channel->effectiveVolume() : -1;
}

// Without an owned channel the value is dropped, not kept for the next start.
void DPlayer::setVolume(int32_t volume) {
  ensureOutput();
  if (hssChannel* channel = ownedChannel()) channel->setVolume(volume);
}

// More than a query: a STARTED player whose channel has finished, was paused from elsewhere or
// went to another player falls back to PREFETCHED here and forgets the channel.
bool DPlayer::isPlaying() {
  ensureOutput();
  if (state_ != STARTED) return false;
  if (DPlayerArray* registry = SoundOutput::registry()) {
    // rawAt raises ArrayIndexOutOfBoundsException for a channel outside the registry.
    if (registry->rawAt(channel_) == this) {
      hssChannel* channel = SoundOutput::channel(channel_);
      if (channel == nullptr || (!channel->paused() && !channel->finished())) return true;
      // Copied first, because dropChannel clears channel_ and the slot must still be emptied after
      // it.
      const int32_t index = channel_;
      dropChannel();
      // Last: the slot may hold the last reference to this player.
      registry->set(index, nullptr);
      return false;
    }
  }
  dropChannel();
  return false;
}

// A playing channel jumps to its start and plays on. A paused one is given up instead, and -1
// means there was nothing to rewind.
int64_t DPlayer::rewind() {
  ensureOutput();
  if (isPlaying()) {
    if (hssChannel* channel = ownedChannel()) channel->setPosition(0);
    return 0;
  }
  if (state_ != PREFETCHED || channel_ == kNoChannel) return -1;
  // The next start plays from the beginning on a fresh channel.
  if (hssChannel* channel = ownedChannel()) {
    silence(*channel);
    const int32_t index = channel_;
    channel_ = kNoChannel;
    // Comes after the last use of a member, since emptying the slot may destroy this player.
    SoundOutput::registry()->set(index, nullptr);
    return 0;
  }
  channel_ = kNoChannel;
  return 0;
}

hssChannel* DPlayer::ownedChannel() const {
  return registryNamesThis() ? SoundOutput::channel(channel_) : nullptr;
}

void DPlayer::raiseIfClosed() const {
  if (state_ == CLOSED) throwException(zan::lang::kIllegalStateException);
}

// The whole file in one piece, handed to the kit, which keeps its own copy; the bytes and the
// stream go either way.
void DPlayer::loadStream() {
  // Taken out of the member first, so the stream is let go even when reading or loading raises.
  zan::io::DInputStreamPtr stream = std::move(stream_);
  stream_ = nullptr;
  bool loaded = false;
  try {
    const int32_t size = stream->available();
    DbyteArrayPtr bytes = new DbyteArray(size);
    const int32_t read = stream->read(bytes, 0, size);
    // A short read is enough: if 5000 bytes were available and 4800 arrived, 4800 are loaded. An
    // empty stream counts as a failed load.
    loaded = read > 0 && bytes->data() != nullptr &&
             source_->load(bytes->data(), static_cast<size_t>(read));
  } catch (DExceptionBase* raw) {
    CaughtException e(raw);
    // Ordinary exceptions end as the media exception below; anything outside kException goes on to
    // the caller unchanged.
    if (!e->isA(zan::lang::kException)) throw e.release();
  }
  if (!loaded) throwException(zan::lang::kMediaException);
}

void DPlayer::applyLoopFlag(hssChannel& channel) const {
  channel.setLoop(loopCount_ != kPlayOnce);
}

void DPlayer::dropChannel() {
  state_ = PREFETCHED;
  channel_ = kNoChannel;
}

void DPlayer::releaseSlot() {
  if (registryNamesThis()) SoundOutput::registry()->set(channel_, nullptr);
}

// The range check comes first because rawAt raises outside the registry. Comparing raw pointers
// takes no new reference, which matters as the destructor calls this too.
bool DPlayer::registryNamesThis() const {
  DPlayerArray* registry = SoundOutput::registry();
  return registry != nullptr && channel_ >= 0 && channel_ < registry->length() &&
         registry->rawAt(channel_) == this;
}

}  // namespace zan::microedition::media
