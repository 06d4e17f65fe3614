// One rendered glyph: a width x height cell of bytes, 0 for background and 0xFF for ink, row 0
// at the top of the font's line. Immutable once its renderer has filled it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "win/lang/DObject.h"
#include "win/microedition/lcdui/DCharMask.ptr"

namespace zan::microedition::lcdui {

class DCharMask : public zan::lang::DObject {
 public:
  static constexpr uint8_t kInk = 0xFF;

  // A zero-filled cell; a negative side counts as 0.
  DCharMask(int32_t code, int32_t width, int32_t height);
  const char* getClassName() const override { return "DCharMask"; }

  int32_t getCode() const { return code_; }
  int32_t getWidth() const { return width_; }
  int32_t getHeight() const { return height_; }
  // Row r (0 <= r < height) of width bytes.
  const uint8_t* row(int32_t r) const { return rows_[static_cast<size_t>(r)]; }
  bool hasInk() const;

  // The row pointers a renderer fills.
  uint8_t* const* rows() { return rows_.data(); }

 private:
  int32_t code_;
  int32_t width_;
  int32_t height_;
  std::unique_ptr<uint8_t[]> cells_;
  std::vector<uint8_t*> rows_;
};

}  // namespace zan::microedition::lcdui
