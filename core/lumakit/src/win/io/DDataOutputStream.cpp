/*
 * Splits numbers and text into single bytes for the wrapped stream, keeping no buffer of its own.
 * The numbers go through writeBigEndian, highest byte first, and writeUTF uses it for the byte
 * count in front of the text.
 */
#include "win/io/DDataOutputStream.h"

namespace zan::io {

using namespace zan::lang;

void DDataOutputStream::write(DbyteArrayPtr b, int32_t off, int32_t len) {
  out_->write(std::move(b), off, len);
}

void DDataOutputStream::writeBigEndian(uint64_t value, int count) {
  // For 1234 hex and a count of 2 the shifts are 8 and 0, which write 12 and then 34.
  for (int shift = (count - 1) * 8; shift >= 0; shift -= 8) {
    out_->write(static_cast<int32_t>((value >> shift) & 0xFF));
  }
}

void DDataOutputStream::writeShort(int32_t value) {
  writeBigEndian(static_cast<uint16_t>(value), 2);
}

void DDataOutputStream::writeInt(int32_t value) {
  writeBigEndian(static_cast<uint32_t>(value), 4);
}

void DDataOutputStream::writeLong(int64_t value) {
  writeBigEndian(static_cast<uint64_t>(value), 8);
}

int64_t DDataOutputStream::utfLength(std::u16string_view text) {
  int64_t n = 0;
  // A zero unit fails the first test and takes two bytes, C0 80, so encoded text holds no zero
  // byte.
  for (char16_t unit : text) n += (unit >= 1 && unit <= 0x7F) ? 1 : (unit <= 0x7FF ? 2 : 3);
  return n;
}

void DDataOutputStream::writeUTF(DStringPtr text) {
  std::u16string_view units = text->view();
  int64_t n = utfLength(units);
  if (n > kMaxUtfBytes) throwException(kUTFDataFormatException);
  writeBigEndian(static_cast<uint64_t>(n), 2);
  for (char16_t u : units) {
    // These ranges must match those in utfLength, or the count already written would not fit the
    // bytes that follow.
    if (u >= 1 && u <= 0x7F) {
      out_->write(u);
    } else if (u <= 0x7FF) {
      out_->write(0xC0 | ((u >> 6) & 0x1F));
      out_->write(0x80 | (u & 0x3F));
    } else {
      out_->write(0xE0 | (u >> 12));
      out_->write(0x80 | ((u >> 6) & 0x3F));
      out_->write(0x80 | (u & 0x3F));
    }
  }
}

}  // namespace zan::io
