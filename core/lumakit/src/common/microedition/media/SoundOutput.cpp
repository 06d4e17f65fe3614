#include "common/microedition/media/SoundOutput.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "soundkit/SoundKit.h"
#include "win/lang/DExceptionBase.h"
#include "win/lang/DString.h"
#include "win/lang/DSystem.h"

namespace zan::microedition::media {

namespace {

using zan::lang::DString;
using zan::lang::DSystem;

// The fallback rates are read from "sound.frequency.1" .. "sound.frequency.3".
constexpr int kFallbackRates = 3;

int openWithDevice(hssSpeaker& speaker, int rate, int bits, bool stereo, int musicChannels,
                   int soundChannels) {
  return speaker.open(rate, bits, stereo, musicChannels, soundChannels);
}

struct OutputParameters {
  bool stereo = true;
  int rate = 0;
  int bits = 0;
  int musicChannels = 0;
  int soundChannels = 0;
};

int32_t intProperty(const char* key) {
  return DSystem::getIntProperty(DString::fromAscii(key));
}

struct OutputState {
  std::unique_ptr<hssSpeaker> speaker;
  DPlayerArrayPtr registry;
  bool started = false;
  int musicChannels = 0;
  int soundChannels = 0;
  SoundOutput::Opener opener = openWithDevice;

  void shutDown() {
    // The players released with the registry find no registry and leave the channels alone;
    // closing the speaker stops them all.
    DPlayerArrayPtr dropped = std::move(registry);
    registry = nullptr;
    started = false;
    dropped = nullptr;
    if (speaker) speaker->close();
    speaker.reset();
    musicChannels = 0;
    soundChannels = 0;
  }
};

void shutDownAtExit();

// Never destroyed, so players released by other statics at exit still find it; the output
// itself is shut down by an exit handler registered at first use, which runs before the static
// releasers of everything made earlier (and so before any static sample or module is freed).
OutputState& state() {
  static OutputState* instance = [] {
    auto* made = new OutputState;
    std::atexit(shutDownAtExit);
    return made;
  }();
  return *instance;
}

void shutDownAtExit() {
  state().shutDown();
}

bool tryOpen(const OutputParameters& p) {
  OutputState& s = state();
  return s.opener(SoundOutput::speaker(), p.rate, p.bits, p.stereo, p.musicChannels,
                  p.soundChannels) == 0;
}

// The fallback rates in one layout; a framework exception ends the series.
bool tryFallbackRates(OutputParameters p) {
  try {
    for (int i = 1; i <= kFallbackRates; ++i) {
      p.rate = intProperty(("sound.frequency." + std::to_string(i)).c_str());
      if (tryOpen(p)) return true;
    }
  } catch (DExceptionBase* raw) {
    zan::lang::CaughtException e(raw);
    if (!e->isA(zan::lang::kException)) throw e.release();
  }
  return false;
}

bool openSpeaker(OutputParameters p) {
  if (tryOpen(p)) return true;
  p.stereo = true;
  if (tryFallbackRates(p)) return true;
  p.stereo = false;
  return tryFallbackRates(p);
}

}  // namespace

void SoundOutput::start() {
  OutputState& s = state();
  if (s.started) return;
  OutputParameters p;
  p.stereo = intProperty("sound.stereo") != 0;
  p.rate = intProperty("sound.frequency");
  p.bits = intProperty("sound.bps");
  p.soundChannels = intProperty("sound.sfx_channels");
  p.musicChannels = intProperty("sound.music_channels");
  if (!openSpeaker(p)) return;
  // The kit keeps the master volumes across open, so the game's values stay as they were.
  // The registry follows the channels the speaker really has.
  const int musicChannels = s.speaker->musicChannelCount();
  const int soundChannels = s.speaker->soundChannelCount();
  try {
    s.registry = new DPlayerArray(musicChannels + soundChannels);
  } catch (DExceptionBase* raw) {
    zan::lang::CaughtException e(raw);
    if (!e->isA(zan::lang::kException)) throw e.release();
    s.speaker->close();
    s.speaker.reset();
    return;
  }
  s.musicChannels = musicChannels;
  s.soundChannels = soundChannels;
  s.started = true;
}

bool SoundOutput::isStarted() {
  return state().started;
}

hssSpeaker& SoundOutput::speaker() {
  OutputState& s = state();
  if (!s.speaker) s.speaker = std::make_unique<hssSpeaker>();
  return *s.speaker;
}

DPlayerArray* SoundOutput::registry() {
  return state().registry.rawGet();
}

int SoundOutput::musicChannelCount() {
  return state().musicChannels;
}

int SoundOutput::soundChannelCount() {
  return state().soundChannels;
}

hssChannel* SoundOutput::channel(int index) {
  OutputState& s = state();
  return s.speaker ? s.speaker->channel(index) : nullptr;
}

void SoundOutput::pause() {
  OutputState& s = state();
  if (s.speaker && s.speaker->isOpen()) s.speaker->driver()->pause();
}

void SoundOutput::resume() {
  OutputState& s = state();
  if (s.speaker && s.speaker->isOpen()) s.speaker->driver()->resume();
}

void SoundOutput::close() {
  state().shutDown();
}

void SoundOutput::setOpener(Opener opener) {
  state().opener = opener != nullptr ? opener : openWithDevice;
}

}  // namespace zan::microedition::media
