/*
 * Reads an animation record from a stream into frame rows, a bounding box and optional tag rows,
 * and looks tags up by id. Loading runs strictly in stream order: head, optional header values,
 * frame rows, tag flag, tag table. Only frame 0 feeds the box, using image sizes from the frame
 * table. Values are stored as unsigned 16-bit words and cast back to signed when used as offsets
 * or sizes.
 */
#include "Animation.h"

#include <algorithm>

#include "GameImage.h"
#include "GameImageArray.h"
#include "win/io/DDataInputStream.h"

using zan::io::DDataInputStream;
using zan::io::DDataInputStreamPtr;
using zan::lang::DshortArray;
using zan::lang::DshortArray2d;
using zan::lang::DshortArray2dPtr;
using zan::lang::DshortArrayPtr;

namespace gamelib {

// A piece at x -2 that is 10 wide moves an empty box to minX -2 and maxX 8, so the width is 10.
void PieceBox::include(int32_t x, int32_t y, int32_t width, int32_t height) {
  // Offsets and sizes are sign-extended 16-bit values, so the sums stay far inside 32 bits.
  minX = std::min(minX, x);
  minY = std::min(minY, y);
  maxX = std::max(maxX, x + width);
  maxY = std::max(maxY, y + height);
}

void Animation::load(DDataInputStreamPtr in, GameImageArrayPtr frameTable) {
  right_ = 0;
  bottom_ = 0;
  // A head of 0x8003 means three frames with two header bytes to read first; 0x0003 means three
  // frames and no such bytes.
  int32_t head = in->readUnsignedShort();
  int32_t frameCount = head;
  if ((head & kHeaderValuesFlag) != 0) {
    headerValue0_ = in->readByte();
    headerValue1_ = in->readByte();
    frameCount = head & kFrameCountMask;
  }

  frames_ = new DshortArray2d(frameCount);
  PieceBox box;
  storeLoadingBox(box);
  for (int32_t f = 0; f < frameCount; ++f) {
    frames_->set(f, readFrameRow(*in, f == 0, frameTable, box));
  }
  // Set only after the last frame row, so a record cut short within the rows leaves right and
  // bottom at 0. setBox then replaces the maxima held during loading with real sizes.
  right_ = box.maxX;
  bottom_ = box.maxY;
  setBox(box);

  // The single-byte read gives -1 at the end, which reads as "a table follows"; reading that
  // table then ends the record with EOFException and no tags.
  int32_t tagFlag = in->read();
  if ((tagFlag & kTagFlagMask) != 0) tags_ = readTagTable(*in, frameCount);
}

int32_t Animation::findRecord(int32_t id, int32_t frame, int32_t& x, int32_t& y, int32_t& width,
                              int32_t& height) const {
  if (tags_.isNull() || frame < 0 || frame >= tags_->length()) return 0;
  DshortArrayPtr row = resolveAlias(tags_, frame);
  // An alias that points to another alias yields a one-element row, and 1 / 5 gives no tags, so
  // the search answers 0.
  const int32_t tagCount = row->length() / kTagWords;
  for (int32_t t = 0; t < tagCount; ++t) {
    const int32_t base = t * kTagWords;
    if (static_cast<int16_t>(row->elementAt(base + kTagId)) != id) continue;
    x = static_cast<int16_t>(row->elementAt(base + kTagX));
    y = static_cast<int16_t>(row->elementAt(base + kTagY));
    width = static_cast<int16_t>(row->elementAt(base + kTagWidth));
    height = static_cast<int16_t>(row->elementAt(base + kTagHeight));
    return 1;
  }
  return 0;
}

DshortArrayPtr Animation::resolveAlias(const DshortArray2dPtr& rows, int32_t index) {
  DshortArrayPtr row = rows->get(index);
  // Length 1 is unmistakable, because other rows are multiples of 4 or 5 long. The index must be
  // valid for the table; it is not checked here.
  if (row->length() == 1) row = rows->get(row->elementAt(0));
  return row;
}

void Animation::setBox(const PieceBox& box) {
  minX_ = box.minX;
  minY_ = box.minY;
  width_ = box.width();
  height_ = box.height();
}

void Animation::storeLoadingBox(const PieceBox& box) {
  minX_ = box.minX;
  minY_ = box.minY;
  width_ = box.maxX;
  height_ = box.maxY;
}

DshortArrayPtr Animation::readFrameRow(DDataInputStream& in, bool isFrameZero,
                                       const GameImageArrayPtr& frameTable, PieceBox& box) {
  int32_t first = in.readUnsignedByte();
  // The byte 0x83 makes this frame an alias of frame 3, while 0x03 announces three pieces. Aliases
  // therefore reach frames 0 to 127 only. If frame 0 is an alias, the box stays empty.
  if ((first & kAliasFlag) != 0) {
    DshortArrayPtr alias = new DshortArray(1);
    alias->elementAt(0) = static_cast<uint16_t>(first & kAliasTargetMask);
    return alias;
  }
  const int32_t pieceCount = first;
  DshortArrayPtr row = new DshortArray(pieceCount * kPieceWords);
  uint16_t* words = row->data();
  for (int32_t p = 0; p < pieceCount; ++p) {
    uint16_t* piece = words + p * kPieceWords;
    piece[kPieceX] = static_cast<uint16_t>(in.readShort());
    piece[kPieceY] = static_cast<uint16_t>(in.readShort());
    piece[kPieceImage] = static_cast<uint16_t>(in.readShort());
    piece[kPieceCondition] = static_cast<uint16_t>(in.readByte() & kConditionMask);
    if (!isFrameZero) continue;
    // The mask drops the mirrored flag, which would otherwise become part of the table index.
    GameImage* image = frameTable->get(piece[kPieceImage] & kImageIndexMask).get();
    box.include(static_cast<int16_t>(piece[kPieceX]), static_cast<int16_t>(piece[kPieceY]),
                image->getWidth(), image->getHeight());
    // Stored after each piece, so that the end of data in the middle of frame 0 still leaves the
    // box of the pieces already read.
    storeLoadingBox(box);
  }
  return row;
}

DshortArray2dPtr Animation::readTagTable(DDataInputStream& in, int32_t rows) {
  DshortArray2dPtr table = new DshortArray2d(rows);
  for (int32_t f = 0; f < rows; ++f) {
    int32_t first = in.readUnsignedByte();
    if ((first & kAliasFlag) != 0) {
      DshortArrayPtr alias = new DshortArray(1);
      alias->elementAt(0) = static_cast<uint16_t>(first & kAliasTargetMask);
      table->set(f, alias);
      continue;
    }
    // A count of 0 gives an empty row, which means a frame without tags and not an alias.
    DshortArrayPtr row = new DshortArray(first * kTagWords);
    for (int32_t i = 0; i < row->length(); ++i) {
      row->elementAt(i) = static_cast<uint16_t>(in.readShort());
    }
    table->set(f, row);
  }
  return table;
}

}  // namespace gamelib
