// Skin drawables painted onto a small screen: colour boxes drawn and stretched, images tiled
// under the clip, image-set animations looping or stopping on their last frame, and tags.
#include <gtest/gtest.h>

#include <vector>

#include "GUIAnimation.h"
#include "support/GUITestSupport.h"

namespace gui_animation_test {
namespace {

using gamelib::GUIAnimation;
using gamelib::GUIAnimationPtr;
using gamelib::GUIPoint;
using gamelib::GUIRect;
using namespace gui_test;

// Paints drawables through the shared graphics object and then judges them by counting pixels and
// by the bounding box of a colour. Single-colour boxes and images make the expected counts plain
// arithmetic. The image-set tests instead follow the frame number, which painting itself moves on,
// so within a test each paint starts from the state the previous one left.
class GUIAnimationTest : public GUITest {};

TEST_F(GUIAnimationTest, ColourBoxCoversExactlyItsSizeWithItsOutline) {
  GUIAnimationPtr box = new GUIAnimation(kRed, kBlue);
  box->setBoxSize(10, 10);
  // Green is neither the fill nor the outline colour, so a colour left behind by draw would be
  // noticed.
  graphics_->setColor(kGreen);
  box->draw(graphics_, 5, 5, 0, 0);
  EXPECT_EQ(countPixels(kRed565) + countPixels(kBlue565), 100);
  // A one-pixel outline of a 10 by 10 box takes 4 * 10 - 4 = 36 pixels, leaving 64 for the fill.
  EXPECT_EQ(countPixels(kBlue565), 36);
  EXPECT_EQ(boxOf(kBlue565), (GUIRect{5, 5, 10, 10}));
  // The graphics' colour is put back.
  EXPECT_EQ(graphics_->getColor(), kGreen);
}

TEST_F(GUIAnimationTest, UnsizedBoxDrawsNothingButFillsAnyRectangle) {
  // The -1 stands for no outline: all 7 * 4 = 28 pixels of the rectangle filled below come out
  // red.
  GUIAnimationPtr box = new GUIAnimation(kRed, -1);
  box->draw(graphics_, 0, 0, 0, 0);
  EXPECT_EQ(countPixels(kRed565), 0);
  box->fillRect(graphics_, 2, 3, 7, 4);
  EXPECT_EQ(boxOf(kRed565), (GUIRect{2, 3, 7, 4}));
  EXPECT_EQ(countPixels(kRed565), 28);
  GUIAnimationPtr invisible = new GUIAnimation(-1, -1);
  invisible->fillRect(graphics_, 20, 20, 10, 10);
  // With both colours -1 nothing is painted, so the only pixels no longer white are the 28 from
  // the earlier fill.
  EXPECT_EQ(countPixels(kWhite565), kScreenWidth * kScreenHeight - 28);
  // Filling a rectangle does not give the box a size.
  EXPECT_EQ(box->getExtent(), (GUIPoint{0, 0}));
}

TEST_F(GUIAnimationTest, ImageTilesAreCutByTheClipAndTheClipIsRestored) {
  GUIAnimationPtr tile = new GUIAnimation(solidImage(16, 4, kRed));
  graphics_->setClip(0, 0, 100, 100);
  // Tiles 16 wide start at x 10, 26 and 42; the third would reach 58 and has to be cut at 50.
  tile->fillRect(graphics_, 10, 10, 40, 4);
  EXPECT_EQ(boxOf(kRed565), (GUIRect{10, 10, 40, 4}));
  EXPECT_EQ(graphics_->getClipWidth(), 100);
  EXPECT_EQ(tile->getExtent(), (GUIPoint{16, 4}));
  GUIAnimationPtr missing = new GUIAnimation(zan::microedition::lcdui::DImagePtr());
  EXPECT_EQ(missing->getSize(), (GUIPoint{0, 0}));
  // A missing image has size 0, which gives tiling no step to advance by; the call must simply
  // return.
  missing->fillRect(graphics_, 0, 0, 10, 10);
}

// A three-frame animation whose frames carry a tag 7 at growing x.
gamelib::ImageManagerPtr threeFrames() {
  std::vector<FrameSpec> frames;
  // A tag is written as its id followed by x, y, width and height, so only x changes with the
  // frame.
  for (int32_t f = 0; f < 3; ++f) frames.push_back({{{0, 0, 0}}, {{7, f, 1, 5, 6}}});
  return makeImageSet(8, 6, {{0, 0, 8, 6}}, {{frames}});
}

std::vector<int32_t> framesDrawn(const GUIAnimationPtr& animation,
                                 const zan::microedition::lcdui::DGraphicsPtr& graphics,
                                 int32_t paints) {
  std::vector<int32_t> frames;
  for (int32_t i = 0; i < paints; ++i) {
    // The frame is read before painting because drawAndAdvance moves on afterwards; the list
    // therefore holds the frames actually painted.
    frames.push_back(animation->getFrame());
    animation->drawAndAdvance(graphics, 0, 0, 0, 0);
  }
  return frames;
}

TEST_F(GUIAnimationTest, StoppingAndLoopingAnimations) {
  GUIAnimationPtr once = new GUIAnimation(threeFrames(), 0, false);
  EXPECT_EQ(framesDrawn(once, graphics_, 2), (std::vector<int32_t>{0, 1}));
  // Two paints leave frame 2 current but not yet painted, which does not count as finished.
  EXPECT_FALSE(once->isFinished());
  EXPECT_EQ(framesDrawn(once, graphics_, 3), (std::vector<int32_t>{2, 2, 2}));
  EXPECT_TRUE(once->isFinished());
  GUIAnimationPtr loop = new GUIAnimation(threeFrames(), 0, true);
  // Five paints leave the animation on frame 2, the starting point for the tiling checks below.
  EXPECT_EQ(framesDrawn(loop, graphics_, 5), (std::vector<int32_t>{0, 1, 2, 0, 1}));
  EXPECT_FALSE(loop->isFinished());
  EXPECT_EQ(loop->getExtent(), (GUIPoint{8, 6}));
  // Tiling advances once per cover; an empty rectangle puts a looping one back to frame 0.
  loop->fillRect(graphics_, 0, 0, 30, 6);
  // Covering 30 takes four tiles of 8, yet the frame moves just one step, from 2 round to 0.
  EXPECT_EQ(loop->getFrame(), 0);
  loop->fillRect(graphics_, 0, 0, 30, 6);
  EXPECT_EQ(loop->getFrame(), 1);
  loop->fillRect(graphics_, 0, 0, 0, 0);
  EXPECT_EQ(loop->getFrame(), 0);
}

TEST_F(GUIAnimationTest, TagsOfTheCurrentFrame) {
  GUIAnimationPtr animation = new GUIAnimation(threeFrames(), 0, true);
  animation->setFrame(2);
  EXPECT_EQ(animation->getRect(7), (GUIRect{2, 1, 5, 6}));
  // An unknown tag gives an empty rectangle, and so does a colour box, which has no tags.
  EXPECT_EQ(animation->getRect(8), (GUIRect{}));
  EXPECT_EQ(GUIAnimationPtr(new GUIAnimation(kRed, kRed))->getRect(7), (GUIRect{}));
}

TEST_F(GUIAnimationTest, IndexOutsideTheTableRaises) {
  // Construction sits outside the try because a wrong index is accepted there and raises only when
  // the extent is asked for.
  GUIAnimationPtr wrong = new GUIAnimation(threeFrames(), 3, true);
  try {
    wrong->getExtent();
    FAIL();
  } catch (DExceptionBase* raw) {
    zan::lang::CaughtException e(raw);
    EXPECT_EQ(e->code, zan::lang::kArrayIndexOutOfBoundsException);
  }
}

}  // namespace
}  // namespace gui_animation_test
