// Image sets from hand-built description files and atlases made in the test: loading and its
// edge cases, drawing checked pixel by pixel against a reference painter on a small surface (the
// four transforms, anchors, clips, colour key), animation frames (aliases, next-frame results,
// conditions, mirroring, boxes) and the frame rectangles of the transformed atlas copies.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Animation.h"
#include "AnimationArray.h"
#include "GameImage.h"
#include "GameImageArray.h"
#include "ImageManager.h"
#include "displaykit/DisplayKit.h"
#include "gamelib/support/RecordBytes.h"
#include "lumakit/support/FrameworkTestSupport.h"
#include "win/microedition/lcdui/DGraphics.h"
#include "win/microedition/lcdui/DImage.h"

namespace {

using gamelib::Animation;
using gamelib::AnimationPtr;
using gamelib::GameImage;
using gamelib::GameImagePtr;
using gamelib::ImageManager;
using gamelib::ImageManagerPtr;
using namespace zan::io;
using namespace zan::lang;
using zan::microedition::lcdui::DGraphics;
using zan::microedition::lcdui::DGraphicsPtr;
using zan::microedition::lcdui::DImage;
using zan::microedition::lcdui::DImagePtr;

constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kKey = displaykit::kColourKey;
// The sides differ so that a quarter-turned copy, 6 wide and 8 high, can be told from an unturned
// one.
constexpr int32_t kAtlasWidth = 8;
constexpr int32_t kAtlasHeight = 6;
constexpr int32_t kTargetSide = 20;

// Big-endian bytes of a description file.
using Bytes = gamelib_test::RecordBytes;

using test_support::codeOf;

// Gives direct access to the stored pixel, for reading and writing, past any clip or colour key
// handling of the graphics object.
uint16_t& pixelOf(const DImagePtr& image, int32_t x, int32_t y) {
  return image->keyedSurface()->surface->At(x, y);
}

// Every atlas pixel its own colour; (1, 1) is a hole.
uint16_t atlasColour(int32_t x, int32_t y) {
  // Elsewhere the high byte is the row plus one and the low byte the column plus one: (3, 1) gives
  // 0x0204. The largest value is 0x0608 at (7, 5), so no atlas pixel outside the hole can be
  // mistaken for the white background.
  if (x == 1 && y == 1) return kKey;
  return static_cast<uint16_t>(0x0100 * (y + 1) + (x + 1));
}

DImagePtr makeAtlas() {
  DImagePtr atlas = DImage::createImage(kAtlasWidth, kAtlasHeight);
  for (int32_t y = 0; y < kAtlasHeight; ++y) {
    for (int32_t x = 0; x < kAtlasWidth; ++x) pixelOf(atlas, x, y) = atlasColour(x, y);
  }
  return atlas;
}

struct Rect {
  int32_t x, y, w, h;
};

// Frames of the test set.
const Rect kFrames[] = {
    {0, 0, 3, 2},  // 0: holds the hole at (1, 1)
    {3, 1, 4, 3},  // 1: not square, for the turns
    {7, 5, 1, 1},  // 2
    {0, 0, 0, 5},  // 3: no width
};
// Must equal the number of entries in kFrames: it is written as the count in front of the
// rectangles, and a mismatch would make the loader read the following bytes wrongly.
constexpr int32_t kFrameCount = 4;

// The first section of a description. It is also used alone, or with other animations appended, by
// the tests of short and odd files.
Bytes frameRectangles() {
  Bytes bytes;
  bytes.i16(kFrameCount);
  for (const Rect& r : kFrames) bytes.rect(r.x, r.y, r.w, r.h);
  return bytes;
}

// Animation 0: frame 0 = frame 0 at (0, 0) and frame 2 at (5, 0) under condition 5; frame 1 =
// alias of frame 3; frame 2 = no pieces; frame 3 = frame 1 at (1, 1), mirrored by its image word.
// Animation 1: one frame, frame 1 at (0, 0).
Bytes description() {
  // A frame starts with its piece count, unless bit 0x80 is set: then the low bits name the frame
  // it stands for, so 0x83 is an alias of frame 3. In a piece's image word bit 0x8000 mirrors and
  // the rest is the frame index, so 0x8001 is frame 1 mirrored.
  Bytes bytes = frameRectangles();
  bytes.i16(2);
  bytes.i16(4)
      .u8(2)
      .piece(0, 0, 0, 0)
      .piece(5, 0, 2, 5)
      .u8(0x83)
      .u8(0)
      .u8(1)
      .piece(1, 1, 0x8001, 0);
  // Each animation is closed by one more byte after its frames; leaving it out would shift the
  // start of animation 1.
  bytes.u8(0);
  bytes.i16(1).u8(1).piece(0, 0, 1, 0).u8(0);
  return bytes;
}

// The atlas pixel shown at (i, j) of a frame drawn with a transform.
uint16_t transformedPixel(const Rect& f, int32_t transform, int32_t i, int32_t j) {
  // Maps backwards, from the drawn pixel to its source. For frame 1 (3, 1, 4, 3) under the 90
  // degree turn, drawn pixel (0, 0) comes from atlas (3, 3), the bottom left corner, and (2, 0)
  // from (3, 1), the top left: a clockwise turn.
  switch (transform) {
    case DImage::kTransformMirror:
      return atlasColour(f.x + f.w - 1 - i, f.y + j);
    case DImage::kTransformRotate180:
      return atlasColour(f.x + f.w - 1 - i, f.y + f.h - 1 - j);
    case DImage::kTransformRotate90:
      return atlasColour(f.x + j, f.y + f.h - 1 - i);
    case DImage::kTransformRotate270:
      return atlasColour(f.x + f.w - 1 - j, f.y + i);
    default:
      return atlasColour(f.x + i, f.y + j);
  }
}

// These two turns swap the width and height of the drawn box.
bool sideways(int32_t transform) {
  return transform == DImage::kTransformRotate90 || transform == DImage::kTransformRotate270;
}

// What the target should hold: white, with the frame painted at (x, y) inside the clip.
class Reference {
 public:
  Reference() : pixels_(kTargetSide * kTargetSide, kWhite) {}
  // Paints pixel by pixel without using the code under test. It returns itself so that pieces can
  // be chained, later ones covering earlier ones. A frame with no width paints nothing, since the
  // inner loop does not run.
  Reference& paint(const Rect& f, int32_t x, int32_t y, int32_t transform, bool opaque = false,
                   Rect clip = {0, 0, kTargetSide, kTargetSide}) {
    const int32_t w = sideways(transform) ? f.h : f.w;
    const int32_t h = sideways(transform) ? f.w : f.h;
    for (int32_t j = 0; j < h; ++j) {
      for (int32_t i = 0; i < w; ++i) {
        const int32_t tx = x + i;
        const int32_t ty = y + j;
        // The right and bottom edges are exclusive: a clip at 6 of width 2 lets columns 6 and 7
        // through.
        if (tx < clip.x || ty < clip.y || tx >= clip.x + clip.w || ty >= clip.y + clip.h) continue;
        // Tested apart from the clip because it guards the index into pixels_, whatever clip the
        // caller passes.
        if (tx < 0 || ty < 0 || tx >= kTargetSide || ty >= kTargetSide) continue;
        const uint16_t colour = transformedPixel(f, transform, i, j);
        // The hole leaves what was there before, unless the draw is opaque, which copies the key
        // colour itself.
        if (colour == kKey && !opaque) continue;
        pixels_[ty * kTargetSide + tx] = colour;
      }
    }
    return *this;
  }
  // Refers into the object. With a temporary Reference it may be used within the same expression,
  // as the EXPECT_EQ lines do, but must not be stored.
  const std::vector<uint16_t>& pixels() const { return pixels_; }

