#include "wince/detail/RegistryFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <memory>
#include <mutex>

#include "wince/Owners.h"
#include "wince/detail/Errors.h"
#include "wince/detail/Registry.h"
#include "wince/detail/Temporaries.h"
#include "wince/detail/UserFolders.h"
#include "wince/detail/WriteFailure.h"

namespace wince::registry {

namespace {

constexpr mode_t kFolderMode = 0777;  // narrowed by the umask
constexpr mode_t kFileMode = 0666;
constexpr std::string_view kTemporaryPrefix = ".~tmp.";
// What stood where a value or key belongs and could not be read as one is kept under this
// prefix: a name beginning with "." is never a value, and the temporaries' clean-up spares it.
constexpr std::string_view kSetAsidePrefix = ".~unreadable.";
constexpr int kTemporaryAttempts = 100;
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

std::mutex hookLock;
std::function<void()> beforeRenameHook;
std::atomic<unsigned> temporaryCounter{0};

// The entry names of a folder other than "." and "..".
bool entriesOf(int folder, std::vector<std::string>& names) {
  const int copy = dup(folder);
  DirPtr dir(copy >= 0 ? fdopendir(copy) : nullptr);
  if (!dir) {
    if (copy >= 0) close(copy);
    return false;
  }
  rewinddir(dir.get());
  while (const dirent* entry = readdir(dir.get())) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  return true;
}

mode_t typeOf(int folder, const std::string& name) {
  struct stat status {};
  if (fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return 0;
  return status.st_mode & S_IFMT;
}

bool writeAll(int fd, const BYTE* data, DWORD size) {
  for (DWORD done = 0; done < size;) {
    const ssize_t put = write(fd, data + done, size - done);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return false;
    done += static_cast<DWORD>(put);
  }
  return true;
}

void runHook() {
  std::function<void()> hook;
  {
    std::lock_guard lock(hookLock);
    hook = beforeRenameHook;
  }
  if (hook) hook();
}

void noteFailure(int folder, const std::string& name, int error) {
  const std::string path = pathOfFolder(folder);
  noteWriteFailure(path.empty() ? name : path + "/" + name, error);
}

std::string setAsideName(const std::string& name) {
  return std::string(kSetAsidePrefix) + name + "." + std::to_string(getpid()) + "." +
         std::to_string(temporaryCounter++);
}

// Whether something stands at `name` that a value read could not take: a folder, a link, a
// device, or a file over the size limit.
bool holdsUnreadableValue(int folder, const std::string& name) {
  struct stat status {};
  if (fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return false;
  return !S_ISREG(status.st_mode) || static_cast<size_t>(status.st_size) > kMaxRegistryValueBytes;
}

// Renames `name` out of the way within its folder, so nothing of it is lost.
bool setAside(int folder, const std::string& name) {
  for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
    if (renameat2(folder, name.c_str(), folder, setAsideName(name).c_str(), RENAME_NOREPLACE) ==
        0) {
      return true;
    }
    if (errno != EEXIST) break;
  }
  noteFailure(folder, name, errno);
  return false;
}

// Puts the temporary file where an unreadable value stands. Swapping the two keeps a value in
// place at every moment; where the file system cannot swap, the old one is moved aside first.
bool replaceUnreadable(int folder, const std::string& temporary, const std::string& name) {
  if (renameat2(folder, temporary.c_str(), folder, name.c_str(), RENAME_EXCHANGE) == 0) {
    // The temporary name now holds what stood there before.
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
      if (renameat2(folder, temporary.c_str(), folder, setAsideName(name).c_str(),
                    RENAME_NOREPLACE) == 0 ||
          errno != EEXIST) {
        break;
      }
    }
    return true;
  }
  if (!setAside(folder, name)) return false;
  if (renameat(folder, temporary.c_str(), folder, name.c_str()) == 0) return true;
  noteFailure(folder, name, errno);
  return false;
}

// A new temporary file of the folder holding the bytes, synced; empty name on failure.
std::string writeTemporary(int folder, const BYTE* data, DWORD size) {
  for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
    std::string name = std::string(kTemporaryPrefix) + newTemporaryTag();
    UniqueFd file(openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                         kFileMode));
    if (!file.valid() && errno == EEXIST && attempt + 1 < kTemporaryAttempts) continue;
    if (!file.valid()) {
      noteFailure(folder, name, errno);
      return {};
    }
    const bool written = writeAll(file.get(), data, size) && fsync(file.get()) == 0;
    const int error = errno;
    file.reset();
    if (written) return name;
    unlinkat(folder, name.c_str(), 0);
    noteFailure(folder, name, error);
    return {};
  }
  return {};
}

