#include "wince/detail/InstanceLock.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

#include "wince/detail/UniqueFd.h"
#include "wince/detail/UserFolders.h"

namespace wince {

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kFolderName = "sunnybeads";
constexpr mode_t kFolderMode = 0700;
constexpr mode_t kFileMode = 0600;
constexpr size_t kMaxNameBytes = 48;
constexpr int kListenBacklog = 4;
constexpr int kRequestWaitMs = 200;
constexpr size_t kMaxProcessIdBytes = 20;
constexpr std::string_view kRaiseRequest = "raise\n";
constexpr std::string_view kRaiseAnswer = "raised\n";

bool isPrivateFolder(const std::string& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) return false;
  return S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 077) == 0;
}

struct Candidate {
  std::string path;
  bool makeParent = false;  // the base directory rules ask for a missing cache folder to be made
};

// The candidate's folder, made when missing; empty when it is not private to this user.
std::string privateFolderAt(const Candidate& candidate) {
  const std::string& path = candidate.path;
  if (path.empty() || path.front() != '/') return {};
  if (candidate.makeParent) mkdir(path.substr(0, path.rfind('/')).c_str(), kFolderMode);
  if (mkdir(path.c_str(), kFolderMode) != 0 && errno != EEXIST) return {};
  return isPrivateFolder(path) ? path : std::string{};
}

std::string temporaryFolder() {
  std::error_code failure;
  std::string temporary = std::filesystem::temp_directory_path(failure).string();
  return failure ? std::string{} : temporary;
}

// Where the lock may live, best first. Another user can take the temporary folder's name
// first; the cache folder below the home cannot be taken, so it comes last.
std::vector<Candidate> candidateFolders() {
  std::vector<Candidate> candidates;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && runtime[0] == '/') {
    candidates.push_back({std::string(runtime) + "/" + kFolderName});
  }
  if (const std::string temporary = temporaryFolder(); !temporary.empty()) {
    candidates.push_back({temporary + "/" + kFolderName + "-" + std::to_string(geteuid())});
  }
  if (std::string cache = cacheFolder(); !cache.empty()) {
    candidates.push_back({std::move(cache), true});
  }
  return candidates;
}

