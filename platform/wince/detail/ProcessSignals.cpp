#include "wince/detail/ProcessSignals.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

namespace wince::detail {

namespace {

// Only async-signal-safe calls here: the signal goes on as the one SDL answers.
void endAsTerminated(int) {
  const int saved = errno;
  kill(getpid(), SIGTERM);
  errno = saved;
}

}  // namespace

void takeProcessSignals() {
  static std::once_flag taken;
  std::call_once(taken, [] {
    signal(SIGPIPE, SIG_IGN);
    struct sigaction current {};
    if (sigaction(SIGHUP, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) return;
    struct sigaction hangUp {};
    hangUp.sa_handler = endAsTerminated;
    sigemptyset(&hangUp.sa_mask);
    hangUp.sa_flags = SA_RESTART;
    sigaction(SIGHUP, &hangUp, nullptr);
  });
}

}  // namespace wince::detail