// Makes the key's folder unless there is one; a file or link in its place is moved aside.
bool makeKeyFolder(int folder, const std::string& name, bool& created) {
  if (mkdirat(folder, name.c_str(), kFolderMode) == 0) {
    created = true;
    fsync(folder);
    return true;
  }
  if (errno != EEXIST) {
    noteFailure(folder, name, errno);
    return false;
  }
  struct stat status {};
  if (fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(status.st_mode)) {
    return true;
  }
  if (!setAside(folder, name)) return false;
  if (mkdirat(folder, name.c_str(), kFolderMode) != 0) {
    noteFailure(folder, name, errno);
    return false;
  }
  created = true;
  fsync(folder);
  return true;
}

// Moves a set-aside copy out of a key that is being removed into `keep` (the folder that holds
// the removed key), named after the key it came from.
bool keepSetAside(int from, const std::string& entry, int keep, const std::string& keyName) {
  const std::string kept =
      std::string(kSetAsidePrefix) + keyName + "." + entry.substr(kSetAsidePrefix.size());
  for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
    const std::string name = attempt == 0 ? kept : kept + "." + std::to_string(attempt);
    if (renameat2(from, entry.c_str(), keep, name.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EEXIST) break;
  }
  return false;
}

// Removes the key `name` of `folder` with everything below it but the copies set aside in it,
// which go to `keep`. `keyName` names the key in the kept copies' names.
LONG removeKeyKeepingSetAside(int folder, const std::string& name, int keep,
                              const std::string& keyName) {
  UniqueFd key(openat(folder, name.c_str(), kFolderFlags));
  if (!key.valid()) {
    const bool missing = errno == ENOENT || errno == ENOTDIR || errno == ELOOP;
    return missing ? ERROR_NOT_FOUND : ERROR_ACCESS_DENIED;
  }
  std::vector<std::string> names;
  if (!entriesOf(key.get(), names)) return ERROR_ACCESS_DENIED;
  bool removed = true;
  for (const std::string& entry : names) {
    if (entry.starts_with(kSetAsidePrefix)) {
      removed = keepSetAside(key.get(), entry, keep, keyName) && removed;
    } else if (typeOf(key.get(), entry) == S_IFDIR) {
      removed = removeKeyKeepingSetAside(key.get(), entry, keep, keyName + "." + entry) ==
                    ERROR_SUCCESS &&
                removed;
    } else {
      removed = unlinkat(key.get(), entry.c_str(), 0) == 0 && removed;
    }
  }
  if (!removed || unlinkat(folder, name.c_str(), AT_REMOVEDIR) != 0) return ERROR_ACCESS_DENIED;
  fsync(folder);
  if (keep != folder) fsync(keep);
  return ERROR_SUCCESS;
}

}  // namespace

LONG openRoot(bool create, UniqueFd& root) {
  const std::string config = configFolder();
  if (config.empty()) {
    if (create) noteWriteFailure("$XDG_CONFIG_HOME/sunnybeads/registry", ENOENT);
    return ERROR_NOT_FOUND;
  }
  const std::string path = config + "/registry";
  int makeError = 0;
  if (create) {
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
      const std::string step = path.substr(0, slash);
      if (mkdir(step.c_str(), kFolderMode) != 0 && errno != EEXIST && makeError == 0) {
        makeError = errno;
      }
      if (slash == std::string::npos) break;
    }
  }
  root.reset(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (root.valid()) return ERROR_SUCCESS;
  if (create) noteWriteFailure(path, makeError != 0 ? makeError : errno);
  return errno == ENOENT || errno == ENOTDIR ? ERROR_NOT_FOUND : ERROR_CANTREAD;
}

