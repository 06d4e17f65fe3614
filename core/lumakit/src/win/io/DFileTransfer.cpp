/*
 * Checks an array range before a file stream hands its address to the system.
 */
#include "win/io/DFileTransfer.h"

namespace zan::io {

using namespace zan::lang;

void checkFileTransfer(const DbyteArrayPtr& b, int32_t off, int32_t len) {
  // Tested first, so off 12 in a 10-byte array ends here, while off 8 with len 5 fails below
  // because 13 exceeds 10.
  if (b.isNull() || off > b->length() || len == 0) throwException(kIOException);
  if (off < 0 || len < 0 || static_cast<int64_t>(off) + len > b->length()) {
    throwException(kArrayIndexOutOfBoundsException);
  }
}

}  // namespace zan::io
