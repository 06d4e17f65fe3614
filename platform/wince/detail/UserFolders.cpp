/*
 * Builds the program's data, config and cache folders as path strings; it neither creates them nor
 * checks that they exist. Each one takes its own variable first, then the home folder plus a fixed
 * tail.
 */
#include "wince/detail/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace wince {

namespace {

constexpr const char* kProgramName = "sunnybeads";

std::string absoluteVariable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || value[0] != '/') return {};
  return value;
}

// HOME wins over the password database, which is asked only when HOME is unset or not absolute.
std::string homeFolder() {
  std::string home = absoluteVariable("HOME");
  if (!home.empty()) return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
      found->pw_dir == nullptr || found->pw_dir[0] != '/') {
    return {};
  }
  // pw_dir points into the local buffer; the returned string copies it before the buffer goes.
  return found->pw_dir;
}

std::string userFolder(const char* variable, const char* fallbackBelowHome) {
  std::string base = absoluteVariable(variable);
  if (base.empty()) {
    const std::string home = homeFolder();
    // Without this test the fallback would become a folder at the root, such as
    // "/.config/sunnybeads".
    if (home.empty()) return {};
    base = home + fallbackBelowHome;
  }
  return base + "/" + kProgramName;
}

}  // namespace

std::string dataFolder() {
  return userFolder("XDG_DATA_HOME", "/.local/share");
}

std::string configFolder() {
  return userFolder("XDG_CONFIG_HOME", "/.config");
}

std::string cacheFolder() {
  return userFolder("XDG_CACHE_HOME", "/.cache");
}

}  // namespace wince
