/*
 * Answers what the program is called and which platform it runs on. The path comes from the test
 * override if one is set, otherwise from /proc/self/exe, and the device forms are derived from it
 * by turning each "/" into "\". modulePathLock guards the override alone.
 */
#include "wince/detail/System.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string_view>

#include "wince/detail/Errors.h"
#include "wince/detail/Utf8.h"

namespace {

constexpr std::u16string_view kPocketPC = u"PocketPC";
constexpr std::u16string_view kSmartPhone = u"SmartPhone";
constexpr const char* kPlatformVariable = "SUNNYBEADS_PLATFORM";

std::mutex modulePathLock;
std::optional<std::string> modulePathForTests;

std::string readOwnExecutable() {
  std::string path(256, '\0');
  for (;;) {
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length < 0) return {};
    // readlink adds no terminator and cuts a long path silently, so a result that fills the buffer
    // may be incomplete. It is read again with twice the room: 256, then 512 and so on.
    if (static_cast<size_t>(length) < path.size()) {
      path.resize(static_cast<size_t>(length));
      return path;
    }
    path.resize(path.size() * 2);
  }
}

std::u16string_view platformType() {
  const char* chosen = std::getenv(kPlatformVariable);
  return chosen != nullptr && std::strcmp(chosen, "SmartPhone") == 0 ? kSmartPhone : kPocketPC;
}

}  // namespace

DWORD GetModuleFileNameW(HMODULE, LPWSTR buffer, DWORD size) {
  const std::u16string name = wince::moduleFileName();
  if (name.empty()) {
    SetLastError(ERROR_GEN_FAILURE);
    return 0;
  }
  if (buffer == nullptr || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // The terminator needs a unit too: a name of 10 units fits in 11, while a size of 10 gets 9
  // units and a 0.
  if (name.size() >= size) {
    std::copy_n(name.begin(), size - 1, buffer);
    buffer[size - 1] = 0;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  std::copy(name.begin(), name.end(), buffer);
  buffer[name.size()] = 0;
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(name.size());
}

BOOL SystemParametersInfoW(UINT action, UINT param, void* buffer, UINT) {
  if (action != SPI_GETPLATFORMTYPE || buffer == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::u16string_view type = platformType();
  // param counts bytes: "PocketPC" needs 9 units with its 0, so 18 bytes pass, while 17 / 2 = 8 is
  // refused.
  if (param / sizeof(WCHAR) < type.size() + 1) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  auto* out = static_cast<WCHAR*>(buffer);
  std::copy(type.begin(), type.end(), out);
  out[type.size()] = 0;
  return TRUE;
}

namespace wince {

std::u16string moduleFileName() {
  std::u16string name = fromUtf8(modulePath());
  std::replace(name.begin(), name.end(), u'/', u'\\');
  return name;
}

std::string modulePath() {
  {
    std::lock_guard lock(modulePathLock);
    // The copy is made under the lock, which is released before the link is read.
    if (modulePathForTests) return *modulePathForTests;
  }
  return readOwnExecutable();
}

std::string programFolder() {
  const std::string path = modulePath();
  const size_t slash = path.rfind('/');
  // A program directly below the root, such as "/game", gives an empty folder, as does a path
  // without a slash.
  return slash == std::string::npos ? std::string{} : path.substr(0, slash);
}

ProgramFolderNames programFolderNames() {
  ProgramFolderNames names{moduleFileName(), fromUtf8(modulePath())};
  // Replacing separators keeps the length, so one index fits both names. For "/tmp/a\b" the cut is
  // at 6, which gives "\tmp\a" and "/tmp/a".
  const size_t cut = names.device.rfind(u'\\');
  if (cut != std::u16string::npos) {
    names.device.resize(cut);
    names.posix.resize(cut);
  }
  return names;
}

namespace testing {

void setModulePath(std::optional<std::string> path) {
  std::lock_guard lock(modulePathLock);
  modulePathForTests = std::move(path);
}

std::optional<std::string> modulePath() {
  std::lock_guard lock(modulePathLock);
  return modulePathForTests;
}

}  // namespace testing

}  // namespace wince
