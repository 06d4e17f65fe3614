// Reads big-endian numbers and modified UTF-8 text records from a wrapped stream. Typed reads
// take every byte first and raise EOFException if any was missing.
#pragma once

#include "win/io/DDataInputStream.ptr"
#include "win/io/DInputStream.h"
#include "win/lang/DString.h"

namespace zan::io {

class DDataInputStream : public DInputStream {
 public:
  explicit DDataInputStream(DInputStreamPtr in) : in_(std::move(in)) {}

  using DInputStream::read;
  int32_t available() override { return in_->available(); }
  int32_t read(zan::lang::DbyteArrayPtr b, int32_t off, int32_t len) override;
  int32_t read() override { return in_->read(); }
  int64_t skip(int64_t n) override { return in_->skip(n); }
  // The wrapped stream stays open: its owner closes it.
  void close() override {}
  void reset() override {}

  bool readBoolean();
  int32_t readByte();
  int32_t readUnsignedByte();
  int32_t readShort();
  int32_t readUnsignedShort();
  int32_t readInt();
  int64_t readLong();
  // Fills the whole array or raises EOFException.
  void readFully(zan::lang::DbyteArrayPtr b);
  zan::lang::DStringPtr readUTF();
  // One text record: a 16-bit byte count and modified UTF-8; malformed text raises
  // UTFDataFormatException after the record's bytes were read.
  static zan::lang::DStringPtr readUTF(DDataInputStreamPtr in);

 private:
  // The next `count` bytes, big-endian, as one unsigned number.
  uint64_t readBigEndian(int count);

  DInputStreamPtr in_;
};

}  // namespace zan::io
