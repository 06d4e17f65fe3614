/*
 * Turns device file names into POSIX paths and keeps the program folder itself from being written.
 * A name goes through posixPathOf first; the result then goes to pathForWriting, which moves paths
 * below the program folder into the user's data folder, or to pathsForReading, which lists the
 * data folder's copy ahead of the program's own.
 */
#include "wince/detail/FilePaths.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "wince/detail/Errors.h"
#include "wince/detail/Files.h"
#include "wince/detail/System.h"
#include "wince/detail/UserFolders.h"
#include "wince/detail/Utf8.h"
#include "wince/detail/WriteFailure.h"

namespace wince {

namespace {

constexpr mode_t kFolderMode = 0777;  // narrowed by the umask

// Compares whole segments: "/a/../b" has one, "/a..b" does not.
bool hasParentSegment(std::string_view path) {
  size_t start = 0;
  while (start <= path.size()) {
    const size_t end = std::min(path.find('/', start), path.size());
    if (path.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}

// The part of `path` below the program folder ("/langid"), or nullopt when it lies elsewhere.
std::optional<std::string> belowProgramFolder(const std::string& path) {
  const std::string folder = programFolder();
  // The folder itself, with or without a closing slash, does not count as below it.
  if (folder.empty() || path.size() <= folder.size() + 1) return std::nullopt;
  // The slash test keeps siblings out: with the folder "/opt/game", "/opt/game2/x" shares the
  // prefix but lies elsewhere.
  if (path.compare(0, folder.size(), folder) != 0 || path[folder.size()] != '/') {
    return std::nullopt;
  }
  return path.substr(folder.size());
}

// Makes the folder and those above it; a failure is noted as the folder's, with the reason of
// the step that failed.
bool makeFolders(const std::string& folder) {
  // Starts at 1 to skip the root slash: "/a/b" makes "/a", then "/a/b" when no slash is left.
  for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string step = folder.substr(0, slash);
    if (mkdir(step.c_str(), kFolderMode) != 0 && errno != EEXIST) {
      noteWriteFailure(folder, errno);
      SetLastError(errorFromErrno(errno));
      return false;
    }
    if (slash == std::string::npos) break;
  }
  // EEXIST is also the answer for a plain file of that name, so only stat shows that a folder is
  // really there.
  struct stat status {};
  const bool found = stat(folder.c_str(), &status) == 0;
  if (!found || !S_ISDIR(status.st_mode)) {
    noteWriteFailure(folder, found ? ENOTDIR : errno);
    SetLastError(ERROR_PATH_NOT_FOUND);
    return false;
  }
  return true;
}

bool beginsWithFolder(std::u16string_view name, std::u16string_view folder) {
  return !folder.empty() && name.starts_with(folder) &&
         (name.size() == folder.size() || name[folder.size()] == u'\\' ||
          name[folder.size()] == u'/');
}

}  // namespace

std::optional<std::string> hostPathOf(std::u16string_view deviceName) {
  const ProgramFolderNames folder = programFolderNames();
  std::u16string wide;
  if (beginsWithFolder(deviceName, folder.device)) {
    wide = folder.posix;
    deviceName.remove_prefix(folder.device.size());
  }
  // Only the device part has its backslashes turned; in the POSIX folder before it a backslash is
  // an ordinary character of a name.
  const size_t kept = wide.size();
  wide.append(deviceName);
  std::replace(wide.begin() + static_cast<std::ptrdiff_t>(kept), wide.end(), u'\\', u'/');
  return toUtf8(wide, RawBytes::kEscaped);
}

std::optional<std::string> posixPathOf(LPCWSTR name) {
  std::optional<std::string> path = hostPathOf(wideView(name));
  // Parent segments are refused because belowProgramFolder compares text: "/prog/../x" would pass
  // as lying below "/prog".
  if (!path || path->empty() || path->front() != '/' || hasParentSegment(*path)) {
    SetLastError(ERROR_INVALID_NAME);
    return std::nullopt;
  }
  return path;
}

std::optional<std::string> pathForWriting(const std::string& path, FolderCreation creation) {
  const std::optional<std::string> below = belowProgramFolder(path);
  // Paths elsewhere come back unchanged, and no folders are made for them even with kMake.
  if (!below) return path;
  const std::string data = dataFolder();
  if (data.empty()) {
    noteWriteFailure("$XDG_DATA_HOME/sunnybeads", ENOENT);
    SetLastError(ERROR_PATH_NOT_FOUND);
    return std::nullopt;
  }
  // `below` begins with a slash: "/data" and "/save/a" give "/data/save/a", whose folder
  // "/data/save" is made on request.
  std::string redirected = data + *below;
  if (creation == FolderCreation::kMake && !makeFolders(folderOf(redirected))) return std::nullopt;
  return redirected;
}

std::vector<std::string> pathsForReading(const std::string& path) {
  const std::optional<std::string> below = belowProgramFolder(path);
  const std::string data = dataFolder();
  // Without a data folder reading falls back to the given path, while writing fails.
  if (!below || data.empty()) return {path};
  return {data + *below, path};
}

std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == 0 || slash == std::string::npos) return "/";
  return path.substr(0, slash);
}

}  // namespace wince
