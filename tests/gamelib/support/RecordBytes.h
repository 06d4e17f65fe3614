// The big-endian bytes of the game library's binary descriptions (image sets, animations),
// built field by field, and streams that read them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "lumakit/support/FrameworkTestSupport.h"
#include "win/io/DDataInputStream.h"
#include "win/io/DInputStream.h"

namespace gamelib_test {

struct RecordBytes {
  std::vector<uint8_t> data;

  RecordBytes& u8(int32_t v) {
    data.push_back(static_cast<uint8_t>(v));
    return *this;
  }
  RecordBytes& i16(int32_t v) { return u8(v >> 8).u8(v); }
  RecordBytes& rect(int32_t x, int32_t y, int32_t w, int32_t h) {
    return i16(x).i16(y).i16(w).i16(h);
  }
  // A frame's piece: where it stands, its frame-table index and its condition.
  RecordBytes& piece(int32_t x, int32_t y, int32_t image, int32_t condition) {
    return i16(x).i16(y).i16(image).u8(condition);
  }
  // A frame's tag: its id and rectangle.
  RecordBytes& tag(int32_t id, int32_t x, int32_t y, int32_t w, int32_t h) {
    return i16(id).rect(x, y, w, h);
  }
  // The first `size` bytes.
  RecordBytes cut(size_t size) const {
    RecordBytes shorter;
    shorter.data.assign(data.begin(), data.begin() + static_cast<ptrdiff_t>(size));
    return shorter;
  }

  zan::io::DInputStreamPtr stream() const { return test_support::streamOf(data); }
  zan::io::DDataInputStreamPtr dataStream() const {
    return new zan::io::DDataInputStream(stream());
  }
};

}  // namespace gamelib_test