 private:
  std::vector<uint16_t> pixels_;
};

class ImageSetTest : public ::testing::Test {
 protected:
  // Builds everything anew, so a test may also call it by hand to get back to a filled set and a
  // white target.
  void SetUp() override {
    set = new ImageManager();
    set->loadDescription(description().stream());
    set->setAtlas(makeAtlas());
    target = DImage::createImage(kTargetSide, kTargetSide);
    graphics = target->getGraphics();
  }

  // Row by row, the same order as the vector of Reference, so that the two can be compared whole.
  std::vector<uint16_t> targetPixels() const {
    std::vector<uint16_t> pixels;
    for (int32_t y = 0; y < kTargetSide; ++y) {
      for (int32_t x = 0; x < kTargetSide; ++x) pixels.push_back(pixelOf(target, x, y));
    }
    return pixels;
  }
  // Writes the pixels directly, so it whitens the full target even when a test has set a narrow
  // clip, and leaves that clip as it is.
  void clearTarget() {
    for (int32_t y = 0; y < kTargetSide; ++y) {
      for (int32_t x = 0; x < kTargetSide; ++x) pixelOf(target, x, y) = kWhite;
    }
  }
  void drawFrame(int32_t frame, int32_t x, int32_t y, int32_t anchor, int32_t transform,
                 uint8_t opaque = 0) {
    set->drawImage(graphics, set->getFrame(frame), x, y, anchor, transform, opaque);
  }
  // The position is fixed at (2, 3); expected places are this plus the piece's offset, so a piece
  // at (5, 0) lands on (7, 3). Returns the index of the frame to show next.
  int32_t drawAnimation(int32_t animation, int32_t frame, int32_t mask = 0, uint8_t mirror = 0) {
    return set->drawAnimation(graphics, animation, 2, 3, frame, mask, mirror);
  }
  std::vector<int32_t> clip() const {
    return {graphics->getClipX(), graphics->getClipY(), graphics->getClipWidth(),
            graphics->getClipHeight()};
  }

