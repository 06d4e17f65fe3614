#include "win/host/HostSound.h"

namespace zan::host {

namespace {

bool started = false;

}  // namespace

void HostSound::start() {
  started = true;
}

bool HostSound::isStarted() {
  return started;
}

void HostSound::pause() {}

void HostSound::resume() {}

void HostSound::close() {
  started = false;
}

}  // namespace zan::host