// Letters, digits, '-' and '_' of the name; every other unit becomes '_'.
std::string fileNameOf(const std::u16string& name) {
  std::string result;
  for (char16_t unit : name) {
    if (result.size() == kMaxNameBytes) break;
    bool plain = (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') ||
                 (unit >= u'0' && unit <= u'9') || unit == u'-' || unit == u'_';
    result.push_back(plain ? static_cast<char>(unit) : '_');
  }
  return result.empty() ? std::string{"_"} : result;
}

// The address of a socket file in a folder: the file's path when it fits a socket address,
// else its path through the open folder (/proc/self/fd/N/file), held open as long as this.
class SocketAddress {
 public:
  SocketAddress(const std::string& folder, const std::string& file) {
    std::string path = folder + "/" + file;
    if (path.size() >= sizeof(address_.sun_path)) {
      folder_.reset(open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
      if (!folder_.valid()) {
        error_ = errno;
        return;
      }
      path = "/proc/self/fd/" + std::to_string(folder_.get()) + "/" + file;
      if (path.size() >= sizeof(address_.sun_path)) return;
    }
    address_.sun_family = AF_UNIX;
    std::memcpy(address_.sun_path, path.c_str(), path.size() + 1);
    valid_ = true;
  }

  bool valid() const { return valid_; }
  // Why there is no address, when there is none.
  int error() const { return error_; }
  const sockaddr* get() const { return reinterpret_cast<const sockaddr*>(&address_); }
  socklen_t size() const { return sizeof(address_); }

 private:
  sockaddr_un address_{};
  UniqueFd folder_;
  bool valid_ = false;
  int error_ = ENAMETOOLONG;
};

int openLockFile(const std::string& path) {
  return open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, kFileMode);
}

// The lock file names its holder, so that a copy that cannot reach it can say which it is.
void writeProcessId(int lockFile) {
  const std::string text = std::to_string(getpid()) + "\n";
  if (ftruncate(lockFile, 0) == 0) (void)!pwrite(lockFile, text.data(), text.size(), 0);
}

// The process id the holder of the lock file wrote; empty when there is none to be read.
std::string processIdIn(const std::string& lockPath) {
  UniqueFd file(open(lockPath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!file.valid()) return {};
  char text[kMaxProcessIdBytes] = {};
  const ssize_t got = pread(file.get(), text, sizeof(text), 0);
  if (got <= 0) return {};
  std::string_view digits(text, static_cast<size_t>(got));
  digits = digits.substr(0, digits.find('\n'));
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
    return {};
  }
  return std::string(digits);
}

// Said once a process: every later claim fails the same way.
void sayGuardIsOff(const std::string& why) {
  static std::atomic<bool> said{false};
  if (said.exchange(true)) return;
  std::fprintf(stderr, "sunnybeads: the guard against a second copy is off: %s\n", why.c_str());
  std::fflush(stderr);
}

// A listening socket for the file in the folder, replacing a stale one (the caller holds the
// lock, so no other copy can be using it). -1 when it cannot be made.
int listenAt(const std::string& folder, const std::string& file) {
  SocketAddress address(folder, file);
  if (!address.valid()) return -1;
  UniqueFd listener(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!listener.valid()) return -1;
  unlink((folder + "/" + file).c_str());
  mode_t previous = umask(077);
  int bound = bind(listener.get(), address.get(), address.size());
  umask(previous);
  if (bound != 0 || ::listen(listener.get(), kListenBacklog) != 0) return -1;
  return listener.release();
}

bool readRequest(int connection) {
  char buffer[16] = {};
  size_t filled = 0;
  while (filled < kRaiseRequest.size()) {
    pollfd waiting{connection, POLLIN, 0};
    if (poll(&waiting, 1, kRequestWaitMs) <= 0) return false;
    ssize_t got = read(connection, buffer + filled, kRaiseRequest.size() - filled);
    if (got <= 0) return false;
    filled += static_cast<size_t>(got);
  }
  return std::string_view(buffer, filled) == kRaiseRequest;
}

bool answerArrives(int connection, Clock::time_point deadline) {
  char buffer[16] = {};
  size_t filled = 0;
  while (filled < kRaiseAnswer.size()) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd waiting{connection, POLLIN, 0};
    const int ready = poll(&waiting, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    const ssize_t got = read(connection, buffer + filled, kRaiseAnswer.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    filled += static_cast<size_t>(got);
  }
  return std::string_view(buffer, filled) == kRaiseAnswer;
}

std::string unreachable(int error) {
  return std::string("cannot be reached: ") + std::strerror(error);
}

// Sends the raise request and waits for the answer, all within the time limit. Empty when it
// came; else why not.
std::string askToRaise(const std::string& folder, const std::string& file) {
  const Clock::time_point deadline =
      Clock::now() + std::chrono::seconds(InstanceLock::kAnswerLimitSeconds);
  const std::string silent =
      "does not answer within " + std::to_string(InstanceLock::kAnswerLimitSeconds) + " seconds";
  SocketAddress address(folder, file);
  if (!address.valid()) return unreachable(address.error());
  UniqueFd connection(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!connection.valid()) return unreachable(errno);
  // A copy that takes no calls (stopped) fills its backlog; connect then waits, but no longer
  // than a send may.
  const timeval limit{InstanceLock::kAnswerLimitSeconds, 0};
  setsockopt(connection.get(), SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof(limit));
  if (connect(connection.get(), address.get(), address.size()) != 0) {
    return errno == EAGAIN ? silent : unreachable(errno);
  }
  const ssize_t sent =
      send(connection.get(), kRaiseRequest.data(), kRaiseRequest.size(), MSG_NOSIGNAL);
  if (sent != static_cast<ssize_t>(kRaiseRequest.size())) {
    return sent < 0 && errno != EAGAIN ? unreachable(errno) : silent;
  }
  return answerArrives(connection.get(), deadline) ? std::string{} : silent;
}

}  // namespace

InstanceLock::Claim InstanceLock::claim(const std::u16string& name, std::function<void()> wakeUp,
                                        std::unique_ptr<InstanceLock>& lock) {
  std::string base = folder();
  if (base.empty()) {
    sayGuardIsOff("no private folder for its lock");
    return Claim::kUnavailable;
  }
  const std::string file = fileNameOf(name);
  const std::string lockPath = base + "/" + file + ".lock";
  UniqueFd lockFile(openLockFile(lockPath));
  if (!lockFile.valid()) {
    sayGuardIsOff(lockPath + ": " + std::strerror(errno));
    return Claim::kUnavailable;
  }
  if (flock(lockFile.get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) return Claim::kHeldElsewhere;
    sayGuardIsOff(lockPath + ": " + std::strerror(errno));
    return Claim::kUnavailable;
  }
  writeProcessId(lockFile.get());
  std::string socketPath = base + "/" + file + ".sock";
  int listener = listenAt(base, file + ".sock");
  if (listener < 0) {
    std::fprintf(stderr, "sunnybeads: cannot listen for a second copy at %s\n", socketPath.c_str());
  }
  lock.reset(new InstanceLock(lockFile.release(), listener, socketPath, std::move(wakeUp)));
  return Claim::kClaimed;
}

bool InstanceLock::requestRaise(const std::u16string& name) {
  const std::string base = folder();
  const std::string stem = base + "/" + fileNameOf(name);
  const std::string failure =
      base.empty() ? unreachable(ENOENT) : askToRaise(base, fileNameOf(name) + ".sock");
  if (failure.empty()) return true;
  const std::string process = processIdIn(stem + ".lock");
  std::string which = base.empty() ? std::string() : "socket " + stem + ".sock";
  if (!process.empty()) which = "process " + process + (which.empty() ? "" : ", ") + which;
  if (!which.empty()) which = " (" + which + ")";
  std::fprintf(stderr, "sunnybeads: another copy is running%s but %s\n", which.c_str(),
               failure.c_str());
  std::fflush(stderr);
  return false;
}

std::string InstanceLock::folder() {
  for (const Candidate& candidate : candidateFolders()) {
    std::string path = privateFolderAt(candidate);
    if (!path.empty()) return path;
  }
  return {};
}

InstanceLock::InstanceLock(int lockFile, int listener, std::string socketPath,
                           std::function<void()> wakeUp)
    : lockFile_(lockFile),
      listener_(listener),
      socketPath_(std::move(socketPath)),
      wakeUp_(std::move(wakeUp)) {
  if (listener_ >= 0 && pipe2(stopPipe_, O_CLOEXEC) == 0) {
    thread_ = std::thread([this] { listen(); });
  }
}

InstanceLock::~InstanceLock() {
  if (thread_.joinable()) {
    char stop = 0;
    (void)!write(stopPipe_[1], &stop, 1);
    thread_.join();
  }
  for (int end : stopPipe_) {
    if (end >= 0) close(end);
  }
  if (listener_ >= 0) {
    close(listener_);
    unlink(socketPath_.c_str());
  }
  // The lock file stays: removing it would let a third copy lock a fresh file while a second
  // one still holds the old one.
  close(lockFile_);
}

bool InstanceLock::takeRaiseRequest() {
  int pending = pendingRequests_.load();
  while (pending > 0 && !pendingRequests_.compare_exchange_weak(pending, pending - 1)) {
  }
  return pending > 0;
}

void InstanceLock::listen() {
  for (;;) {
    pollfd waiting[2] = {{listener_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
    if (poll(waiting, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (waiting[1].revents != 0 || (waiting[0].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) {
      return;
    }
    if ((waiting[0].revents & POLLIN) == 0) continue;
    UniqueFd connection(accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC));
    if (connection.valid() && readRequest(connection.get())) {
      // Never blocks: the answer fits the socket's buffer, and one who does not read it is
      // no reason to stop listening.
      (void)!send(connection.get(), kRaiseAnswer.data(), kRaiseAnswer.size(),
                  MSG_NOSIGNAL | MSG_DONTWAIT);
      ++pendingRequests_;
      if (wakeUp_) wakeUp_();
    }
  }
}

}  // namespace wince