  ImageManagerPtr set;
  DImagePtr target;
  DGraphicsPtr graphics;
};

// ---- Loading --------------------------------------------------------------------------------

TEST_F(ImageSetTest, LoadsFrameRectanglesAndAnimations) {
  ASSERT_EQ(set->getFrames()->length(), kFrameCount);
  for (int32_t i = 0; i < kFrameCount; ++i) {
    GameImagePtr frame = set->getFrame(i);
    EXPECT_EQ(
        (std::vector<int32_t>{frame->getX(), frame->getY(), frame->getWidth(), frame->getHeight()}),
        (std::vector<int32_t>{kFrames[i].x, kFrames[i].y, kFrames[i].w, kFrames[i].h}));
    // A frame refers back to the set it was loaded into; drawing it on its own depends on this
    // link.
    EXPECT_EQ(&frame->owner(), set.rawGet());
  }
  ASSERT_EQ(set->getAnimations()->length(), 2);
  // The alias and the frame without pieces count as frames of their own.
  EXPECT_EQ(set->getAnimations()->get(0)->frameCount(), 4);
  EXPECT_EQ(set->getAtlasWidth(), kAtlasWidth);
  EXPECT_EQ(set->getAtlasHeight(), kAtlasHeight);
}

TEST_F(ImageSetTest, DescriptionEndingAfterTheFramesHasNoAnimationTable) {
  // SetUp has already loaded two animations, so the null table also shows that a reload does not
  // keep the old ones. Running out of data exactly here is not an error.
  set->loadDescription(frameRectangles().stream());
  EXPECT_EQ(set->getFrames()->length(), kFrameCount);
  EXPECT_TRUE(set->getAnimations().isNull());
}

TEST_F(ImageSetTest, DescriptionEndingInsideTheThirdAnimationKeepsTwoAndAPartialThird) {
  Bytes bytes = frameRectangles();
  // Four animations are announced but the data ends in the third. The load does not raise: what
  // was read stays, and the slots not reached are null.
  bytes.i16(4);
  bytes.i16(1).u8(1).piece(0, 0, 0, 0).u8(0);
  bytes.i16(1).u8(0).u8(0);
  // 0x8002 is two frames with bit 0x8000 set, which puts header bytes, here 5 and 6, before the
  // frames. Frame 0 is complete; frame 1 announces three pieces and has none, so its slot stays
  // null.
  bytes.i16(0x8002).u8(5).u8(6).u8(1).piece(0, 0, 1, 0).u8(3);  // cut inside frame 1
  set->loadDescription(bytes.stream());
  gamelib::AnimationArrayPtr animations = set->getAnimations();
  ASSERT_EQ(animations->length(), 4);
  EXPECT_EQ(animations->get(0)->frameCount(), 1);
  EXPECT_EQ(animations->get(1)->frameCount(), 1);
  AnimationPtr partial = animations->get(2);
  ASSERT_FALSE(partial.isNull());
  EXPECT_EQ(partial->getHeaderValue(0), 5);
  ASSERT_EQ(partial->frameCount(), 2);
  EXPECT_FALSE(partial->getFrames()->get(0).isNull());
  EXPECT_TRUE(partial->getFrames()->get(1).isNull());
  EXPECT_TRUE(animations->get(3).isNull());
}

// Unlike a file that ends among the animations, one that ends before the last rectangle raises,
// and nothing of the earlier load survives.
TEST_F(ImageSetTest, FailedDescriptionsLeaveTheSetEmpty) {
  const Bytes full = frameRectangles();
  struct Case {
    const char* what;
    DInputStreamPtr stream;
    uint32_t code;
  };
  const Case cases[] = {
      {"no resource", nullptr, kNullPointerException},
      {"empty file", full.cut(0).stream(), kEOFException},
      {"inside the frame rectangles", full.cut(13).stream(), kEOFException},
  };
  for (const Case& c : cases) {
    // Refills the set for each case; otherwise the null tables could be left over from the failure
    // before.
    SetUp();
    EXPECT_EQ(codeOf([&] { set->loadDescription(c.stream); }), c.code) << c.what;
    EXPECT_TRUE(set->getFrames().isNull()) << c.what;
    EXPECT_TRUE(set->getAnimations().isNull()) << c.what;
  }
}

// Both ends of the frame table are checked, but for animations and their frames just the first
// index past the end: a negative animation frame is accepted and drawn as frame 0.
TEST_F(ImageSetTest, IndexesOutsideTheTablesAreRefused) {
  EXPECT_EQ(codeOf([&] { set->getFrame(kFrameCount); }), kArrayIndexOutOfBoundsException);
  EXPECT_EQ(codeOf([&] { set->getFrame(-1); }), kArrayIndexOutOfBoundsException);
  EXPECT_EQ(codeOf([&] { drawAnimation(2, 0); }), kArrayIndexOutOfBoundsException);
  EXPECT_EQ(codeOf([&] { drawAnimation(0, 4); }), kArrayIndexOutOfBoundsException);
  EXPECT_EQ(codeOf([&] { set->drawAnimation(nullptr, 0, 0, 0, 0, 0, 0); }), kNullPointerException);
}

TEST_F(ImageSetTest, PieceOutsideTheFrameTableIsRefusedWhenDrawn) {
  Bytes bytes = frameRectangles();
  // One animation of two frames: the first has no pieces, the second names frame 9 of a table of
  // four. Loading does not check the index, so the first frame still draws and the error comes
  // when the bad piece is reached.
  bytes.i16(1).i16(2).u8(0).u8(1).piece(0, 0, 0x0009, 0).u8(0);
  set->loadDescription(bytes.stream());
  EXPECT_EQ(drawAnimation(0, 0), 1);
  EXPECT_EQ(codeOf([&] { drawAnimation(0, 1); }), kArrayIndexOutOfBoundsException);
}

TEST_F(ImageSetTest, FrameImages) {
  // The image has the size of the frame, and the hole at (1, 1) comes out white because the key
  // colour is not copied onto the fresh image.
  DImagePtr image = set->createFrameImage(0);
  ASSERT_EQ(image->getWidth(), 3);
  ASSERT_EQ(image->getHeight(), 2);
  for (int32_t y = 0; y < 2; ++y) {
    for (int32_t x = 0; x < 3; ++x) {
      const uint16_t expected = atlasColour(x, y) == kKey ? kWhite : atlasColour(x, y);
      EXPECT_EQ(pixelOf(image, x, y), expected) << x << "," << y;
    }
  }
  // An index outside the table gives null here, where getFrame raises. Frame 3 is a valid index
  // but has no width, which raises instead.
  EXPECT_TRUE(set->createFrameImage(-1).isNull());
  EXPECT_TRUE(set->createFrameImage(kFrameCount).isNull());
  EXPECT_EQ(codeOf([&] { set->createFrameImage(3); }), kIllegalArgumentException);
}

TEST_F(ImageSetTest, NegativeOrHugeFrameSizesAreRefusedForFrameImages) {
  Bytes bytes;
  // A negative width, a negative height, and a size of 32767 x 32767, over a thousand million
  // pixels. The description itself loads; the sizes are refused when an image is asked for.
  bytes.i16(3).rect(0, 0, -4, 2).rect(0, 0, 2, -1).rect(0, 0, 0x7FFF, 0x7FFF);
  set->loadDescription(bytes.stream());
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(codeOf([&] { set->createFrameImage(i); }), kIllegalArgumentException) << i;
  }
}

