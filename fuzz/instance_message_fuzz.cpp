// Sends arbitrary bytes over the single-instance socket to the first copy, as a second copy (or
// anyone else of the user) could. Only a message that starts with "raise\n" may count as a
// request to raise the window; the listener must go on answering the next copy afterwards.
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "support/OwnFolder.h"
#include "support/Survives.h"
#include "wince/WinCE.h"

using fuzzing::check;
using wince::InstanceLock;

namespace {

constexpr size_t kMaxInput = 1 << 12;
constexpr char16_t kName[] = u"SunnyBeads fuzz";
constexpr std::string_view kRaise = "raise\n";
constexpr auto kPatience = std::chrono::seconds(10);

std::mutex lock;
std::condition_variable woken;
int wakeUps = 0;

InstanceLock& firstCopy() {
  static std::unique_ptr<InstanceLock> held = [] {
    const std::filesystem::path runtime = fuzzing::ownFolder() / "runtime";
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    std::unique_ptr<InstanceLock> claimed;
    const auto wakeUp = [] {
      std::lock_guard<std::mutex> guard(lock);
      ++wakeUps;
      woken.notify_all();
    };
    check(InstanceLock::claim(kName, wakeUp, claimed) == InstanceLock::Claim::kClaimed);
    return claimed;
  }();
  return *held;
}

// Connects to the first copy's socket, sends the bytes and hangs up.
void sendMessage(const uint8_t* data, size_t size) {
  const std::string path = InstanceLock::folder() + "/SunnyBeads_fuzz.sock";
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  check(path.size() < sizeof address.sun_path);
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int connection = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  check(connection >= 0);
  check(connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0);
  if (size > 0) (void)!send(connection, data, size, MSG_NOSIGNAL);
  close(connection);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxInput) return 0;
  InstanceLock& first = firstCopy();
  int before = 0;
  {
    std::lock_guard<std::mutex> guard(lock);
    before = wakeUps;
  }
  sendMessage(data, size);
  // The listener takes one copy at a time: once a real request behind the message is seen,
  // the message has been dealt with.
  check(InstanceLock::requestRaise(kName));
  const bool raises =
      std::string_view(reinterpret_cast<const char*>(data), size).starts_with(kRaise);
  const int wanted = before + (raises ? 2 : 1);
  {
    std::unique_lock<std::mutex> guard(lock);
    check(woken.wait_for(guard, kPatience, [&] { return wakeUps >= wanted; }));
    check(wakeUps == wanted);
  }
  int requests = 0;
  while (first.takeRaiseRequest()) ++requests;
  check(requests == (raises ? 2 : 1));
  return 0;
}
