/*
 * Carries out device file calls with POSIX system calls. A device name becomes a POSIX path first,
 * and pathForWriting or pathsForReading then settles which place on disk is meant. CreateFileW
 * puts the resulting descriptor in a shared handle table, where the calls taking a handle look it
 * up until CloseHandle takes it out. Small helpers set the last error and give the failing return
 * value, while failed creations, writes, flushes and renames are also noted with their path.
 */
#include "wince/detail/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>

#include "wince/Owners.h"
#include "wince/detail/Errors.h"
#include "wince/detail/FilePaths.h"
#include "wince/detail/HandleTable.h"
#include "wince/detail/Temporaries.h"
#include "wince/detail/Utf8.h"
#include "wince/detail/WriteFailure.h"

namespace {

constexpr mode_t kFileMode = 0666;  // narrowed by the umask
constexpr uintptr_t kFirstHandle = 0x1000;

// An open file: its descriptor, and its path for the failures of writes.
struct OpenFile {
  int fd;
  std::string path;
};

// The open files by handle.
using OpenFiles = wince::detail::SharedHandleTable<HANDLE, OpenFile>;

OpenFiles& openFiles() {
  // Built on first use, so a file call made while other statics are still being initialised finds
  // the table ready.
  static OpenFiles files(kFirstHandle);
  return files;
}

BOOL fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

BOOL failFromErrno() {
  return fail(wince::errorFromErrno(errno));
}

std::optional<int> fileOf(HANDLE handle) {
  // Only the number is copied out and it is used after the lookup ends, so a handle must stay open
  // until the calls on it have returned.
  std::optional<int> fd = openFiles().read(handle, [](const OpenFile& file) { return file.fd; });
  if (!fd) SetLastError(ERROR_INVALID_HANDLE);
  return fd;
}

// Notes a write to the file that failed with `error`.
void noteFailedWrite(HANDLE handle, int error) {
  if (std::optional<std::string> path =
          openFiles().read(handle, [](const OpenFile& file) { return file.path; })) {
    wince::noteWriteFailure(std::move(*path), error);
  }
}

// Nullopt stands for a request without read or write access, or with a disposition not handled
// here. Reading and writing with CREATE_ALWAYS, for example, gives O_RDWR | O_CREAT | O_TRUNC plus
// the flags common to every open.
std::optional<int> openFlags(DWORD access, DWORD disposition) {
  const bool reads = (access & GENERIC_READ) != 0;
  const bool writes = (access & GENERIC_WRITE) != 0;
  if (!reads && !writes) return std::nullopt;
  int flags = reads && writes ? O_RDWR : (writes ? O_WRONLY : O_RDONLY);
  if (disposition == CREATE_ALWAYS) {
    flags |= O_CREAT | O_TRUNC;
  } else if (disposition == CREATE_NEW) {
    flags |= O_CREAT | O_EXCL | O_NOFOLLOW;
  } else if (disposition != OPEN_EXISTING) {
    return std::nullopt;
  }
  // Non-blocking only for the open itself, so a named pipe in a file's place cannot hang it.
  return flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
}

// The fd of a regular file, or -1 with the last error set.
int openRegularFile(const std::string& path, int flags) {
  const int fd = open(path.c_str(), flags, kFileMode);
  if (fd < 0) {
    // With O_CREAT a missing file would simply be made, so ENOENT points to its folder instead.
    // Both tests read errno before a call below can change it.
    const bool folderMissing = errno == ENOENT && (flags & O_CREAT) != 0;
    const bool taken = errno == EEXIST && (flags & O_EXCL) != 0;
    folderMissing ? fail(ERROR_PATH_NOT_FOUND) : taken ? fail(ERROR_FILE_EXISTS) : failFromErrno();
    return -1;
  }
  struct stat status {};
  // The check is made on the open descriptor, not the path, so it describes the very file that
  // will be used. A folder opens read-only without error and is turned away here.
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    close(fd);
    fail(ERROR_ACCESS_DENIED);
    return -1;
  }
  return fd;
}

// Every place that cannot give the file, whatever the reason (missing, no access, a name too
// long), leaves it to the next; the error answered is the first that was not "not found".
int openForReading(const std::string& path, int flags) {
  std::optional<DWORD> firstOther;
  DWORD lastMissing = ERROR_FILE_NOT_FOUND;
  for (const std::string& candidate : wince::pathsForReading(path)) {
    const int fd = openRegularFile(candidate, flags);
    if (fd >= 0) return fd;
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
      lastMissing = error;
    } else if (!firstOther) {
      firstOther = error;
    }
  }
  // If the first place denies access and the second has no such file, the answer is the denial,
  // which tells more than "not found".
  SetLastError(firstOther.value_or(lastMissing));
  return -1;
}