// ---- Drawing single frames ---------------------------------------------------------------------

TEST_F(ImageSetTest, EachTransformDrawsTheFrameTurnedInPlace) {
  const int32_t transforms[] = {0, 2, 3, 5, 6};
  // Frame 3 has no width and would add nothing. With anchor 0 the top left corner of the drawn box
  // stays at (5, 6) in every turn, even when frame 1 changes from 4 x 3 to 3 x 4.
  for (int32_t frame : {0, 1, 2}) {
    for (int32_t transform : transforms) {
      clearTarget();
      drawFrame(frame, 5, 6, 0, transform);
      EXPECT_EQ(targetPixels(), Reference().paint(kFrames[frame], 5, 6, transform).pixels())
          << "frame " << frame << " transform " << transform;
    }
  }
}

TEST_F(ImageSetTest, UnsupportedTransformsDrawNothing) {
  // The target is not cleared between values, as it must still be white after each of them.
  for (int32_t transform : {1, 4, 7, 8, -1}) {
    drawFrame(1, 5, 6, 0, transform);
    EXPECT_EQ(targetPixels(), Reference().pixels()) << transform;
  }
}

TEST_F(ImageSetTest, AnchorsPlaceTheDrawnBox) {
  // Frame 1 is 4 x 3; turned by 5 it is drawn 3 x 4.
  struct Case {
    int32_t anchor;
    int32_t transform;
    int32_t left, top;
  };
  // Bits 1 and 8 centre and right-align, 2 and 32 centre and bottom-align; halves round down, so 2
  // moves frame 1 up by 3 / 2 = 1. If both bits of a direction are set, centring wins: 1 | 8 gives
  // 10 - 2 = 8, not 6. Under turn 5 the box is 3 x 4, so 8 | 32 gives (7, 6).
  const Case cases[] = {
      {0, 0, 10, 10},   {1, 0, 8, 10},     {8, 0, 6, 10},      {1 | 8, 0, 8, 10},
      {2, 0, 10, 9},    {32, 0, 10, 7},    {2 | 32, 0, 10, 9}, {4 | 16, 0, 10, 10},
      {1 | 2, 5, 9, 8}, {8 | 32, 5, 7, 6}, {8 | 32, 3, 6, 7},  {1, 6, 9, 10},
  };
  for (const Case& c : cases) {
    clearTarget();
    drawFrame(1, 10, 10, c.anchor, c.transform);
    EXPECT_EQ(targetPixels(), Reference().paint(kFrames[1], c.left, c.top, c.transform).pixels())
        << "anchor " << c.anchor << " transform " << c.transform;
  }
}

