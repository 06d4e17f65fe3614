// Collects written bytes in a growing array (64 bytes at first, at least 64 more at a time).
#pragma once

#include "win/io/DByteArrayOutputStream.ptr"
#include "win/io/DOutputStream.h"

namespace zan::io {

class DByteArrayOutputStream : public DOutputStream {
 public:
  static constexpr int32_t kGrowth = 64;

  DByteArrayOutputStream();

  using DOutputStream::write;
  // Raises IndexOutOfBoundsException for a range outside b.
  void write(zan::lang::DbyteArrayPtr b, int32_t off, int32_t len) override;
  void write(int32_t value) override;
  // Writing after close raises NullPointerException.
  void close() override;
  virtual void reset() { used_ = 0; }

  // A new array of exactly the bytes written.
  zan::lang::DbyteArrayPtr toByteArray();
  // The whole buffer read back as one text record.
  zan::lang::DStringPtr toString() override;

  int32_t size() const { return used_; }
  int32_t capacity() const { return buffer_.isNull() ? 0 : buffer_->length(); }

 private:
  void growTo(int32_t capacity);

  zan::lang::DbyteArrayPtr buffer_;
  int32_t used_ = 0;
};

}  // namespace zan::io
