// Animation records read from hand-built bytes: head and header values, pieces and aliases, the
// box of frame 0, tag tables (absent, aliased, cut short) and the tag lookup.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Animation.h"
#include "GameImage.h"
#include "GameImageArray.h"
#include "gamelib/support/RecordBytes.h"
#include "lumakit/support/FrameworkTestSupport.h"

namespace {

using gamelib::Animation;
using gamelib::AnimationPtr;
using gamelib::GameImage;
using gamelib::GameImageArray;
using gamelib::GameImageArrayPtr;
using namespace zan::io;
using namespace zan::lang;

// Big-endian bytes of a record.
using Bytes = gamelib_test::RecordBytes;

using test_support::codeOf;

// Frames of sizes 4 x 5, 2 x 2 and 3 x 1 (the rectangles' places do not matter here).
GameImageArrayPtr frameTable() {
  // No picture is given, as the tests need only sizes. The valid indices are 0 to 2, so a piece
  // that names 3 is the first one outside.
  GameImageArrayPtr frames = new GameImageArray(3);
  frames->set(0, new GameImage(nullptr, 0, 0, 4, 5));
  frames->set(1, new GameImage(nullptr, 4, 0, 2, 2));
  frames->set(2, new GameImage(nullptr, 6, 0, 3, 1));
  return frames;
}

// For records whose animation is wanted only when loading succeeds. Tests that look at a partly
// read animation call its load themselves, so that the object outlives the exception.
AnimationPtr load(const Bytes& bytes) {
  AnimationPtr animation = new Animation();
  animation->load(bytes.dataStream(), frameTable());
  return animation;
}

std::vector<int32_t> rowOf(const Animation& animation, int32_t frame) {
  DshortArrayPtr row = animation.getFrames()->get(frame);
  std::vector<int32_t> values;
  // The cast restores the sign of a 16-bit element: 0x8001 comes out as -32767.
  for (int32_t i = 0; i < row->length(); ++i)
    values.push_back(static_cast<int16_t>(row->elementAt(i)));
  return values;
}

TEST(AnimationLoad, ReadsHeaderValuesPiecesAndAliases) {
  Bytes bytes;
  // The top bit of the head says that two signed header bytes follow, and the other bits count the
  // frames: 0x8003 is the flag plus 3, and 0xFD reads as -3.
  bytes.i16(0x8003).u8(0xFD).u8(7);                           // 3 frames, header -3, 7
  bytes.u8(2).piece(-2, 3, 0, 0).piece(1, -1, 0x8001, 0xFF);  // frame 0: two pieces
  // A count byte with its top bit set is an alias: 0x82 without that bit is 2. It may point
  // forward, as frame 2 has not been read yet.
  bytes.u8(0x82);                                             // frame 1: alias of 2
  bytes.u8(0);                                                // frame 2: no pieces
  bytes.u8(0);                                                // no tags
  AnimationPtr animation = load(bytes);

  EXPECT_EQ(animation->getHeaderValue(0), -3);
  EXPECT_EQ(animation->getHeaderValue(1), 7);
  ASSERT_EQ(animation->frameCount(), 3);
  // A piece takes four elements. Its last value is unsigned, so 0xFF stays 255. An alias is a row
  // of one element, a length that pieces cannot produce.
  EXPECT_EQ(rowOf(*animation, 0), (std::vector<int32_t>{-2, 3, 0, 0, 1, -1, -32767, 255}));
  EXPECT_EQ(rowOf(*animation, 1), (std::vector<int32_t>{2}));
  EXPECT_EQ(rowOf(*animation, 2), (std::vector<int32_t>{}));
  EXPECT_TRUE(animation->getTags().isNull());
}

TEST(AnimationLoad, HeadWithoutFlagCarriesNoHeaderValues) {
  Bytes bytes;
  // Without the flag, the byte after the head is already the piece count of frame 0.
  bytes.i16(1).u8(1).piece(0, 0, 2, 0).u8(0);
  AnimationPtr animation = load(bytes);
  EXPECT_EQ(animation->getHeaderValue(0), 0);
  EXPECT_EQ(animation->getHeaderValue(1), 0);
  EXPECT_EQ(animation->frameCount(), 1);
}

TEST(AnimationLoad, BoxDescribesFrameZeroOnly) {
  Bytes bytes;
  bytes.i16(2);
  bytes.u8(2).piece(-2, 3, 0, 0).piece(1, -1, 1, 4);  // 4 x 5 at (-2, 3), 2 x 2 at (1, -1)
  bytes.u8(1).piece(100, 100, 0, 0);                  // frame 1 does not count
  bytes.u8(0);
  AnimationPtr animation = load(bytes);
  // The box spans both pieces: x from -2 to max(-2 + 4, 1 + 2) = 3 and y from -1 to max(3 + 5, -1
  // + 2) = 8, which gives 5 by 9.
  EXPECT_EQ(animation->getMinX(), -2);
  EXPECT_EQ(animation->getMinY(), -1);
  EXPECT_EQ(animation->getRight(), 3);
  EXPECT_EQ(animation->getBottom(), 8);
  EXPECT_EQ(animation->getWidth(), 5);
  EXPECT_EQ(animation->getHeight(), 9);
}

TEST(AnimationLoad, EmptyFrameZeroLeavesTheEmptyBox) {
  Bytes bytes;
  bytes.i16(1).u8(0).u8(0);
  AnimationPtr animation = load(bytes);
  // With no piece to narrow them, the bounds keep their extreme starting values. The width is then
  // INT32_MIN - INT32_MAX, which is 1 in wrapping 32-bit arithmetic.
  EXPECT_EQ(animation->getMinX(), INT32_MAX);
  EXPECT_EQ(animation->getMinY(), INT32_MAX);
  EXPECT_EQ(animation->getRight(), INT32_MIN);
  EXPECT_EQ(animation->getBottom(), INT32_MIN);
  EXPECT_EQ(animation->getWidth(), 1);
  EXPECT_EQ(animation->getHeight(), 1);
}

TEST(AnimationLoad, PieceOfFrameZeroOutsideTheFrameTableIsRefused) {
  Bytes bytes;
  bytes.i16(1).u8(1).piece(0, 0, 3, 0).u8(0);
  EXPECT_EQ(codeOf([&] { load(bytes); }), kArrayIndexOutOfBoundsException);
}

TEST(AnimationLoad, LaterFramesAreNotCheckedAgainstTheFrameTable) {
  Bytes bytes;
  // Only frame 0 needs picture sizes, for the box, so 0x7FFF passes in frame 1.
  bytes.i16(2).u8(0).u8(1).piece(0, 0, 0x7FFF, 0).u8(0);
  EXPECT_EQ(load(bytes)->frameCount(), 2);
}

TEST(AnimationLoad, EndOfDataInsideTheFramesKeepsWhatWasRead) {
  Bytes bytes;
  // Frame 0 is complete; frame 1 announces one piece but the data ends after two bytes of it. The
  // frame list already has its full length by then, so frames 1 and 2 are null entries.
  bytes.i16(0x8003).u8(1).u8(2).u8(1).piece(0, 0, 0, 0).u8(1).i16(5);
  AnimationPtr animation = new Animation();
  EXPECT_EQ(codeOf([&] { animation->load(bytes.dataStream(), frameTable()); }), kEOFException);
  EXPECT_EQ(animation->getHeaderValue(0), 1);
  ASSERT_EQ(animation->frameCount(), 3);
  EXPECT_EQ(rowOf(*animation, 0), (std::vector<int32_t>{0, 0, 0, 0}));
  EXPECT_TRUE(animation->getFrames()->get(1).isNull());
  EXPECT_TRUE(animation->getFrames()->get(2).isNull());
}

// Three frames without pieces; frame 1's tags alias frame 0's.
Bytes taggedRecord() {
  Bytes bytes;
  bytes.i16(3).u8(0).u8(0).u8(0);
  bytes.u8(1);                                            // a tag table follows
  bytes.u8(2).tag(7, 1, 2, 30, 40).tag(9, -5, -6, 7, 8);  // frame 0
  bytes.u8(0x80);                                         // frame 1: frame 0's tags
  bytes.u8(1).tag(7, 11, 12, 13, 14);                     // frame 2
  return bytes;
}

TEST(AnimationTags, FindRecordCases) {
  AnimationPtr animation = load(taggedRecord());
  struct Case {
    int32_t id;
    int32_t frame;
    int32_t found;
    int32_t x, y, w, h;
  };
  const Case cases[] = {
      {7, 0, 1, 1, 2, 30, 40},   {9, 0, 1, -5, -6, 7, 8},    {7, 1, 1, 1, 2, 30, 40},
      {9, 1, 1, -5, -6, 7, 8},   {7, 2, 1, 11, 12, 13, 14},  {9, 2, 0, -1, -1, -1, -1},
      {8, 0, 0, -1, -1, -1, -1}, {7, -1, 0, -1, -1, -1, -1}, {7, 3, 0, -1, -1, -1, -1},
  };
  for (const Case& c : cases) {
    // The start value -1 shows that a miss leaves the outputs untouched. Frames -1 and 3 lie
    // outside the record and count as misses, not as errors.
    int32_t x = -1, y = -1, w = -1, h = -1;
    EXPECT_EQ(animation->findRecord(c.id, c.frame, x, y, w, h), c.found)
        << "id " << c.id << " frame " << c.frame;
    EXPECT_EQ((std::vector<int32_t>{x, y, w, h}), (std::vector<int32_t>{c.x, c.y, c.w, c.h}))
        << "id " << c.id << " frame " << c.frame;
  }
}

TEST(AnimationTags, TagFlagZeroMeansNoTagsForAnyFrame) {
  Bytes bytes;
  bytes.i16(2).u8(0).u8(0).u8(0);
  AnimationPtr animation = load(bytes);
  // Frames -1 and 2 are the nearest ones outside the two that exist.
  for (int32_t frame = -1; frame <= 2; ++frame) {
    int32_t x = 0, y = 0, w = 0, h = 0;
    EXPECT_EQ(animation->findRecord(0, frame, x, y, w, h), 0);
  }
}

TEST(AnimationTags, AnyNonZeroFlagByteStartsATable) {
  Bytes bytes;
  bytes.i16(1).u8(0).u8(0x40).u8(1).tag(3, 4, 5, 6, 7);
  AnimationPtr animation = load(bytes);
  int32_t x = 0, y = 0, w = 0, h = 0;
  EXPECT_EQ(animation->findRecord(3, 0, x, y, w, h), 1);
  EXPECT_EQ(h, 7);
}

TEST(AnimationTags, MissingOrCutShortTableCountsAsAbsent) {
  Bytes noFlag;
  noFlag.i16(1).u8(0);  // the data ends where the flag should be
  Bytes cutShort;
  // The tags of frame 0 are complete, but frame 1 announces two and ends after two bytes. The
  // whole table is then dropped, including the part that was read.
  cutShort.i16(2).u8(0).u8(0).u8(1).u8(1).tag(3, 4, 5, 6, 7).u8(2).i16(1);
  for (const Bytes* bytes : {&noFlag, &cutShort}) {
    AnimationPtr animation = new Animation();
    EXPECT_EQ(codeOf([&] { animation->load(bytes->dataStream(), frameTable()); }), kEOFException);
    EXPECT_TRUE(animation->getTags().isNull());
    // The frames come before the tags in the record, so they survive a failure in the tags.
    EXPECT_GE(animation->frameCount(), 1);
  }
}

}  // namespace
