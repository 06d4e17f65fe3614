// Abstract byte output.
#pragma once

#include <cstdint>

#include "win/io/DOutputStream.ptr"
#include "win/lang/DObject.h"
#include "win/lang/DbyteArray.h"

namespace zan::io {

// The base of the output streams: a subclass supplies the ranged write, the single-byte write and
// close, and the whole-array write is built on the first.
class DOutputStream : public zan::lang::DObject {
 public:
  virtual void write(zan::lang::DbyteArrayPtr b, int32_t off, int32_t len) = 0;
  virtual void write(zan::lang::DbyteArrayPtr b);
  // Writes the low 8 bits.
  virtual void write(int32_t value) = 0;
  // Does nothing by default, which suits streams that hold nothing back.
  virtual void flush() {}
  virtual void close() = 0;
};

}  // namespace zan::io
