// A private runtime folder (XDG_RUNTIME_DIR) for the single-instance lock and socket, so the
// instance of one test is never another's; the old value is put back and the folder removed.
#pragma once

#include <string>

#include "common/ScopedEnv.h"
#include "common/TempFolder.h"

namespace test_support {

class RuntimeFolder {
 public:
  explicit RuntimeFolder(const char* prefix = "runtime") : folder_(prefix) {
    runtime_.set(folder_.path().string());
  }

  std::string path() const { return folder_.path().string(); }
  bool made() const { return folder_.made(); }

 private:
  TempFolder folder_;
  ScopedEnv runtime_{"XDG_RUNTIME_DIR"};
};

}  // namespace test_support
