// The game's numbered sounds as media players. The game hands over the list of sound names with
// a kind and a group each; the manager finds each sound's file (".wav" before ".mod") and its
// size, and makes its player only when the sound is first played. With the memory limit, the
// total size of loaded sound files stays under 512000 bytes: the idle sound that was started
// longest ago is dropped to make room. Window thread only.
#pragma once

#include <cstdint>

#include "PlayerInfoArray.h"
#include "SoundManager.ptr"
#include "common/microedition/media/DPlayerArray.h"
#include "win/lang/DObject.h"
#include "win/lang/DStringArray.h"
#include "win/lang/DintArray.h"

namespace gamelib {

class SoundManager : public zan::lang::DObject {
 public:
  static constexpr int32_t kMemoryLimit = 512000;
  static constexpr int32_t kStopEverything = -1;

  SoundManager() = default;
  const char* getClassName() const override { return "SoundManager"; }

  // Starts over with one entry per name (stopping everything first). Names and kinds of
  // different lengths raise IllegalArgumentException. Without the memory limit every sound is
  // loaded at once.
  void init(zan::lang::DStringArrayPtr names, zan::lang::DintArrayPtr kinds,
            zan::lang::DintArrayPtr groups, int32_t groupCount, bool memoryLimited);

  // The player started (the sound's own, or a new one over the same data while it still
  // plays), or null: sound off, no such sound, not loadable within the limit, no free channel.
  // `pan` -128..127 is heard on samples only.
  zan::microedition::media::DPlayerPtr play(int32_t index, bool loop, int32_t pan);
  zan::microedition::media::DPlayerPtr playOnce(int32_t index, int32_t pan) {
    return play(index, false, pan);
  }

  // Stops the sound's own player only; players started over it while it played go on.
  void stopSound(int32_t index);
  // value -1: every kit channel. Otherwise every loaded sound whose group (byGroup) or kind
  // equals value, with every player over its data.
  void stop(int32_t value, bool byGroup);
  bool isPlaying(int32_t index);

  // 0..64, limited; the output's master volumes.
  void setSoundVolume(int32_t volume);
  int32_t getSoundVolume();
  void setMusicVolume(int32_t volume);
  int32_t getMusicVolume();

  // Stops and closes every player and drops the lists.
  void release();

  // The steps of loading, open for inspection.
  bool load(int32_t index);
  // Drops idle sounds, oldest started first, until `bytes` are freed; answers the bytes freed.
  int32_t freeMemory(int32_t bytes);
  int32_t loadedBytes() const;
  // name + ".wav" or name + ".mod", whichever the lookup has first; else null.
  static zan::lang::DStringPtr findSoundFile(zan::lang::DStringPtr name);
  // The file's player, prefetched; null (or not prefetched) when it cannot be made.
  static zan::microedition::media::DPlayerPtr createPlayer(zan::lang::DStringPtr file);

  int32_t soundCount() const { return soundList_ ? soundList_->length() : 0; }
  bool isLoaded(int32_t index) const;
  PlayerInfoPtr info(int32_t index) const { return soundList_->get(index); }
  // The sound's own player, null while it is not loaded.
  zan::microedition::media::DPlayerPtr player(int32_t index) const { return players_->get(index); }

  // While 0, play does nothing; the game sets it as the player turns sound off and on.
  uint8_t enabled = 0;

 private:
  bool validIndex(int32_t index) const;
  // The player when it reached PREFETCHED; otherwise it is closed and null is answered, so a
  // sound that failed to load takes no memory and is tried again on the next play.
  static zan::microedition::media::DPlayerPtr keepIfPrefetched(
      zan::microedition::media::DPlayerPtr player);
  // The loaded idle sound that was started longest ago (larger first, then lower index), or -1.
  int32_t evictionCandidate();
  void stopMatching(int32_t value, bool byGroup);

  uint8_t soundVolume_ = 0;
  uint8_t musicVolume_ = 0;
  uint8_t memoryLimited_ = 0;
  int32_t memoryLimit_ = 0;
  // Always 1: group volumes never silence a sound.
  uint8_t ignoreGroupVolumes_ = 1;
  PlayerInfoArrayPtr soundList_;
  zan::microedition::media::DPlayerArrayPtr players_;
  zan::lang::DintArrayPtr groupVolumes_;
};

}  // namespace gamelib
