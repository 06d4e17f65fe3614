/*
 * Supplies the shared parts of the input streams: two reads built on the abstract ones, and the
 * range check for array transfers.
 */
#include "win/io/DInputStream.h"

namespace zan::io {

using namespace zan::lang;

int32_t DInputStream::read(uint8_t* buffer, int32_t len) {
  if (buffer == nullptr) throwException(kNullPointerException);
  if (len < 0) throwException(kIndexOutOfBoundsException);
  int32_t i = 0;
  for (; i < len; ++i) {
    int32_t c = read();
    if (c == -1) break;
    buffer[i] = static_cast<uint8_t>(c);
  }
  // If 3 of 5 bytes arrive the answer is 3; a len of 0 gives 0, not -1.
  return (i == 0 && len > 0) ? -1 : i;
}

int32_t DInputStream::read(DbyteArrayPtr b) {
  // Read before the call, since b is moved from there.
  int32_t length = b->length();
  return read(std::move(b), 0, length);
}

void checkArrayRange(const DbyteArrayPtr& b, int32_t off, int32_t len) {
  if (b.isNull()) throwException(kNullPointerException);
  // Added in 64 bits, so a huge off plus len cannot wrap to a small end.
  int64_t end = static_cast<int64_t>(off) + len;
  if (off < 0 || len < 0 || end > b->length()) throwException(kIndexOutOfBoundsException);
}

}  // namespace zan::io
