/*
 * Hands out the bytes of an array it holds by pointer, moving pos_ up towards count_, the array's
 * length when the stream was built. Closing sets both to 0, so later reads find the end before
 * they could touch the released array.
 */
#include "win/io/DByteArrayInputStream.h"

#include <cstring>

namespace zan::io {

using namespace zan::lang;

// count_ is taken from the member because the parameter has been moved from, so buffer_ must stay
// declared before count_.
DByteArrayInputStream::DByteArrayInputStream(DbyteArrayPtr buffer)
    : buffer_(std::move(buffer)), count_(buffer_->length() > 0 ? buffer_->length() : 0) {}

int32_t DByteArrayInputStream::read(DbyteArrayPtr b, int32_t off, int32_t len) {
  checkArrayRange(b, off, len);
  // With 10 bytes, pos_ at 8 and len 5, n is 2.
  int32_t n = len > count_ - pos_ ? count_ - pos_ : len;
  if (n <= 0) return 0;
  std::memcpy(b->data() + off, buffer_->data() + pos_, static_cast<size_t>(n));
  pos_ += n;
  return n;
}

int32_t DByteArrayInputStream::read() {
  if (pos_ >= count_) return -1;
  return buffer_->data()[pos_++];
}

void DByteArrayInputStream::close() {
  buffer_.release();
  count_ = 0;
  pos_ = 0;
}

int64_t DByteArrayInputStream::skip(int64_t n) {
  if (n <= 0) return 0;
  int64_t left = count_ - pos_;
  int64_t skipped = n < left ? n : left;
  pos_ += static_cast<int32_t>(skipped);
  return skipped;
}

}  // namespace zan::io
