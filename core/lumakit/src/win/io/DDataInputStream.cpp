/*
 * Builds typed values from the single bytes of the wrapped stream. The number reads go through
 * readBigEndian and differ in the cast that narrows its unsigned result. A text record is read in
 * full by readUnsignedShort and readFully before it is decoded, so malformed text leaves the
 * stream at the start of the next record.
 */
#include "win/io/DDataInputStream.h"

#include <string>

namespace zan::io {

using namespace zan::lang;

namespace {

[[noreturn]] void malformed() {
  throwException(kUTFDataFormatException);
}

bool isContinuation(uint8_t byte) {
  return (byte & 0xC0) == 0x80;
}

// Decodes modified UTF-8; overlong forms are accepted.
std::u16string decodeModifiedUtf8(const uint8_t* bytes, int32_t n) {
  std::u16string text;
  text.reserve(static_cast<size_t>(n));
  int32_t i = 0;
  while (i < n) {
    uint8_t c = bytes[i];
    // The top four bits give the length of the sequence: 0 to 7 one byte, 12 and 13 two, 14 three.
    // The rest, a stray continuation byte (8 to 11) or a four-byte lead (15), is malformed.
    switch (c >> 4) {
      case 0:
      case 1:
      case 2:
      case 3:
      case 4:
      case 5:
      case 6:
      case 7:
        text.push_back(c);
        i += 1;
        break;
      case 12:
      case 13: {
        // The index moves first, so the test against n comes before the continuation byte is read
        // and a sequence cut off by the record's end is refused. C3 A9 gives (3 << 6) | 29 hex =
        // U+00E9.
        i += 2;
        if (i > n || !isContinuation(bytes[i - 1])) malformed();
        text.push_back(static_cast<char16_t>(((c & 0x1F) << 6) | (bytes[i - 1] & 0x3F)));
        break;
      }
      case 14: {
        i += 3;
        if (i > n || !isContinuation(bytes[i - 2]) || !isContinuation(bytes[i - 1])) malformed();
        // Each sequence yields one UTF-16 unit, so a character above U+FFFF arrives as two
        // sequences, one per surrogate. E2 82 AC gives 2000 + 80 + 2C hex = U+20AC.
        text.push_back(static_cast<char16_t>(((c & 0x0F) << 12) | ((bytes[i - 2] & 0x3F) << 6) |
                                             (bytes[i - 1] & 0x3F)));
        break;
      }
      default:
        malformed();
    }
  }
  return text;
}

}  // namespace

int32_t DDataInputStream::read(DbyteArrayPtr b, int32_t off, int32_t len) {
  return in_->read(std::move(b), off, len);
}

uint64_t DDataInputStream::readBigEndian(int count) {
  uint64_t value = 0;
  bool ended = false;
  for (int i = 0; i < count; ++i) {
    int32_t c = in_->read();
    // The loop goes on after an end so that every byte is asked for; the FF that -1 turns into is
    // never returned, because the check below raises first.
    if (c == -1) ended = true;
    value = (value << 8) | static_cast<uint8_t>(c);
  }
  if (ended) throwException(kEOFException);
  return value;
}

bool DDataInputStream::readBoolean() {
  return readBigEndian(1) != 0;
}
int32_t DDataInputStream::readByte() {
  // The narrow cast brings the sign back: FF is -1 here and 255 in readUnsignedByte.
  return static_cast<int8_t>(readBigEndian(1));
}
int32_t DDataInputStream::readUnsignedByte() {
  return static_cast<int32_t>(readBigEndian(1));
}
int32_t DDataInputStream::readShort() {
  return static_cast<int16_t>(readBigEndian(2));
}
int32_t DDataInputStream::readUnsignedShort() {
  return static_cast<int32_t>(readBigEndian(2));
}
int32_t DDataInputStream::readInt() {
  return static_cast<int32_t>(readBigEndian(4));
}
int64_t DDataInputStream::readLong() {
  return static_cast<int64_t>(readBigEndian(8));
}

void DDataInputStream::readFully(DbyteArrayPtr b) {
  int32_t len = b->length() > 0 ? b->length() : 0;
  int32_t off = 0;
  while (off < len) {
    int32_t n = in_->read(b, off, len - off);
    // Array reads may be short, hence the loop, and report the end as 0 or less; without this test
    // the loop would never finish there.
    if (n <= 0) throwException(kEOFException);
    off += n;
  }
}

DStringPtr DDataInputStream::readUTF() {
  int32_t n = readUnsignedShort();
  DbyteArrayPtr bytes = new DbyteArray(n);
  readFully(bytes);
  return new DString(decodeModifiedUtf8(bytes->data(), n));
}

DStringPtr DDataInputStream::readUTF(DDataInputStreamPtr in) {
  return in->readUTF();
}

}  // namespace zan::io