// The position that a move of the given method starts from, without moving.
std::optional<int64_t> positionOf(int fd, DWORD method) {
  if (method == FILE_BEGIN) return 0;
  if (method == FILE_CURRENT) {
    // A move of zero bytes only asks for the current offset.
    const off_t current = lseek(fd, 0, SEEK_CUR);
    return current < 0 ? std::nullopt : std::optional<int64_t>(current);
  }
  struct stat status {};
  if (method != FILE_END || fstat(fd, &status) != 0) return std::nullopt;
  return status.st_size;
}

DWORD failedPosition(DWORD error) {
  SetLastError(error);
  return INVALID_SET_FILE_POINTER;  // the same value as INVALID_FILE_SIZE
}

// Serves files and, with O_DIRECTORY, folders. A fresh descriptor is enough, since fsync works on
// the file and not on what one descriptor wrote.
bool syncPath(const std::string& path, int flags) {
  const int fd = open(path.c_str(), flags | O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = fsync(fd) == 0;
  close(fd);
  return synced;
}

}  // namespace

HANDLE CreateFileW(LPCWSTR name, DWORD access, DWORD, void*, DWORD disposition, DWORD, HANDLE) {
  const std::optional<int> flags = openFlags(access, disposition);
  if (!flags) {
    fail(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  const std::optional<std::string> path = wince::posixPathOf(name);
  if (!path) return INVALID_HANDLE_VALUE;
  int fd = -1;
  std::string opened = *path;
  // Only a plain read of an existing file searches several places. Both creating dispositions take
  // the writing route, even with read access alone.
  if (disposition == OPEN_EXISTING && (access & GENERIC_WRITE) == 0) {
    fd = openForReading(*path, *flags);
  } else if (const std::optional<std::string> target = wince::pathForWriting(*path)) {
    // pathForWriting noted its own failure
    opened = *target;
    fd = openRegularFile(*target, *flags);
    if (fd < 0) wince::noteWriteFailure(*target, errno);
  }
  if (fd < 0) return INVALID_HANDLE_VALUE;
  // Clears what an earlier candidate may have left, such as "not found" from the first place when
  // the second had the file.
  SetLastError(ERROR_SUCCESS);
  return openFiles().add({fd, std::move(opened)});
}

BOOL ReadFile(HANDLE file, void* buffer, DWORD count, DWORD* done, void*) {
  if (done != nullptr) *done = 0;
  const std::optional<int> fd = fileOf(file);
  if (!fd) return FALSE;
  if (buffer == nullptr && count > 0) return fail(ERROR_INVALID_PARAMETER);
  DWORD total = 0;
  while (total < count) {
    // One read may give less than asked: for 10 bytes, a first read of 6 leads to a second for 4,
    // placed at offset 6.
    const ssize_t got = read(*fd, static_cast<char*>(buffer) + total, count - total);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return fail(ERROR_READ_FAULT);
    // The end of the file is a success, seen by the caller as fewer bytes than asked.
    if (got == 0) break;
    total += static_cast<DWORD>(got);
    if (done != nullptr) *done = total;
  }
  return TRUE;
}

BOOL WriteFile(HANDLE file, const void* data, DWORD count, DWORD* done, void*) {
  if (done != nullptr) *done = 0;
  const std::optional<int> fd = fileOf(file);
  if (!fd) return FALSE;
  if (data == nullptr && count > 0) return fail(ERROR_INVALID_PARAMETER);
  DWORD total = 0;
  while (total < count) {
    const ssize_t put = write(*fd, static_cast<const char*>(data) + total, count - total);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) {
      // Kept at once, because noting the failure may change errno before the choice below.
      const int error = errno;
      noteFailedWrite(file, error);
      return error == ENOSPC || error == EDQUOT ? fail(ERROR_DISK_FULL) : fail(ERROR_WRITE_FAULT);
    }
    total += static_cast<DWORD>(put);
    // Updated after each piece, so a failure part of the way still reports the bytes already
    // written.
    if (done != nullptr) *done = total;
  }
  return TRUE;
}

DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD method) {
  const std::optional<int> fd = fileOf(file);
  if (!fd) return INVALID_SET_FILE_POINTER;
  int64_t offset = distance;
  if (distanceHigh != nullptr) {
    // The low half is taken unsigned, or its sign would overwrite the high half. Low -1 with high
    // -1 gives -1, while low -1 with high 0 gives 4294967295. Without a high half, distance keeps
    // its own sign.
    const uint64_t high = static_cast<uint32_t>(*distanceHigh);
    offset = static_cast<int64_t>((high << 32) | static_cast<uint32_t>(distance));
  }
  const std::optional<int64_t> base = positionOf(*fd, method);
  if (!base) return failedPosition(ERROR_INVALID_PARAMETER);
  const int64_t wanted = *base + offset;
  // Tested before lseek, so a refused move leaves the position as it was.
  if (wanted < 0) return failedPosition(ERROR_NEGATIVE_SEEK);
  if (lseek(*fd, static_cast<off_t>(wanted), SEEK_SET) < 0) {
    return failedPosition(wince::errorFromErrno(errno));
  }
  if (distanceHigh != nullptr) {
    *distanceHigh = static_cast<LONG>(static_cast<uint64_t>(wanted) >> 32);
  }
  // A valid position can have 0xFFFFFFFF as its low half, which equals the failure value; NO_ERROR
  // lets the caller tell them apart.
  SetLastError(NO_ERROR);
  return static_cast<DWORD>(wanted);
}