TEST_F(ImageSetTest, OpaqueDrawCopiesTheColourKey) {
  drawFrame(0, 2, 2, 0, 0, 1);
  EXPECT_EQ(targetPixels(), Reference().paint(kFrames[0], 2, 2, 0, true).pixels());
  // The hole at (1, 1) of a frame drawn at (2, 2). This makes sure the key colour reached the
  // target and that the comparison above did not pass without it.
  EXPECT_EQ(pixelOf(target, 3, 3), kKey);
}

TEST_F(ImageSetTest, CallersClipCutsTheFrameAndIsRestoredExactly) {
  // Cuts on all sides of interest: unturned, frame 1 covers x 5 to 8 and y 6 to 8, of which x 6 to
  // 7 and y 7 to 8 remain.
  const Rect callerClip{6, 7, 2, 5};
  for (int32_t transform : {0, 2, 3, 5, 6, 7}) {
    clearTarget();
    // Set again for each transform, so that a clip restored wrongly in one round cannot affect the
    // next.
    graphics->setClip(callerClip.x, callerClip.y, callerClip.w, callerClip.h);
    drawFrame(1, 5, 6, 0, transform);
    EXPECT_EQ(clip(), (std::vector<int32_t>{6, 7, 2, 5})) << transform;
    Reference expected;
    // 7 is not supported and draws nothing, but the caller's clip must come back in that case too.
    if (transform != 7) expected.paint(kFrames[1], 5, 6, transform, false, callerClip);
    EXPECT_EQ(targetPixels(), expected.pixels()) << transform;
  }
}

