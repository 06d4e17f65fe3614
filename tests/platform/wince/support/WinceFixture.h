// A fixture for the file, registry and system stand-ins: a fresh temporary folder holding the
// program folder ("prog", with the program "prog/sunnybeads"), the user's data folder
// (XDG_DATA_HOME = "data") and config folder (XDG_CONFIG_HOME = "config"); all put back after.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

#include "common/ScopedEnv.h"
#include "common/TempFolder.h"
#include "wince/WinCE.h"

namespace wince_test {

namespace fs = std::filesystem;

using test_support::ScopedEnv;

inline std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeAll(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// The device form of a POSIX path: "\" separators, UTF-16.
inline std::u16string device(const fs::path& path) {
  std::u16string wide = path.u16string();
  std::replace(wide.begin(), wide.end(), u'/', u'\\');
  return wide;
}

// Runs `child` in a forked process and answers its exit status (-1 when it did not exit).
inline int inChildProcess(const std::function<int()>& child) {
  const pid_t pid = fork();
  if (pid == 0) _exit(child());
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// The process id of a copy that ran and is gone.
inline pid_t goneProcess() {
  const pid_t pid = fork();
  if (pid == 0) _exit(0);
  int status = 0;
  waitpid(pid, &status, 0);
  return pid;
}

// The tag a temporary file of the copy `pid` on this host carries (wince/Temporaries.h).
inline std::string copyTagOf(pid_t pid) {
  const std::string own = wince::copyTag();
  return own.substr(0, own.find('.') + 1) + std::to_string(pid);
}

// Makes the file look as last changed `seconds` ago.
inline void age(const fs::path& path, int seconds) {
  fs::last_write_time(path, fs::last_write_time(path) - std::chrono::seconds(seconds));
}

class WinceFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.made());
    root = folder_.path();
    program = root / "prog";
    data = root / "data" / "sunnybeads";
    registry = root / "config" / "sunnybeads" / "registry";
    fs::create_directories(program);
    dataHome.set((root / "data").string());
    configHome.set((root / "config").string());
    wince::testing::setModulePath((program / "sunnybeads").string());
  }
  void TearDown() override { wince::testing::setModulePath(std::nullopt); }

  test_support::TempFolder folder_{"wince-test"};
  fs::path root, program, data, registry;
  ScopedEnv dataHome{"XDG_DATA_HOME"};
  ScopedEnv configHome{"XDG_CONFIG_HOME"};
};

}  // namespace wince_test
