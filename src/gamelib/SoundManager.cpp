/*
 * Keeps two parallel arrays indexed by sound number: soundList_ holds what is known of a sound
 * from init to release, while its slot in players_ is null until load fills it and again once
 * freeMemory drops it. play loads a missing player, starts it and stamps the start time by which
 * evictionCandidate later picks what to drop. Until init has built the arrays, and again after
 * release, play and stop do nothing.
 */
#include "SoundManager.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "SoundResources.h"
#include "common/microedition/media/DPlayer.h"
#include "win/lang/DExceptionBase.h"
#include "win/lang/DString.h"
#include "win/lang/DSystem.h"

namespace gamelib {

namespace {

using zan::lang::CaughtException;
using zan::lang::DString;
using zan::lang::DStringPtr;
using zan::microedition::media::DPlayer;
using zan::microedition::media::DPlayerArray;
using zan::microedition::media::DPlayerPtr;

constexpr std::u16string_view kWavExtension = u".wav";
constexpr std::u16string_view kModExtension = u".mod";
// The output's volume range is 0..64.
constexpr int32_t kMaxVolume = 64;

// Drops a framework exception (the record is freed); anything else goes on.
void dropFrameworkException(DExceptionBase* raw) {
  CaughtException e(raw);
  if (!e->isA(zan::lang::kException)) throw e.release();
}

DStringPtr withExtension(const DStringPtr& name, std::u16string_view extension) {
  std::u16string text(name->view());
  text += extension;
  return new DString(std::move(text));
}

bool endsWith(const DStringPtr& text, std::u16string_view tail) {
  return text->view().ends_with(tail);
}

uint64_t now() {
  return static_cast<uint64_t>(zan::lang::DSystem::currentTimeMillis());
}

}  // namespace

void SoundManager::init(zan::lang::DStringArrayPtr names, zan::lang::DintArrayPtr kinds,
                        zan::lang::DintArrayPtr groups, int32_t groupCount, bool memoryLimited) {
  if (memoryLimited) memoryLimit_ = kMemoryLimit;
  memoryLimited_ = memoryLimited ? 1 : 0;
  // Checked before anything is stopped, so a mismatch leaves the current list and players in
  // place.
  if (names->length() != kinds->length()) {
    zan::lang::throwException(zan::lang::kIllegalArgumentException);
  }
  // Must run before the arrays are dropped, because stop returns at once when either is null.
  stop(kStopEverything, false);
  players_ = nullptr;
  soundList_ = nullptr;
  const int32_t count = names->length();
  players_ = new DPlayerArray(count);
  soundList_ = new PlayerInfoArray(count);
  for (int32_t i = 0; i < count; ++i) {
    PlayerInfoPtr entry = new PlayerInfo;
    entry->kind = kinds->elementAt(i);
    entry->group = groups->elementAt(i);
    entry->name = findSoundFile(names->get(i));
    // An absent size of -1 counts as 0, so it cannot lower the sums in load and loadedBytes.
    if (entry->name) entry->size = std::max(SoundResources::getResourceSize(entry->name), 0);
    soundList_->set(i, entry);
  }
  groupVolumes_ = new zan::lang::DintArray(groupCount);
  if (!memoryLimited) {
    // A sound that fails to load leaves its slot null and the loop goes on; play tries it again.
    for (int32_t i = 0; i < count; ++i) load(i);
  }
  enabled = 1;
}

DPlayerPtr SoundManager::play(int32_t index, bool loop, int32_t pan) {
  if (enabled == 0 || !validIndex(index)) return nullptr;
  PlayerInfo* entry = soundList_->rawAt(index);
  // While ignoreGroupVolumes_ is nonzero the test ends there, and the group is not used as an
  // index.
  if (ignoreGroupVolumes_ == 0 && groupVolumes_->elementAt(entry->group) < 1) return nullptr;
  if (!isLoaded(index)) {
    bool loaded = false;
    try {
      loaded = load(index);
    } catch (DExceptionBase* raw) {
      dropFrameworkException(raw);
    }
    if (!loaded) return nullptr;
  }
  try {
    DPlayerPtr started = players_->get(index)->start();
    if (!started) return nullptr;
    // Loop count and pan go to the player that start returned, which need not be the one in the
    // slot.
    started->setLoopCount(loop ? DPlayer::kLoopForever : DPlayer::kPlayOnce);
    started->setPan(pan);
    // Stamped only after a successful start, so a failed one does not make the sound look recently
    // used.
    entry->startTime = now();
    return started;
  } catch (DExceptionBase* raw) {
    dropFrameworkException(raw);
  }
  return nullptr;
}

void SoundManager::stopSound(int32_t index) {
  if (!validIndex(index) || !isLoaded(index)) return;
  players_->get(index)->stop();
}

void SoundManager::stop(int32_t value, bool byGroup) {
  if (!soundList_ || !players_) return;
  try {
    stopMatching(value, byGroup);
  } catch (DExceptionBase* raw) {
    dropFrameworkException(raw);
  }
}

bool SoundManager::isPlaying(int32_t index) {
  if (!validIndex(index) || !isLoaded(index)) return false;
  return players_->get(index)->isPlaying();
}

void SoundManager::setSoundVolume(int32_t volume) {
  // Limited before narrowing to a byte: 300 becomes 64, where the cast alone would give 44.
  soundVolume_ = static_cast<uint8_t>(std::clamp(volume, 0, kMaxVolume));
  DPlayer::setSoundVolume(soundVolume_);
}

int32_t SoundManager::getSoundVolume() {
  return DPlayer::getSoundVolume();
}

void SoundManager::setMusicVolume(int32_t volume) {
  musicVolume_ = static_cast<uint8_t>(std::clamp(volume, 0, kMaxVolume));
  DPlayer::setMusicVolume(musicVolume_);
}

int32_t SoundManager::getMusicVolume() {
  return DPlayer::getMusicVolume();
}

void SoundManager::release() {
  if (!soundList_ || !players_) return;
  stop(kStopEverything, false);
  for (int32_t i = 0; i < players_->length(); ++i) {
    // Slots of sounds that are not loaded are null and are passed over.
    if (DPlayerPtr player = players_->get(i)) player->close();
  }
  players_ = nullptr;
  soundList_ = nullptr;
}

bool SoundManager::load(int32_t index) {
  PlayerInfo* entry = soundList_->rawAt(index);
  if (memoryLimited_ != 0) {
    // 64-bit sums: a size from the lookup can be anything up to 2^31 - 1.
    int64_t used = loadedBytes();
    // With 500000 bytes loaded and a file of 20000, freeMemory is asked for 500000 - 512000 +
    // 20000 = 8000, just enough for the new file to fit.
    if (used + entry->size > memoryLimit_) {
      used -= freeMemory(
          static_cast<int32_t>(std::min<int64_t>(used - memoryLimit_ + entry->size, INT32_MAX)));
    }
    // freeMemory may find too few idle sounds, so the room is tested again; on false the slot
    // stays null, and what was dropped stays dropped.
    if (memoryLimit_ - used < entry->size) return false;
  }
  // An entry without a file has a null name, which passes through both calls as null and makes the
  // answer false.
  players_->set(index, keepIfPrefetched(createPlayer(entry->name)));
  return isLoaded(index);
}

int32_t SoundManager::freeMemory(int32_t bytes) {
  int32_t freed = 0;
  while (true) {
    const int32_t victim = evictionCandidate();
    // Nothing idle is left, so the answer may be less than was asked for. Each pass empties one
    // slot, which brings the loop to an end.
    if (victim < 0) return freed;
    // The decoded data goes with the last player using it.
    players_->set(victim, nullptr);
    const int32_t size = soundList_->rawAt(victim)->size;
    freed += size;
    // Asked for 8000 with victims of 5000 and then 6000, the first leaves 3000 to find, the second
    // covers it, and the answer is 11000.
    if (size >= bytes) return freed;
    bytes -= size;
  }
}

int32_t SoundManager::loadedBytes() const {
  int32_t total = 0;
  if (!players_) return 0;
  for (int32_t i = 0; i < players_->length(); ++i) {
    // Counts the file sizes noted by init, not the memory the decoded data takes.
    if (isLoaded(i)) total += soundList_->rawAt(i)->size;
  }
  return total;
}

DStringPtr SoundManager::findSoundFile(DStringPtr name) {
  if (!name) return nullptr;
  for (std::u16string_view extension : {kWavExtension, kModExtension}) {
    DStringPtr candidate = withExtension(name, extension);
    try {
      if (SoundResources::getResourceSize(candidate) != -1) return candidate;
    } catch (DExceptionBase* raw) {
      // A failed query for one extension counts as absent, so the next is still tried.
      dropFrameworkException(raw);
    }
  }
  return nullptr;
}

DPlayerPtr SoundManager::createPlayer(DStringPtr file) {
  if (!file) return nullptr;
  DPlayerPtr player;
  try {
    zan::io::DInputStreamPtr stream = SoundResources::openResource(file);
    // The ending selects the content type; the comparison is case-sensitive and matches the
    // lower-case endings that findSoundFile appends.
    if (endsWith(file, kWavExtension)) {
      player = DPlayer::createPlayer(std::move(stream), DString::fromAscii("audio/x-wav"));
    } else if (endsWith(file, kModExtension)) {
      player = DPlayer::createPlayer(std::move(stream), DString::fromAscii("audio/mod"));
    }
    // If this raises, the player already exists and is still returned, and keepIfPrefetched closes
    // it.
    if (player) player->prefetch();
  } catch (DExceptionBase* raw) {
    dropFrameworkException(raw);
  }
  return player;
}

bool SoundManager::isLoaded(int32_t index) const {
  // The index is not checked here; callers use validIndex first or stay within the array's length.
  return players_ && players_->rawAt(index) != nullptr;
}

bool SoundManager::validIndex(int32_t index) const {
  return soundList_ && players_ && index >= 0 && index < soundList_->length() &&
         index < players_->length();
}

DPlayerPtr SoundManager::keepIfPrefetched(DPlayerPtr player) {
  if (!player || player->getState() == DPlayer::PREFETCHED) return player;
  player->close();
  return nullptr;
}

int32_t SoundManager::evictionCandidate() {
  int32_t best = -1;
  for (int32_t i = 0; i < players_->length(); ++i) {
    if (!isLoaded(i) || isPlaying(i)) continue;
    if (best < 0) {
      best = i;
      continue;
    }
    const PlayerInfo* candidate = soundList_->rawAt(i);
    const PlayerInfo* chosen = soundList_->rawAt(best);
    // For start times 900, 400, 400 and sizes 10, 20, 30 the choice moves from 0 to 1 to 2. Strict
    // comparisons keep the lower index on a full tie.
    if (candidate->startTime < chosen->startTime ||
        (candidate->startTime == chosen->startTime && candidate->size > chosen->size)) {
      best = i;
    }
  }
  return best;
}

void SoundManager::stopMatching(int32_t value, bool byGroup) {
  for (int32_t i = 0; i < players_->length(); ++i) {
    if (!isLoaded(i)) continue;
    const PlayerInfo* entry = soundList_->rawAt(i);
    const int32_t field = byGroup ? entry->group : entry->kind;
    // As -1 matches everything, a kind or group numbered -1 cannot be stopped by itself.
    if (value == kStopEverything || field == value) {
      // Stopping by source also reaches players that start made over the same data, which players_
      // does not hold.
      DPlayer::stopPlayersSharingSource(players_->get(i));
    }
  }
  if (value == kStopEverything) DPlayer::stopAllSounds();
}

}  // namespace gamelib
