// Test programs run headless unless the environment asks for real drivers: SDL's dummy video
// and audio drivers are the default before any test starts.
#include <stdlib.h>

namespace {

struct HeadlessDrivers {
  HeadlessDrivers() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
};

const HeadlessDrivers headlessDrivers;

}  // namespace
