// Abstract byte input. At the end of the data read() answers -1 (file streams raise instead),
// read(b, off, len) answers 0, and the default raw read answers -1 when nothing was read.
#pragma once

#include <cstdint>

#include "win/io/DInputStream.ptr"
#include "win/lang/DObject.h"
#include "win/lang/DbyteArray.h"

namespace zan::io {

class DInputStream : public zan::lang::DObject {
 public:
  virtual int32_t available() = 0;
  // Reads byte by byte with read() into a raw buffer.
  virtual int32_t read(uint8_t* buffer, int32_t len);
  virtual int32_t read(zan::lang::DbyteArrayPtr b, int32_t off, int32_t len) = 0;
  virtual int32_t read(zan::lang::DbyteArrayPtr b);
  // The next byte 0 to 255, or -1 at the end.
  virtual int32_t read() = 0;
  virtual void close() {}
  virtual void reset() {}
  virtual int64_t skip(int64_t n) = 0;
};

// Raises IndexOutOfBoundsException unless [off, off + len) lies inside the array, and
// NullPointerException for a null array.
void checkArrayRange(const zan::lang::DbyteArrayPtr& b, int32_t off, int32_t len);

}  // namespace zan::io
