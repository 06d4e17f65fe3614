// A cursor over the bytes of a 7z entry table that never reads past them: a read beyond the
// end answers 0 and marks the reader failed, so a parser checks ok() once at the end of a step
// instead of after every byte.
#pragma once

#include <cstddef>
#include <cstdint>

namespace sevenzip {

class TableReader {
 public:
  TableReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  bool ok() const { return ok_; }
  size_t position() const { return at_; }
  size_t remaining() const { return size_ - at_; }
  const uint8_t* data() const { return data_; }

  uint8_t byte();
  // A number as the table stores it: the leading one bits of the first byte count the bytes
  // that follow, little-endian, above the first byte's remaining bits.
  uint64_t number();
  uint32_t uint32();
  void skip(uint64_t count);
  void fail();

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
  bool ok_ = true;
};

}  // namespace sevenzip