TEST_F(ImageSetTest, EmptyClipStaysEmptyAndDrawsNothing) {
  graphics->setClip(0, 0, 0, 10);
  drawFrame(1, 5, 6, 0, 0);
  // An empty clip reads back as all zeros, the height of 10 included; drawing must not widen it.
  EXPECT_EQ(clip(), (std::vector<int32_t>{0, 0, 0, 0}));
  EXPECT_EQ(targetPixels(), Reference().pixels());
}

TEST_F(ImageSetTest, FrameOffTheTargetLeavesTheClipAlone) {
  // The frame is four wide, so it ends far left of the target and no pixel is visible.
  drawFrame(1, -30, 4, 0, 0);
  EXPECT_EQ(clip(), (std::vector<int32_t>{0, 0, kTargetSide, kTargetSide}));
  EXPECT_EQ(targetPixels(), Reference().pixels());
}

// ---- Animation frames ----------------------------------------------------------------------

TEST_F(ImageSetTest, NextFrameResults) {
  struct Case {
    int32_t animation, frame, next;
  };
  // The last frame goes back to 0, and a negative frame counts as 0: -3 in animation 0 gives 1,
  // while -1 in the one-frame animation 1 gives 0.
  const Case cases[] = {{0, 0, 1},  {0, 1, 2}, {0, 2, 3}, {0, 3, 0},
                        {0, -3, 1}, {1, 0, 0}, {1, -1, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(drawAnimation(c.animation, c.frame), c.next)
        << "animation " << c.animation << " frame " << c.frame;
  }
}

TEST_F(ImageSetTest, NegativeFrameDrawsFrameZero) {
  // Mask 0xFF also brings out the piece under condition 5, so both pieces of frame 0 are compared.
  drawAnimation(0, -5, 0xFF);
  const std::vector<uint16_t> negative = targetPixels();
  clearTarget();
  drawAnimation(0, 0, 0xFF);
  EXPECT_EQ(negative, targetPixels());
  // Guards against the two pictures being equal because both are blank.
  EXPECT_NE(negative, Reference().pixels());
}

TEST_F(ImageSetTest, AliasDrawsItsTargetsPiecesButReturnsItsOwnNext) {
  // The result follows the alias's own place, 1 + 1 = 2, not that of its target, whose next frame
  // is 0.
  EXPECT_EQ(drawAnimation(0, 1), 2);
  const std::vector<uint16_t> alias = targetPixels();
  clearTarget();
  EXPECT_EQ(drawAnimation(0, 3), 0);
  EXPECT_EQ(alias, targetPixels());
  // Frame 3: frame 1 at (2 + 1, 3 + 1), mirrored by its image word.
  EXPECT_EQ(alias, Reference().paint(kFrames[1], 3, 4, DImage::kTransformMirror).pixels());
}

TEST_F(ImageSetTest, ConditionsAgainstTheMask) {
  // Frame 0's second piece (frame 2 at (5, 0)) has condition 5; its first has condition 0.
  struct Case {
    int32_t mask;
    bool drawn;
  };
  // A piece is drawn when its condition is 0 or shares at least one bit with the mask. Condition 5
  // is bits 1 and 4, so masks 1 and 4 each suffice while 2 and 8 do not; -1 has every bit set.
  const Case cases[] = {{0, false}, {1, true},  {2, false}, {4, true},
                        {5, true},  {8, false}, {-1, true}};
  for (const Case& c : cases) {
    clearTarget();
    drawAnimation(0, 0, c.mask);
    Reference expected;
    expected.paint(kFrames[0], 2, 3, 0);
    if (c.drawn) expected.paint(kFrames[2], 7, 3, 0);
    EXPECT_EQ(targetPixels(), expected.pixels()) << "mask " << c.mask;
  }
}

TEST_F(ImageSetTest, MirrorBitAndMirrorFlagMirrorOnce) {
  // Animation 1 draws frame 1 unmirrored by its word; frame 3 of animation 0 mirrored by its word.
  struct Case {
    int32_t animation, frame;
    uint8_t flag;
    int32_t left, top;
    bool mirrored;
  };
  // The flag and the bit in the image word are combined as "or". In the last case both are set and
  // the frame is still mirrored, not turned back.
  const Case cases[] = {
      {1, 0, 0, 2, 3, false},
      {1, 0, 1, 2, 3, true},
      {0, 3, 0, 3, 4, true},
      {0, 3, 1, 3, 4, true},
  };
  for (const Case& c : cases) {
    clearTarget();
    drawAnimation(c.animation, c.frame, 0, c.flag);
    const int32_t transform = c.mirrored ? DImage::kTransformMirror : DImage::kTransformNone;
    EXPECT_EQ(targetPixels(), Reference().paint(kFrames[1], c.left, c.top, transform).pixels())
        << "animation " << c.animation << " flag " << int{c.flag};
  }
}

TEST_F(ImageSetTest, MirrorFlagDoesNotMirrorOffsets) {
  drawAnimation(0, 0, 0xFF, 1);
  Reference expected;
  expected.paint(kFrames[0], 2, 3, DImage::kTransformMirror);
  // Frame 2 is a single pixel and looks the same mirrored, so its place is what counts: it stays
  // at 2 + 5 = 7 and is not reflected to the other side. Each piece is mirrored within its own
  // box.
  expected.paint(kFrames[2], 7, 3, DImage::kTransformMirror);
  EXPECT_EQ(targetPixels(), expected.pixels());
}

TEST_F(ImageSetTest, BoxOfTheFrameDrawnCountsHiddenPieces) {
  AnimationPtr animation = set->getAnimations()->get(0);
  // Drawing updates the box held by the animation, so the getters below must follow the draw they
  // describe. Frame 0 spans 3 x 2 at (0, 0) and 1 x 1 at (5, 0), together 6 x 2 even with the
  // second piece hidden.
  drawAnimation(0, 0, 0);  // the condition-5 piece is hidden
  EXPECT_EQ((std::vector<int32_t>{animation->getMinX(), animation->getMinY(), animation->getWidth(),
                                  animation->getHeight()}),
            (std::vector<int32_t>{0, 0, 6, 2}));
  drawAnimation(0, 3);
  EXPECT_EQ((std::vector<int32_t>{animation->getMinX(), animation->getMinY(), animation->getWidth(),
                                  animation->getHeight()}),
            (std::vector<int32_t>{1, 1, 4, 3}));
  // Right and bottom stay those of frame 0 as loaded.
  EXPECT_EQ(animation->getRight(), 6);
  EXPECT_EQ(animation->getBottom(), 2);
}

TEST_F(ImageSetTest, FrameWithoutPiecesLeavesTheEmptyBox) {
  AnimationPtr animation = set->getAnimations()->get(0);
  drawAnimation(0, 2);
  // No piece lowers the minimum from its starting value, and the sizes read 1, not 0. Code using
  // the box must not take these numbers for a real place.
  EXPECT_EQ(animation->getMinX(), INT32_MAX);
  EXPECT_EQ(animation->getMinY(), INT32_MAX);
  EXPECT_EQ(animation->getWidth(), 1);
  EXPECT_EQ(animation->getHeight(), 1);
  EXPECT_EQ(targetPixels(), Reference().pixels());
}

TEST_F(ImageSetTest, AnimationDrawRestoresTheClip) {
  graphics->setClip(3, 4, 5, 6);
  // Two pieces are drawn, both mirrored, so the clip has to survive more than one transformed
  // draw.
  drawAnimation(0, 0, 0xFF, 1);
  EXPECT_EQ(clip(), (std::vector<int32_t>{3, 4, 5, 6}));
}

// ---- Transformed atlas copies and frame rectangles -------------------------------------------

TEST_F(ImageSetTest, CopiesAreMadeOnceAndDroppedWithTheAtlas) {
  DImagePtr mirrored = set->transformedAtlas(2);
  ASSERT_FALSE(mirrored.isNull());
  // The same object comes back on the second call, which shows that the copy is kept and not built
  // again.
  EXPECT_EQ(set->transformedAtlas(2).rawGet(), mirrored.rawGet());
  EXPECT_EQ(set->transformedAtlas(5)->getWidth(), kAtlasHeight);
  // Transform 0 needs no copy and 1 is not supported; both give null, so callers have to check the
  // result.
  EXPECT_TRUE(set->transformedAtlas(0).isNull());
  EXPECT_TRUE(set->transformedAtlas(1).isNull());
  set->setAtlas(makeAtlas());
  // The old copy is still held by mirrored, so different addresses do mean a new copy.
  EXPECT_NE(set->transformedAtlas(2).rawGet(), mirrored.rawGet());
}

TEST_F(ImageSetTest, WithoutAnAtlasTurnedFramesDrawNothingAndPlainOnesRaise) {
  ImageManagerPtr bare = new ImageManager();
  bare->loadDescription(description().stream());
  // A null atlas is refused, and the set remains without one for the draws below.
  EXPECT_EQ(codeOf([&] { bare->setAtlas(nullptr); }), kNullPointerException);
  for (int32_t transform : {2, 3, 5, 6}) {
    // With no atlas there is no turned copy to draw from: the call returns quietly and leaves the
    // clip whole. The unturned draw below raises instead, so the two paths differ for the same
    // missing atlas.
    bare->drawImage(graphics, bare->getFrame(1), 4, 4, 0, transform, 0);
  }
  EXPECT_EQ(targetPixels(), Reference().pixels());
  EXPECT_EQ(clip(), (std::vector<int32_t>{0, 0, kTargetSide, kTargetSide}));
  EXPECT_EQ(codeOf([&] { bare->drawImage(graphics, bare->getFrame(1), 4, 4, 0, 0, 0); }),
            kNullPointerException);
}

TEST_F(ImageSetTest, SetTransformMovesTheRectangleIntoTheTurnedCopy) {
  for (int32_t transform : {2, 3, 5, 6}) {
    // The numbers are those of kFrames[1], which transformedPixel uses below. A new frame is made
    // each round because setTransform changes the rectangle itself: mirrored in the 8 wide atlas,
    // x goes from 3 to 8 - 3 - 4 = 1.
    GameImagePtr frame = new GameImage(set.rawGet(), 3, 1, 4, 3);
    frame->setTransform(transform);
    EXPECT_EQ(frame->getTransform(), transform);
    DImagePtr copy = set->transformedAtlas(transform);
    const int32_t w = sideways(transform) ? 3 : 4;
    const int32_t h = sideways(transform) ? 4 : 3;
    // Asserted before the loops, which would otherwise walk outside the frame's rectangle in the
    // copy.
    ASSERT_EQ(frame->getWidth(), w) << transform;
    ASSERT_EQ(frame->getHeight(), h) << transform;
    for (int32_t j = 0; j < h; ++j) {
      for (int32_t i = 0; i < w; ++i) {
        EXPECT_EQ(pixelOf(copy, frame->getX() + i, frame->getY() + j),
                  transformedPixel(kFrames[1], transform, i, j))
            << "transform " << transform << " at " << i << "," << j;
      }
    }
  }
}

TEST_F(ImageSetTest, SetTransformOfOtherValuesOnlyStoresThem) {
  for (int32_t transform : {0, 1, 4, 7}) {
    // The null owner works because these values need no atlas size; for transform 2 a frame
    // without its set raises.
    GameImagePtr frame = new GameImage(nullptr, 3, 1, 4, 3);
    frame->setTransform(transform);
    EXPECT_EQ(frame->getTransform(), transform);
    EXPECT_EQ(
        (std::vector<int32_t>{frame->getX(), frame->getY(), frame->getWidth(), frame->getHeight()}),
        (std::vector<int32_t>{3, 1, 4, 3}));
  }
}

TEST_F(ImageSetTest, FramesOutlivingTheirSetNoLongerReachIt) {
  GameImagePtr replaced = set->getFrame(0);
  // Reloading replaces the frame objects and cuts the old ones off, although the set itself lives
  // on.
  set->loadDescription(description().stream());
  GameImagePtr kept = set->getFrame(1);
  EXPECT_EQ(codeOf([&] { replaced->draw(graphics, 0, 0); }), kNullPointerException);
  // Drops the test's hold on the set while kept still refers to one of its frames. Such a frame
  // must raise and not follow a pointer to a set that is gone.
  set = nullptr;
  EXPECT_EQ(codeOf([&] { kept->draw(graphics, 0, 0); }), kNullPointerException);
  EXPECT_EQ(codeOf([&] { kept->setTransform(2); }), kNullPointerException);
  EXPECT_EQ(targetPixels(), Reference().pixels());
}

TEST_F(ImageSetTest, GameImageDrawIsAPlainDrawAtItsCorner) {
  // No anchor, transform or mask is involved: (9, 2) is the top left corner of the drawn frame.
  set->getFrame(1)->draw(graphics, 9, 2);
  EXPECT_EQ(targetPixels(), Reference().paint(kFrames[1], 9, 2, 0).pixels());
}

}  // namespace
