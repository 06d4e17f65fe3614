// A fresh temporary folder per fuzz process, removed when it ends, for targets whose reader
// works on files (the program folder, the player's home, the instance folder).
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "support/Survives.h"

namespace fuzzing {

inline const std::filesystem::path& ownFolder() {
  // Behind a pointer that is never deleted: the removal registered below runs at exit after the
  // destructors of statics made later (a path held by value among them), and must still read it.
  static const std::filesystem::path* const folder = [] {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "sunnybeads-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) finding();
    const auto* made = new std::filesystem::path(pattern);
    atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(ownFolder(), ignored);
    });
    return made;
  }();
  return *folder;
}

// Empties `folder` (made when missing) so one run leaves nothing for the next.
inline void emptyFolder(const std::filesystem::path& folder) {
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  std::filesystem::create_directories(folder, ignored);
}

}  // namespace fuzzing
