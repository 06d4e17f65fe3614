/*
 * Passes the host's sound calls straight on to SoundOutput, so that the host's code depends on
 * this small class and holds no sound state.
 */
#include "win/host/HostSound.h"

#include "common/microedition/media/SoundOutput.h"

namespace zan::host {

using zan::microedition::media::SoundOutput;

void HostSound::start() {
  SoundOutput::start();
}

bool HostSound::isStarted() {
  return SoundOutput::isStarted();
}

void HostSound::pause() {
  SoundOutput::pause();
}

void HostSound::resume() {
  SoundOutput::resume();
}

void HostSound::close() {
  SoundOutput::close();
}

}  // namespace zan::host
