/*
 * Appends bytes to an array that is swapped for a larger copy when it is full. used_ is both the
 * number of valid bytes and the index of the next one, so reset() can start over in the same
 * array.
 */
#include "win/io/DByteArrayOutputStream.h"

#include <cstring>

#include "win/io/DByteArrayInputStream.h"
#include "win/io/DDataInputStream.h"

namespace zan::io {

using namespace zan::lang;

DByteArrayOutputStream::DByteArrayOutputStream() : buffer_(new DbyteArray(kGrowth)) {}

void DByteArrayOutputStream::write(DbyteArrayPtr b, int32_t off, int32_t len) {
  checkArrayRange(b, off, len);
  int32_t room = buffer_->length() - used_;
  if (len > room) {
    // With 60 of 64 bytes used, writing 10 asks for 60 + 10 + 64 = 134. The sum is 64-bit so that
    // it cannot wrap before it is compared.
    int64_t wanted = static_cast<int64_t>(used_) + len + kGrowth;
    if (wanted > INT32_MAX) throwException(kIndexOutOfBoundsException);
    growTo(static_cast<int32_t>(wanted));
  }
  if (len > 0) std::memcpy(buffer_->data() + used_, b->data() + off, static_cast<size_t>(len));
  used_ += len;
}

void DByteArrayOutputStream::write(int32_t value) {
  if (used_ >= buffer_->length()) growTo(buffer_->length() + kGrowth);
  buffer_->data()[used_++] = static_cast<uint8_t>(value);
}

void DByteArrayOutputStream::close() {
  buffer_.release();
  used_ = 0;
}

DbyteArrayPtr DByteArrayOutputStream::toByteArray() {
  DbyteArrayPtr copy = new DbyteArray(used_);
  if (used_ > 0) std::memcpy(copy->data(), buffer_->data(), static_cast<size_t>(used_));
  return copy;
}

DStringPtr DByteArrayOutputStream::toString() {
  // The first two bytes are taken as the record's byte count, so the content has to start with a
  // record as DDataOutputStream::writeUTF lays it out.
  DDataInputStreamPtr in = new DDataInputStream(new DByteArrayInputStream(buffer_));
  return DDataInputStream::readUTF(in);
}

void DByteArrayOutputStream::growTo(int32_t capacity) {
  DbyteArrayPtr grown = new DbyteArray(capacity);
  int32_t kept = used_ < capacity ? used_ : capacity;
  if (kept > 0) std::memcpy(grown->data(), buffer_->data(), static_cast<size_t>(kept));
  used_ = kept;
  buffer_ = grown;
}

}  // namespace zan::io
