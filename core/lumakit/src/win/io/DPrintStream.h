// Forwards to an optional target; without one everything written is dropped. The system's
// standard output and error streams have no target.
#pragma once

#include "win/io/DOutputStream.h"
#include "win/io/DPrintStream.ptr"

namespace zan::io {

class DPrintStream : public DOutputStream {
 public:
  explicit DPrintStream(DOutputStreamPtr target = nullptr) : target_(std::move(target)) {}

  void finalize() override { close(); }
  using DOutputStream::write;
  void write(zan::lang::DbyteArrayPtr b, int32_t off, int32_t len) override {
    if (target_) target_->write(std::move(b), off, len);
  }
  void write(int32_t value) override {
    if (target_) target_->write(value);
  }
  void flush() override {
    if (target_) target_->flush();
  }
  void close() override {
    if (target_) target_->close();
  }

 private:
  DOutputStreamPtr target_;
};

}  // namespace zan::io
