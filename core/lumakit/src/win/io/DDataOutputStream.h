// Writes big-endian numbers and modified UTF-8 text records to a wrapped stream.
#pragma once

#include "win/io/DDataOutputStream.ptr"
#include "win/io/DOutputStream.h"
#include "win/lang/DString.h"

namespace zan::io {

class DDataOutputStream : public DOutputStream {
 public:
  static constexpr int32_t kMaxUtfBytes = 65535;

  explicit DDataOutputStream(DOutputStreamPtr out) : out_(std::move(out)) {}

  using DOutputStream::write;
  void write(zan::lang::DbyteArrayPtr b, int32_t off, int32_t len) override;
  void write(int32_t value) override { out_->write(value); }
  void flush() override { out_->flush(); }
  // Closes the wrapped stream too.
  void close() override { out_->close(); }

  // Also how booleans are written (1 or 0).
  void writeByte(int32_t value) { out_->write(value); }
  void writeShort(int32_t value);
  void writeInt(int32_t value);
  void writeLong(int64_t value);
  // Raises UTFDataFormatException, writing nothing, when the text needs more than 65535 bytes.
  void writeUTF(zan::lang::DStringPtr text);

  // The modified UTF-8 byte count of a text.
  static int64_t utfLength(std::u16string_view text);

 private:
  void writeBigEndian(uint64_t value, int count);

  DOutputStreamPtr out_;
};

}  // namespace zan::io
