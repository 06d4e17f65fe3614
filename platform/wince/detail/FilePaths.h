// How the file stand-in maps device names to POSIX paths (rules in Files.h).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "wince/detail/WinTypes.h"

namespace wince {

// The POSIX path of a device name; nullopt with ERROR_INVALID_NAME for a refused name.
std::optional<std::string> posixPathOf(LPCWSTR name);

enum class FolderCreation { kMake, kLeave };

// Where a file of that path is created, renamed or deleted, its folders made (unless left, as
// for a deletion); nullopt with the last error set when that place cannot be made.
std::optional<std::string> pathForWriting(const std::string& path,
                                          FolderCreation creation = FolderCreation::kMake);

// Where a file of that path is looked for when opened, in order.
std::vector<std::string> pathsForReading(const std::string& path);

// The folder part of a path ("/a/b" for "/a/b/c").
std::string folderOf(const std::string& path);

}  // namespace wince
