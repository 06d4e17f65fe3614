/*
 * Allocates a glyph's cells as one zeroed block and points each row into it, so writes through the
 * row pointers are what hasInk later scans.
 */
#include "win/microedition/lcdui/DCharMask.h"

#include <algorithm>

namespace zan::microedition::lcdui {

DCharMask::DCharMask(int32_t code, int32_t width, int32_t height)
    : code_(code), width_(std::max(0, width)), height_(std::max(0, height)) {
  const size_t columns = static_cast<size_t>(width_);
  const size_t cells = columns * static_cast<size_t>(height_);
  // At least one byte, so a glyph with no area still has a valid block.
  cells_ = std::make_unique<uint8_t[]>(std::max<size_t>(cells, 1));
  rows_.resize(static_cast<size_t>(height_));
  // With width 3, row 2 starts at byte 6.
  for (size_t r = 0; r < rows_.size(); ++r) rows_[r] = cells_.get() + r * columns;
}

bool DCharMask::hasInk() const {
  const size_t cells = static_cast<size_t>(width_) * static_cast<size_t>(height_);
  return std::any_of(cells_.get(), cells_.get() + cells, [](uint8_t cell) { return cell != 0; });
}

}  // namespace zan::microedition::lcdui
