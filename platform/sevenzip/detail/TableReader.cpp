/*
 * Bounds-checked little-endian reads over a byte range, where multi-byte reads go through byte()
 * and so share its failure handling.
 */
#include "sevenzip/detail/TableReader.h"

namespace sevenzip {

uint8_t TableReader::byte() {
  if (at_ >= size_) {
    fail();
    return 0;
  }
  return data_[at_++];
}

uint64_t TableReader::number() {
  const uint8_t first = byte();
  uint64_t value = 0;
  uint8_t mask = 0x80;
  for (int i = 0; i < 8; ++i) {
    // Example: 0x81 0x02 has one leading one bit, so value is 0x02 plus (0x01 << 8), 258.
    if ((first & mask) == 0) return value + (static_cast<uint64_t>(first & (mask - 1)) << (8 * i));
    value |= static_cast<uint64_t>(byte()) << (8 * i);
    mask >>= 1;
  }
  return value;
}

uint32_t TableReader::uint32() {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(byte()) << (8 * i);
  return value;
}

void TableReader::skip(uint64_t count) {
  if (count > remaining()) {
    fail();
    return;
  }
  at_ += static_cast<size_t>(count);
}

// Moving to the end makes later byte() calls answer 0 too.
void TableReader::fail() {
  ok_ = false;
  at_ = size_;
}

}  // namespace sevenzip
