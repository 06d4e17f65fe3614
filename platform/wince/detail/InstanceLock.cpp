#include "wince/detail/InstanceLock.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <utility>

namespace wince {

namespace {

constexpr const char* kFolderName = "sunnybeads";
constexpr mode_t kFolderMode = 0700;
constexpr mode_t kFileMode = 0600;
constexpr size_t kMaxNameBytes = 48;
constexpr int kListenBacklog = 4;
constexpr int kRequestWaitMs = 200;
constexpr std::string_view kRaiseRequest = "raise\n";

// Closes a descriptor when it goes out of scope unless released.
class OwnedFd {
 public:
  explicit OwnedFd(int fd) : fd_(fd) {}
  ~OwnedFd() {
    if (fd_ >= 0) close(fd_);
  }
  OwnedFd(const OwnedFd&) = delete;
  OwnedFd& operator=(const OwnedFd&) = delete;
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

bool isPrivateFolder(const std::string& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) return false;
  return S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 077) == 0;
}

std::string privateFolderIn(const std::string& base, const std::string& name) {
  if (base.empty() || base.front() != '/') return {};
  std::string path = base + "/" + name;
  if (mkdir(path.c_str(), kFolderMode) != 0 && errno != EEXIST) return {};
  return isPrivateFolder(path) ? path : std::string{};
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

bool socketAddressOf(const std::string& path, sockaddr_un& address) {
  address = {};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof(address.sun_path)) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

int openLockFile(const std::string& path) {
  return open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, kFileMode);
}

// A listening socket at the path, replacing a stale one (the caller holds the lock, so no
// other copy can be using it). -1 when it cannot be made.
int listenAt(const std::string& path) {
  sockaddr_un address;
  if (!socketAddressOf(path, address)) return -1;
  OwnedFd listener(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (listener.get() < 0) return -1;
  unlink(path.c_str());
  mode_t previous = umask(077);
  int bound = bind(listener.get(), reinterpret_cast<sockaddr*>(&address), sizeof(address));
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

}  // namespace

InstanceLock::Claim InstanceLock::claim(const std::u16string& name, std::function<void()> wakeUp,
                                        std::unique_ptr<InstanceLock>& lock) {
  std::string base = folder();
  if (base.empty()) return Claim::kUnavailable;
  std::string stem = base + "/" + fileNameOf(name);
  OwnedFd lockFile(openLockFile(stem + ".lock"));
  if (lockFile.get() < 0) return Claim::kUnavailable;
  if (flock(lockFile.get(), LOCK_EX | LOCK_NB) != 0) {
    return errno == EWOULDBLOCK ? Claim::kHeldElsewhere : Claim::kUnavailable;
  }
  std::string socketPath = stem + ".sock";
  int listener = listenAt(socketPath);
  if (listener < 0) {
    std::fprintf(stderr, "sunnybeads: cannot listen for a second copy at %s\n", socketPath.c_str());
  }
  lock.reset(new InstanceLock(lockFile.release(), listener, socketPath, std::move(wakeUp)));
  return Claim::kClaimed;
}

bool InstanceLock::requestRaise(const std::u16string& name) {
  std::string base = folder();
  sockaddr_un address;
  if (base.empty() || !socketAddressOf(base + "/" + fileNameOf(name) + ".sock", address)) {
    return false;
  }
  OwnedFd connection(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (connection.get() < 0 ||
      connect(connection.get(), reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
    return false;
  }
  ssize_t sent = send(connection.get(), kRaiseRequest.data(), kRaiseRequest.size(), MSG_NOSIGNAL);
  return sent == static_cast<ssize_t>(kRaiseRequest.size());
}

std::string InstanceLock::folder() {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr) {
    std::string path = privateFolderIn(runtime, kFolderName);
    if (!path.empty()) return path;
  }
  std::error_code failure;
  std::string temporary = std::filesystem::temp_directory_path(failure).string();
  if (failure) return {};
  return privateFolderIn(temporary, std::string(kFolderName) + "-" + std::to_string(geteuid()));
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
    OwnedFd connection(accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC));
    if (connection.get() >= 0 && readRequest(connection.get())) {
      ++pendingRequests_;
      if (wakeUp_) wakeUp_();
    }
  }
}

}  // namespace wince
