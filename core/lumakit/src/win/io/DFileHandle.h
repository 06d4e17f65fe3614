// The owner of a device file handle: closes it when it goes.
#pragma once

#include <utility>

#include "wince/WinCE.h"

namespace zan::io {

// Holds at most one handle, with INVALID_HANDLE_VALUE meaning none: a move leaves that value in
// the source and reset() skips it, so two objects never close the same handle.
class DFileHandle {
 public:
  DFileHandle() = default;
  explicit DFileHandle(HANDLE handle) : handle_(handle) {}
  DFileHandle(DFileHandle&& other) noexcept
      : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)) {}
  DFileHandle& operator=(DFileHandle&& other) noexcept {
    // The source is emptied before reset() closes the old handle, so both never own the new one.
    if (this != &other) reset(std::exchange(other.handle_, INVALID_HANDLE_VALUE));
    return *this;
  }
  DFileHandle(const DFileHandle&) = delete;
  DFileHandle& operator=(const DFileHandle&) = delete;
  ~DFileHandle() { reset(); }

  HANDLE get() const { return handle_; }
  bool isOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
  void reset(HANDLE handle = INVALID_HANDLE_VALUE) {
    if (isOpen()) CloseHandle(handle_);
    handle_ = handle;
  }

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

}  // namespace zan::io
