// One animation of an image set: frames made of pieces (a frame of the set's frame table placed
// at an offset, optionally mirrored, shown or hidden by a condition) and, optionally, per frame a
// list of tagged rectangles that the GUI places text and tracks in.
//
// Rows are flat 16-bit arrays. A row of exactly one element is an alias: it names another frame
// of the same animation whose row stands in for it. Any other frame row holds kPieceWords values
// per piece and any other tag row kTagWords values per tag.
#pragma once

#include <cstdint>

#include "Animation.ptr"
#include "GameImageArray.ptr"
#include "win/io/DDataInputStream.ptr"
#include "win/lang/DObject.h"
#include "win/lang/DshortArray.h"
#include "win/lang/DshortArray2d.h"

namespace gamelib {

// The box of a frame's pieces, grown piece by piece from the empty box. Width and height are
// taken with 32-bit wrap-around, so the empty box (minimum 0x7FFFFFFF, maximum 0x80000000)
// measures 1 x 1.
struct PieceBox {
  static constexpr int32_t kEmptyMinimum = INT32_MAX;
  static constexpr int32_t kEmptyMaximum = INT32_MIN;

  void include(int32_t x, int32_t y, int32_t width, int32_t height);
  int32_t width() const { return wrappedDifference(maxX, minX); }
  int32_t height() const { return wrappedDifference(maxY, minY); }
  static int32_t wrappedDifference(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
  }

  int32_t minX = kEmptyMinimum;
  int32_t minY = kEmptyMinimum;
  int32_t maxX = kEmptyMaximum;
  int32_t maxY = kEmptyMaximum;
};

class Animation : public zan::lang::DObject {
 public:
  // Record head: frame count and the flag of the two header values.
  static constexpr int32_t kHeaderValuesFlag = 0x8000;
  static constexpr int32_t kFrameCountMask = 0x7FFF;
  // First byte of a frame or tag entry: alias flag and target, or the entry count.
  static constexpr int32_t kAliasFlag = 0x80;
  static constexpr int32_t kAliasTargetMask = 0x7F;
  static constexpr int32_t kConditionMask = 0xFF;
  static constexpr int32_t kTagFlagMask = 0xFF;

  // A piece: offset x, offset y, image word, condition.
  static constexpr int32_t kPieceWords = 4;
  enum PieceWord { kPieceX, kPieceY, kPieceImage, kPieceCondition };
  // Image word: frame-table index and the mirrored flag.
  static constexpr int32_t kImageIndexMask = 0x7FFF;
  static constexpr int32_t kMirroredFlag = 0x8000;

  // A tag: id, x, y, width, height.
  static constexpr int32_t kTagWords = 5;
  enum TagWord { kTagId, kTagX, kTagY, kTagWidth, kTagHeight };

  Animation() = default;
  const char* getClassName() const override { return "Animation"; }

  // Reads one animation record. The fields are filled as the record is read, so a record cut
  // short keeps what was read before the end of data raised EOFException; a tag table is
  // installed only when read to its end. frameTable supplies the sizes for frame 0's box.
  void load(zan::io::DDataInputStreamPtr in, GameImageArrayPtr frameTable);

  // Looks in the tags of one frame (following one alias) for the first tag with the id; on
  // success writes its rectangle and answers 1, else answers 0 and leaves the slots alone.
  int32_t findRecord(int32_t id, int32_t frame, int32_t& x, int32_t& y, int32_t& width,
                     int32_t& height) const;

  // Number of frame rows (0 before loading).
  int32_t frameCount() const { return frames_.isNull() ? 0 : frames_->length(); }
  zan::lang::DshortArray2dPtr getFrames() const { return frames_; }
  // Null when the record has no (complete) tag table.
  zan::lang::DshortArray2dPtr getTags() const { return tags_; }
  // The row of a frame with one alias followed: a one-element row names the frame whose row is
  // used instead (one hop only).
  static zan::lang::DshortArrayPtr resolveAlias(const zan::lang::DshortArray2dPtr& rows,
                                                int32_t index);

  int32_t getMinX() const { return minX_; }
  int32_t getMinY() const { return minY_; }
  int32_t getWidth() const { return width_; }
  int32_t getHeight() const { return height_; }
  int32_t getRight() const { return right_; }
  int32_t getBottom() const { return bottom_; }
  int32_t getHeaderValue(int32_t which) const { return which == 0 ? headerValue0_ : headerValue1_; }

  // The box of the frame drawn last.
  void setBox(const PieceBox& box);

 private:
  // While loading, width and height hold the maxima.
  void storeLoadingBox(const PieceBox& box);
  zan::lang::DshortArrayPtr readFrameRow(zan::io::DDataInputStream& in, bool isFrameZero,
                                         const GameImageArrayPtr& frameTable, PieceBox& box);
  static zan::lang::DshortArray2dPtr readTagTable(zan::io::DDataInputStream& in, int32_t rows);

  zan::lang::DshortArray2dPtr frames_;
  zan::lang::DshortArray2dPtr tags_;
  int32_t minX_ = 0;
  int32_t minY_ = 0;
  int32_t width_ = 0;
  int32_t height_ = 0;
  int32_t headerValue0_ = 0;
  int32_t headerValue1_ = 0;
  int32_t right_ = 0;
  int32_t bottom_ = 0;
};

}  // namespace gamelib
