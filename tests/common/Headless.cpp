// Test programs run headless unless the environment asks for real drivers: SDL's dummy video
// and audio drivers are the default before any test starts. They also run on a desktop that
// names no language, so a first run offers English first whatever the machine speaks; a test
// of the desktop's language sets its own.
#include <stdlib.h>

#include <initializer_list>

namespace {

struct HeadlessDrivers {
  HeadlessDrivers() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    for (const char* locale : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) unsetenv(locale);
    setenv("LANG", "C", 1);
  }
};

const HeadlessDrivers headlessDrivers;

}  // namespace
