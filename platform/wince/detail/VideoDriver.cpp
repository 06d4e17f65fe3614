/*
 * Tells from the name of an SDL video driver whether a window can be seen and whether input
 * arrives. A name outside the table counts as a driver with a screen and input.
 */
#include <SDL.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "wince/WindowHandle.h"

namespace wince {

namespace {

struct HeadlessDriver {
  std::string_view name;
  bool readsInput;
};

// The one list of SDL's video drivers without a screen.
constexpr std::array<HeadlessDriver, 3> kHeadlessDrivers{{
    {"dummy", false},
    {"offscreen", false},
    {"evdev", true},
}};

const HeadlessDriver* headlessDriver(std::string_view videoDriver) {
  const auto found = std::find_if(
      kHeadlessDrivers.begin(), kHeadlessDrivers.end(),
      [videoDriver](const HeadlessDriver& driver) { return driver.name == videoDriver; });
  // The pointer refers to the constant table, so it stays valid for the whole run.
  return found != kHeadlessDrivers.end() ? &*found : nullptr;
}

}  // namespace

bool showsNothing(std::string_view videoDriver) {
  return headlessDriver(videoDriver) != nullptr;
}

bool deliversEvents(std::string_view videoDriver) {
  const HeadlessDriver* driver = headlessDriver(videoDriver);
  return driver == nullptr || driver->readsInput;
}

bool currentVideoDriverShowsNothing() {
  const char* driver = SDL_GetCurrentVideoDriver();
  // SDL answers null while video is not initialised: then nothing is shown and, below, no events
  // are delivered.
  return driver == nullptr || showsNothing(driver);
}

bool currentVideoDriverDeliversEvents() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && deliversEvents(driver);
}

}  // namespace wince
