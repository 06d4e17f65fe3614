#include "wince/detail/Temporaries.h"

#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>

namespace wince {

namespace {

// Far longer than any write of a record or a file takes, even one stopped for a while.
constexpr time_t kLeftBehindSeconds = 60 * 60;

std::string makeHostTag() {
  char name[HOST_NAME_MAX + 1] = {};
  if (gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return "host";
  std::string tag = name;
  for (char& c : tag) {
    const bool kept =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
    if (!kept) c = '_';
  }
  return tag;
}

// The host's tag, made once: the host name does not change while the program runs.
const std::string& hostTag() {
  static const std::string tag = makeHostTag();
  return tag;
}

bool isRunning(pid_t pid) {
  if (pid == getpid()) return true;
  return kill(pid, 0) == 0 || errno != ESRCH;
}

bool isOld(const struct stat& status) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return status.st_mtim.tv_sec < now.tv_sec - kLeftBehindSeconds;
}

}  // namespace

std::string copyTag() {
  return hostTag() + "." + std::to_string(getpid());
}

std::string newTemporaryTag() {
  static std::atomic<unsigned> counter{0};
  return copyTag() + "." + std::to_string(counter++);
}

bool isLeftBehind(std::string_view tagged, const struct stat& status) {
  if (isOld(status)) return true;
  const std::string& host = hostTag();
  if (!tagged.starts_with(host) || tagged.substr(host.size(), 1) != ".") return false;
  const std::string_view rest = tagged.substr(host.size() + 1);
  const std::string_view digits = rest.substr(0, rest.find('.'));
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
  if (error != std::errc() || end != digits.data() + digits.size() || pid <= 0) return false;
  return !isRunning(pid);
}

}  // namespace wince
