// One running copy per window class and title. The first copy holds an exclusive lock (flock)
// on a file in a per-user folder, writes its process id into it, and listens on a local socket
// beside it; a second copy finds the lock taken and asks the first copy, through the socket, to
// raise its window. The first copy answers every request; a second copy waits a few seconds at
// most for that answer (a stopped first copy never gives it).
//
// The folder is the first of $XDG_RUNTIME_DIR/sunnybeads, sunnybeads-<uid> in the temporary
// folder and the user's cache folder (see UserFolders.h) that is a folder owned by this user and
// closed to others; each is made with mode 0700 when missing. Files are made with mode 0600 and
// opened without following symbolic links. A socket path longer than a socket address holds is
// reached through the open folder (/proc/self/fd).
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace wince {

class InstanceLock {
 public:
  enum class Claim { kClaimed, kHeldElsewhere, kUnavailable };

  // Tries to become the first copy for the name (any text; it is turned into a file name).
  // kClaimed sets the lock; kUnavailable means no safe folder or lock file could be had (said
  // once a process on standard error: the guard is off).
  // wakeUp runs on the listening thread after each raise request (to wake the window thread).
  static Claim claim(const std::u16string& name, std::function<void()> wakeUp,
                     std::unique_ptr<InstanceLock>& lock);
  // Asks the first copy holding the name to raise its window. False, said on standard error
  // with the copy's process id and socket, when it cannot be reached or does not answer within
  // kAnswerLimitSeconds.
  static bool requestRaise(const std::u16string& name);
  static constexpr int kAnswerLimitSeconds = 3;
  // The per-user folder, or empty when it cannot be made safely.
  static std::string folder();

  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // True once for every request that came in since the last call.
  bool takeRaiseRequest();

 private:
  InstanceLock(int lockFile, int listener, std::string socketPath, std::function<void()> wakeUp);
  void listen();

  int lockFile_;
  int listener_;
  int stopPipe_[2] = {-1, -1};
  std::string socketPath_;
  std::atomic<int> pendingRequests_{0};
  std::function<void()> wakeUp_;
  std::thread thread_;
};

}  // namespace wince
