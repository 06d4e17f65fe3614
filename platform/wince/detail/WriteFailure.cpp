/*
 * Holds a single write failure behind a mutex, so noting and taking may happen on different
 * threads; a newer failure overwrites one not yet taken.
 */
#include "wince/detail/WriteFailure.h"

#include <unistd.h>

#include <cstring>
#include <mutex>
#include <utility>

namespace wince {

namespace {

std::mutex failureLock;
WriteFailure lastFailure;

}  // namespace

void noteWriteFailure(std::string path, int error) {
  std::lock_guard lock(failureLock);
  lastFailure = {std::move(path), error};
}

WriteFailure takeWriteFailure() {
  std::lock_guard lock(failureLock);
  return std::exchange(lastFailure, {});
}

std::string describe(const WriteFailure& failure) {
  if (failure.path.empty()) return {};
  return failure.path + ": " + std::strerror(failure.error);
}

std::string pathOfFolder(int folder) {
  const std::string link = "/proc/self/fd/" + std::to_string(folder);
  std::string target(4096, '\0');
  const ssize_t length = readlink(link.c_str(), target.data(), target.size());
  // readlink cuts a long target without an error, so a completely filled buffer counts as failure
  // instead of giving a shortened path.
  if (length <= 0 || static_cast<size_t>(length) >= target.size()) return {};
  target.resize(static_cast<size_t>(length));
  return target;
}

}  // namespace wince
