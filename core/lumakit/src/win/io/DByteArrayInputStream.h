// Reads the bytes of an array from the start; reset() rewinds, close() lets the array go.
#pragma once

#include "win/io/DByteArrayInputStream.ptr"
#include "win/io/DInputStream.h"

namespace zan::io {

class DByteArrayInputStream : public DInputStream {
 public:
  // A null array raises NullPointerException.
  explicit DByteArrayInputStream(zan::lang::DbyteArrayPtr buffer);

  using DInputStream::read;
  int32_t available() override { return count_ - pos_; }
  int32_t read(zan::lang::DbyteArrayPtr b, int32_t off, int32_t len) override;
  int32_t read() override;
  void close() override;
  void reset() override { pos_ = 0; }
  // Skips min(n, available()) bytes; a negative n skips nothing.
  int64_t skip(int64_t n) override;

 private:
  zan::lang::DbyteArrayPtr buffer_;
  int32_t count_;
  int32_t pos_ = 0;
};

}  // namespace zan::io
