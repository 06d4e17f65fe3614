// A media player over one sound: a WAV sample (DPlayerWav) or a MOD module (DPlayerMod), played
// on the channels of the sound kit. A player goes UNREALIZED -> REALIZED (decoded into its
// source) -> PREFETCHED -> STARTED (on a kit channel) and back to PREFETCHED when it stops or
// its channel ends; CLOSED is final. Several players may share one decoded source: starting a
// player that still plays starts a new player over the same source on another channel.
//
// The static operations own the process-wide output (see SoundOutput): opening it, the master
// volumes, stopping everything, and the registry of which player holds which channel. A player
// keeps the index of the channel it last started on; it touches that channel only while the
// registry still names it there, so a channel handed to another player meanwhile is left alone.
#pragma once

#include <cstdint>

#include "common/microedition/media/DPlayer.ptr"
#include "common/microedition/media/DPlayerSource.h"
#include "win/io/DInputStream.h"
#include "win/lang/DObject.h"
#include "win/lang/DString.h"

class hssChannel;

namespace zan::microedition::media {

class DPlayer : public zan::lang::DObject {
 public:
  enum Kind : int32_t { kSampleKind = 0, kModuleKind = 1 };
  enum State : int32_t {
    CLOSED = 0,
    UNREALIZED = 100,
    REALIZED = 200,
    PREFETCHED = 300,
    STARTED = 400,
  };
  static constexpr int32_t kPlayOnce = 1;
  static constexpr int32_t kLoopForever = -1;
  static constexpr int32_t kNoChannel = -1;

  ~DPlayer() override;
  const char* getClassName() const override { return "DPlayer"; }

  // The output, opened from the "sound.*" properties; see SoundOutput::start.
  static void startSoundOutput();
  // "audio/x-wav" gives a DPlayerWav, "audio/mod" a DPlayerMod, another type null. A null stream
  // raises IllegalArgumentException, a null type MediaException.
  static DPlayerPtr createPlayer(zan::io::DInputStreamPtr stream, zan::lang::DStringPtr type);
  // Silences every kit channel (sounds, then music) under the mixer lock. The registry stays as
  // it is; the players notice through isPlaying.
  static void stopAllSounds();
  // Master volumes: v taken unsigned and limited to 64, so a negative v gives 64.
  static void setSoundVolume(int32_t volume);
  static int32_t getSoundVolume();
  static void setMusicVolume(int32_t volume);
  static int32_t getMusicVolume();
  // Stops and rewinds every registered player of the same kind over the same source.
  static void stopPlayersSharingSource(DPlayerPtr player);

  // Closing leaves a playing channel sounding; realize, prefetch and start raise
  // IllegalStateException afterwards.
  virtual void close();
  virtual void deallocate() {}
  virtual zan::lang::DStringPtr getContentType() = 0;
  virtual int32_t getState() { return state_; }
  virtual void prefetch();
  // Decodes the stream into the source; undecodable data raises MediaException.
  virtual void realize();
  // 1 (once) or -1 (for ever); anything else raises IllegalArgumentException.
  virtual void setLoopCount(int32_t count);
  // This player started, a new player over the same source when this one still plays, or null
  // when it cannot start (no free channel, nothing decoded, no output).
  virtual DPlayerPtr start();
  // Pauses the channel; a later start resumes it there.
  virtual void stop();
  virtual int64_t getDuration() { return -1; }
  // The channel's position in milliseconds while playing, else -1.
  virtual int64_t getMediaTime();
  // Only a rewind to 0 is accepted (see the kinds); answers 0, or -1 when refused or when the
  // player neither plays nor keeps a channel.
  virtual int64_t setMediaTime(int64_t time) = 0;
  // The channel's effective volume (own x master / 64) while the player holds one, else -1.
  virtual int32_t getVolume();
  // The channel's own volume, 0..64, while the player holds one.
  virtual void setVolume(int32_t volume);
  virtual int32_t getPan() = 0;
  virtual void setPan(int32_t pan) = 0;
  virtual bool isPlaying();

  int32_t kind() const { return kind_; }
  // The channel last started on, or -1.
  int32_t channel() const { return channel_; }
  int32_t loopCount() const { return loopCount_; }
  DPlayerSourcePtr source() const { return source_; }

 protected:
  // A player over an encoded stream (UNREALIZED), or over a source shared with another player:
  // PREFETCHED when the source holds data, else UNREALIZED.
  DPlayer(int32_t kind, zan::io::DInputStreamPtr stream, DPlayerSourcePtr source);

  // Every operation that touches a channel opens the output first while it is not started.
  static void ensureOutput();

  // The kind's empty source and a new player of the same kind over `source`.
  virtual DPlayerSourcePtr makeSource() = 0;
  virtual DPlayerPtr makePlayerOver(DPlayerSourcePtr source) = 0;

  // setMediaTime once the kind accepted the time: rewinds a playing channel, releases a kept
  // one.
  int64_t rewind();
  // The kit channel while the registry names this player on it, else null.
  hssChannel* ownedChannel() const;

 private:
  void raiseIfClosed() const;
  void loadStream();
  void applyLoopFlag(hssChannel& channel) const;
  // Back to PREFETCHED without a channel.
  void dropChannel();
  // The registry slot of the channel, emptied when it still names this player.
  void releaseSlot();
  bool registryNamesThis() const;

  int32_t kind_;
  zan::io::DInputStreamPtr stream_;
  int32_t state_;
  int32_t channel_ = kNoChannel;
  int32_t loopCount_ = kPlayOnce;
  DPlayerSourcePtr source_;
};

}  // namespace zan::microedition::media