LONG openPath(UniqueFd& folder, const std::vector<std::string>& names, bool create, bool& created) {
  created = false;
  for (const std::string& name : names) {
    if (create && !makeKeyFolder(folder.get(), name, created)) return ERROR_CANTWRITE;
    UniqueFd next(openat(folder.get(), name.c_str(), kFolderFlags));
    if (!next.valid()) {
      const int error = errno;
      if (create) noteFailure(folder.get(), name, error);
      const bool missing = error == ENOENT || error == ENOTDIR || error == ELOOP;
      return missing ? ERROR_NOT_FOUND : ERROR_CANTREAD;
    }
    folder = std::move(next);
  }
  return ERROR_SUCCESS;
}

LONG listContents(int folder, KeyContents& contents) {
  std::vector<std::string> names;
  if (!entriesOf(folder, names)) return ERROR_CANTREAD;
  contents = {};
  for (const std::string& name : names) {
    if (name.front() == '.') continue;
    const mode_t type = typeOf(folder, name);
    if (type == S_IFREG) contents.values.push_back(name);
    if (type == S_IFDIR) ++contents.subKeys;
  }
  std::sort(contents.values.begin(), contents.values.end());
  return ERROR_SUCCESS;
}

LONG readValue(int folder, const std::string& name, std::vector<BYTE>& bytes) {
  UniqueFd file(openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!file.valid()) return errno == ENOENT ? ERROR_FILE_NOT_FOUND : ERROR_CANTREAD;
  struct stat status {};
  if (fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) return ERROR_CANTREAD;
  std::vector<BYTE> staged(kMaxRegistryValueBytes + 1);
  size_t got = 0;
  while (got < staged.size()) {
    const ssize_t part = read(file.get(), staged.data() + got, staged.size() - got);
    if (part < 0 && errno == EINTR) continue;
    if (part < 0) return ERROR_CANTREAD;
    if (part == 0) break;
    got += static_cast<size_t>(part);
  }
  if (got > kMaxRegistryValueBytes) return ERROR_CANTREAD;
  staged.resize(got);
  bytes = std::move(staged);
  return ERROR_SUCCESS;
}

LONG writeValue(int folder, const std::string& name, const BYTE* data, DWORD size) {
  const std::string temporary = writeTemporary(folder, data, size);
  if (temporary.empty()) return ERROR_CANTWRITE;
  runHook();
  const bool replaced = holdsUnreadableValue(folder, name)
                            ? replaceUnreadable(folder, temporary, name)
                            : renameat(folder, temporary.c_str(), folder, name.c_str()) == 0;
  if (!replaced) {
    if (errno != 0) noteFailure(folder, name, errno);
    unlinkat(folder, temporary.c_str(), 0);
    return ERROR_CANTWRITE;
  }
  if (fsync(folder) == 0) return ERROR_SUCCESS;
  noteFailure(folder, name, errno);
  return ERROR_CANTWRITE;
}

LONG removeValue(int folder, const std::string& name) {
  const mode_t type = typeOf(folder, name);
  if (type == 0) return ERROR_FILE_NOT_FOUND;
  if (type != S_IFREG || unlinkat(folder, name.c_str(), 0) != 0) return ERROR_ACCESS_DENIED;
  fsync(folder);
  return ERROR_SUCCESS;
}

LONG removeKey(int folder, const std::string& name) {
  return removeKeyKeepingSetAside(folder, name, folder, name);
}

void removeStaleTemporaries(int folder) {
  std::vector<std::string> names;
  if (!entriesOf(folder, names)) return;
  for (const std::string& name : names) {
    struct stat status {};
    if (isTemporaryName(name) && fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        isLeftBehind(std::string_view(name).substr(kTemporaryPrefix.size()), status)) {
      unlinkat(folder, name.c_str(), 0);
    }
  }
}

bool isTemporaryName(std::string_view name) {
  return name.starts_with(kTemporaryPrefix);
}

}  // namespace wince::registry

namespace wince::testing {

void setRegistryWriteHook(std::function<void()> beforeRename) {
  std::lock_guard lock(registry::hookLock);
  registry::beforeRenameHook = std::move(beforeRename);
}

}  // namespace wince::testing