DWORD GetFileSize(HANDLE file, DWORD* sizeHigh) {
  const std::optional<int> fd = fileOf(file);
  if (!fd) return INVALID_FILE_SIZE;
  const std::optional<int64_t> size = positionOf(*fd, FILE_END);
  if (!size) return failedPosition(ERROR_GEN_FAILURE);
  // A size of 5368709120 is answered as high 1 and low 1073741824.
  if (sizeHigh != nullptr) *sizeHigh = static_cast<DWORD>(static_cast<uint64_t>(*size) >> 32);
  SetLastError(NO_ERROR);
  return static_cast<DWORD>(*size);
}

BOOL FlushFileBuffers(HANDLE file) {
  const std::optional<int> fd = fileOf(file);
  if (!fd) return FALSE;
  if (fsync(*fd) == 0) return TRUE;
  noteFailedWrite(file, errno);
  return fail(ERROR_WRITE_FAULT);
}

BOOL CloseHandle(HANDLE object) {
  // The entry leaves the table before the descriptor is closed, so the old handle cannot reach a
  // later file that gets the same descriptor number.
  const std::optional<OpenFile> file = openFiles().take(object);
  if (!file) return fail(ERROR_INVALID_HANDLE);
  close(file->fd);  // the descriptor is gone even when close reports an error
  return TRUE;
}

BOOL MoveFileExW(LPCWSTR from, LPCWSTR to, DWORD flags) {
  const std::optional<std::string> fromName = wince::posixPathOf(from);
  const std::optional<std::string> toName = wince::posixPathOf(to);
  if (!fromName || !toName) return FALSE;
  const std::optional<std::string> source = wince::pathForWriting(*fromName);
  const std::optional<std::string> target = wince::pathForWriting(*toName);
  if (!source || !target) return FALSE;
  // The contents must reach the disk before the rename, or a crash could leave the new name on
  // incomplete data.
  if (!syncPath(*source, 0)) {
    wince::noteWriteFailure(*source, errno);
    return failFromErrno();
  }
  // RENAME_NOREPLACE makes the kernel test for an existing target within the rename itself,
  // leaving no gap in which another program could create one.
  if (renameat2(AT_FDCWD, source->c_str(), AT_FDCWD, target->c_str(),
                (flags & MOVEFILE_REPLACE_EXISTING) != 0 ? 0 : RENAME_NOREPLACE) != 0) {
    wince::noteWriteFailure(*target, errno);
    return failFromErrno();
  }
  const std::string sourceFolder = wince::folderOf(*source);
  const std::string targetFolder = wince::folderOf(*target);
  // Syncing the folders makes the changed names durable, once when both are the same. The rename
  // has already happened, so FALSE from here does not mean the old name still stands.
  for (const std::string& folder : {targetFolder, sourceFolder}) {
    if (!syncPath(folder, O_DIRECTORY)) {
      wince::noteWriteFailure(folder, errno);
      return fail(ERROR_WRITE_FAULT);
    }
    if (sourceFolder == targetFolder) break;
  }
  SetLastError(NO_ERROR);
  return TRUE;
}

BOOL DeleteFileW(LPCWSTR name) {
  const std::optional<std::string> path = wince::posixPathOf(name);
  if (!path) return FALSE;
  const std::optional<std::string> target =
      wince::pathForWriting(*path, wince::FolderCreation::kLeave);
  if (!target) return FALSE;
  // Unlinking a symbolic link removes the link and leaves its target.
  if (unlink(target->c_str()) != 0) return failFromErrno();
  SetLastError(NO_ERROR);
  return TRUE;
}

namespace wince {

void removeLeftTemporaries(LPCWSTR prefix) {
  const std::optional<std::string> path = posixPathOf(prefix);
  if (!path) return;
  const std::optional<std::string> target = pathForWriting(*path, FolderCreation::kLeave);
  if (!target) return;
  const std::string folder = folderOf(*target);
  // For a target "/d/langid.new." the folder is "/d" and the start is "langid.new.".
  const std::string start = target->substr(target->rfind('/') + 1);
  const int at = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DirPtr entries(at >= 0 ? fdopendir(at) : nullptr);
  if (!entries) {
    // On success fdopendir takes over the descriptor, so it is closed by hand only when that
    // failed.
    if (at >= 0) close(at);
    return;
  }
  while (const dirent* entry = readdir(entries.get())) {
    const std::string_view name = entry->d_name;
    struct stat status {};
    // The name must be longer than the prefix, so a file named exactly like it, with no tag,
    // stays. The status is that of the entry itself, not of a link's target.
    if (name.size() > start.size() && name.starts_with(start) &&
        fstatat(at, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        isLeftBehind(name.substr(start.size()), status)) {
      unlinkat(at, entry->d_name, 0);
    }
  }
}

}  // namespace wince
