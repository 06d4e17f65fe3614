// The standard widgets driven by keys and taps through whole frame steps: the modal screen's
// focus keys and soft-key labels, the message box's layout, the slider's snapping, keys, pointer,
// fill and text, and the scroll bar's parts, arrows, track and thumb.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "GUIActionType.h"
#include "GUIEngine.h"
#include "GUIEventCode.h"
#include "GUIMessageBox.h"
#include "GUIModalScreen.h"
#include "GUISlider.h"
#include "GUIText.h"
#include "GUIVScrollBar.h"
#include "GUIWidget.h"
#include "InputState.h"
#include "ScreenCanvas.h"
#include "SkinPart.h"
#include "WidgetAnchor.h"
#include "WidgetState.h"
#include "gamelib/support/GUITestSupport.h"
#include "gamelib/support/MarkupFixtures.h"
#include "wince/WinCE.h"

namespace gui_widgets_test {
namespace {

using gamelib::GUIEngine;
using gamelib::GUIEventCode;
using gamelib::GUIMessageBox;
using gamelib::GUIMessageBoxPtr;
using gamelib::GUIModalScreen;
using gamelib::GUIModalScreenPtr;
using gamelib::GUIPoint;
using gamelib::GUIRect;
using gamelib::GUISlider;
using gamelib::GUISliderPtr;
using gamelib::GUIVScrollBar;
using gamelib::GUIVScrollBarPtr;
using gamelib::GUIWidget;
using gamelib::GUIWidgetPtr;
using gamelib::InputState;
using gamelib::ScreenCanvas;
using gamelib::SkinPart;
using gamelib::WidgetAnchor;
using gamelib::WidgetState;
using namespace gui_test;
using Trace = std::vector<std::string>;

// Clock advance before a frame. It is long enough for a key that is held down to act again in the
// next frame: down held over four frames moves the focus four times in the modal screen test.
constexpr int64_t kPastRepeat = 250;

// The recorded trace, the engine and the input state are global, so the helpers are static and the
// tests below share one trace buffer. Whoever compares a trace has to clear it first, or records
// left by setup turn up in the comparison.
class GUIWidgetsTest : public ManualClockGUITest {
 protected:
  // One frame step, a repeat interval after the last; answers what was recorded in it.
  static Trace frame() {
    // The clock moves before the step, because the step is what looks at the time. Advancing it
    // afterwards would leave a held key silent in this frame.
    wince::advanceManualClock(kPastRepeat);
    // Drops what was recorded between frames, for instance by a direct call in a test, so that the
    // answer holds this step's records alone.
    trace().clear();
    step();
    Trace seen = trace();
    trace().clear();
    return seen;
  }
  // Performs what is queued without an input pass.
  static Trace drain() {
    trace().clear();
    // Polls again after each action, so actions queued by the ones being performed are carried out
    // too. The loop ends when pollAction answers null.
    while (gamelib::GUIActionPtr action = GUIEngine::getInstance()->pollAction()) {
      GUIEngine::getInstance()->performAction(action);
    }
    Trace seen = trace();
    trace().clear();
    return seen;
  }
  static void tap(int32_t x, int32_t y) {
    pressAt(x, y);
    step();
    release();
    step();
  }
};

// ---- modal screen ----

TEST_F(GUIWidgetsTest, AModalScreenFillsTheScreenWithTwoSoftKeyLabels) {
  GUIModalScreenPtr screen = new GUIModalScreen(1);
  EXPECT_EQ(screen->bounds(), (GUIRect{0, 0, kScreenWidth, kScreenHeight}));
  // The expected anchor and key number for each side. The numbers 1 and 3 are the event codes that
  // a press on the label sends, and they show up again as "10:1" and "10:3" in the tapping test.
  const struct {
    GUIWidgetPtr label;
    int32_t anchor;
    int32_t softKey;
  } labels[] = {{screen->getLeftSoftKeyLabel(), WidgetAnchor::kBottomLeft, 1},
                {screen->getRightSoftKeyLabel(), WidgetAnchor::kBottomRight, 3}};
  for (const auto& each : labels) {
    EXPECT_EQ(each.label->getParent(), GUIWidgetPtr(screen));
    EXPECT_EQ(each.label->getLayer(), GUIWidget::kOverlayLayer);
    EXPECT_EQ(each.label->getId(), GUIWidget::kAnonymous);
    EXPECT_EQ(each.label->getAnchorInParent(), each.anchor);
    EXPECT_EQ(each.label->getOwnAnchor(), each.anchor);
    EXPECT_EQ(each.label->getText()->anchor, WidgetAnchor::kCenter);
    // The label carries its own press action, so no pointer code in the screen is needed for it.
    // The action goes to the top screen as a broadcast with the key number as its parameter.
    gamelib::GUIActionPtr press = each.label->getAction(GUIEventCode::kPointerPressed);
    ASSERT_TRUE(press);
    EXPECT_EQ(press->getType(), gamelib::GUIActionType::kBroadcastToTop);
    EXPECT_EQ(press->getParameter(), each.softKey);
  }
  // The local pointer keeps the screen object alive past dispose, so its getters can still be
  // called. They answer null because dispose drops the labels.
  screen->dispose();
  EXPECT_TRUE(screen->getLeftSoftKeyLabel().isNull());
  EXPECT_TRUE(screen->getRightSoftKeyLabel().isNull());
}

TEST_F(GUIWidgetsTest, UpAndDownMoveTheFocusOfAModalScreen) {
  GUIModalScreenPtr screen = new GUIModalScreen(1);
  std::vector<GUIWidgetPtr> items;
  for (int32_t i = 0; i < 3; ++i) {
    items.push_back(screen->addChild(boxWidget(10 + i, {0, 30 * i, 50, 20}, kRed)));
    // The tab index sets the order in which the keys visit the items. It runs the same way as the
    // ids here, so the ids read back are the visiting order.
    items.back()->setTabIndex(i);
  }
  GUIEngine::getInstance()->pushScreen(screen);
  // Answers 0 while nothing has the focus, a value that none of the item ids 10 to 12 uses.
  auto focusedId = [&] {
    GUIWidgetPtr focused = screen->getFocusedChild();
    return focused ? focused->getId() : 0;
  };
  std::vector<int32_t> seen;
  // The key stays down over the whole loop, so the later moves come from repeats and not from new
  // presses.
  InputState::down = 1;
  for (int32_t i = 0; i < 4; ++i) {
    frame();
    seen.push_back(focusedId());
  }
  InputState::down = 0;
  InputState::up = 1;
  for (int32_t i = 0; i < 2; ++i) {
    frame();
    seen.push_back(focusedId());
  }
  // The first down finds no focus and takes item 10, then come 11 and 12, and the fourth wraps to
  // 10. Up from 10 wraps the other way to 12 and then reaches 11.
  EXPECT_EQ(seen, (std::vector<int32_t>{10, 11, 12, 10, 12, 11}));
}

TEST_F(GUIWidgetsTest, TappingASoftKeyLabelActsLikeTheSoftKey) {
  GUIModalScreenPtr screen = new GUIModalScreen(1);
  GUIWidgetPtr item = screen->addChild(boxWidget(10, {0, 0, 50, 20}, kRed));
  item->setTabIndex(0);
  recordEvents(item, {GUIEventCode::kSoftKey1, GUIEventCode::kSoftKey2});
  // The labels get a fixed size so that the taps below have something to hit. At 30 by 12 the left
  // one covers x 0 to 29 and the bottom 12 rows, which holds the point 5 in and 5 up from the
  // corner.
  screen->getLeftSoftKeyLabel()->setSize(30, 12);
  screen->getRightSoftKeyLabel()->setSize(30, 12);
  GUIEngine::getInstance()->pushScreen(screen);
  item->setState(WidgetState::kFocused, true);
  EXPECT_EQ(screen->getLeftSoftKeyLabel()->toScreen({0, 0}), (GUIPoint{0, kScreenHeight - 12}));

  InputState::softKey1 = 1;
  const Trace byKey = frame();
  // The key goes up before the pointer test, so the second trace can only come from the tap.
  InputState::softKey1 = 0;
  EXPECT_EQ(byKey, (Trace{"10:1"}));

  pressAt(5, kScreenHeight - 5);
  // Cleared right before the step, which is called directly here. The clock stands still, so no
  // key repeat can add to the trace.
  trace().clear();
  step();
  EXPECT_EQ(trace(), byKey);
  // The step after the release lets the engine see the pointer up. Without it the next pressAt
  // would look like the same press moved to the other corner.
  release();
  step();

  pressAt(kScreenWidth - 5, kScreenHeight - 5);
  trace().clear();
  step();
  EXPECT_EQ(trace(), (Trace{"10:3"}));
}

// ---- message box ----

TEST_F(GUIWidgetsTest, AMessageBoxCentresItsTextWidget) {
  // Fixes the screen size, so the expected layout can be written as plain numbers instead of being
  // computed from the test screen's constants.
  ScreenCanvas::screenWidth = 240;
  ScreenCanvas::screenHeight = 320;
  GUIMessageBoxPtr box = new GUIMessageBox(4);
  GUIWidgetPtr textWidget = box->getTextWidget();
  EXPECT_EQ(box->bounds(), (GUIRect{0, 0, 240, 320}));
  EXPECT_EQ(textWidget->bounds().size(), (GUIPoint{210, 240}));
  // Centring gives the corner: (240 - 210) / 2 = 15 across and (320 - 240) / 2 = 40 down.
  EXPECT_EQ(textWidget->toScreen({0, 0}), (GUIPoint{15, 40}));
  EXPECT_EQ(textWidget->getLayer(), GUIWidget::kContentLayer);
  EXPECT_EQ(textWidget->getText()->anchor, WidgetAnchor::kCenter);
  // A new box already has a text object, which is empty and not null, so its length can be asked
  // for at once.
  EXPECT_EQ(textWidget->getText()->getText()->length(), 0);

  GUIVScrollBarPtr bar = box->getScrollBar();
  EXPECT_EQ(bar->getParent(), GUIWidgetPtr(box));
  EXPECT_EQ(bar->getAnchorInParent(), WidgetAnchor::kRightVCenter);
  EXPECT_EQ(bar->getOwnAnchor(), WidgetAnchor::kRightVCenter);
  // Zero page steps page by half the screen height.
  EXPECT_EQ(textWidget->getAction(GUIEventCode::kPageUp)->getParameter(), 160);
  EXPECT_EQ(textWidget->getAction(GUIEventCode::kPageDown)->getParameter(), 160);
  box->dispose();
  EXPECT_TRUE(box->getTextWidget().isNull());
  EXPECT_TRUE(box->getScrollBar().isNull());
}

// ---- slider ----

class GUISliderTest : public GUIWidgetsTest {
 protected:
  // Joins the tagged rectangle in the skin's frame to the slider. Both places have to use the same
  // number, or the slider finds no track there.
  static constexpr int32_t kTrackTag = 5;
  // The slider is placed away from the screen's origin so that a mix-up of widget and screen
  // coordinates changes the results.
  static constexpr int32_t kX = 20;
  static constexpr int32_t kY = 20;

  void SetUp() override {
    GUIWidgetsTest::SetUp();
    screen = new GUIWidget(1);
    screen->setFullScreen();
    // A second widget whose use is to take the focus away from the slider.
    other = screen->addChild(boxWidget(2, {0, 100, 20, 20}, kRed));
    slider = new GUISlider(7);
    slider->setBounds(kX, kY, 80, 10);
    slider->setClientRect(0, 0, 80, 10, false);
    // With a range of 0 to 64 and a step of 8 there are nine stops, and half the track is exactly
    // 32.
    slider->setMaximum(64);
    slider->setStep(8);
    // The client skin marks the track at x 10, 60 wide, inside the 80-wide client area.
    std::vector<FrameSpec> frames{{{{0, 0, 0}}, {{kTrackTag, 10, 0, 60, 10}}}};
    slider->addImageAnimation(SkinPart::kClientBackground,
                              makeImageSet(80, 10, {{0, 0, 80, 10}}, {{frames}}), 0, true, 0, 0);
    slider->setTrackTagId(kTrackTag);
    // A value change is recorded as id, event code and new value, so "7:256/16" means slider 7
    // changed to 16.
    recordEvents(slider, {GUIEventCode::kValueChanged});
    screen->addChild(slider);
    GUIEngine::getInstance()->pushScreen(screen);
    slider->setState(WidgetState::kFocused, true);
    // Performs and forgets what building the screen and moving the focus has queued, so the tests
    // start from an empty queue.
    drain();
  }

  GUIWidgetPtr screen;
  GUIWidgetPtr other;
  GUISliderPtr slider;
};

TEST_F(GUISliderTest, ValuesSnapToTheStepAndClamp) {
  struct Case {
    int32_t set;
    int32_t stored;
    Trace events;
  };
  // The rows run in order, and each starts from the value the row before left. A value halfway
  // between two stops goes down: 12 gives 8 and 60 gives 56, while 13 gives 16 and 61 gives 64.
  // Rows that end on the value already stored, such as 59 after 56, expect no event.
  const Case cases[] = {
      {13, 16, {"7:256/16"}}, {12, 8, {"7:256/8"}}, {8, 8, {}},
      {70, 64, {"7:256/64"}}, {-5, 0, {"7:256/0"}}, {-13, 0, {}},
      {60, 56, {"7:256/56"}}, {59, 56, {}},         {61, 64, {"7:256/64"}},
  };
  for (const Case& c : cases) {
    slider->setValue(c.set);
    EXPECT_EQ(slider->getValue(), c.stored) << c.set;
    // setValue queues its event, which reaches the recorder when the queue is drained. Draining
    // per row also keeps one row's event out of the next.
    EXPECT_EQ(drain(), c.events) << c.set;
  }
  // A step of 0 means no snapping, so 13 stays 13. Below, switching snapping off has the same
  // effect although the step is 8 again.
  slider->setStep(0);
  slider->setValue(13);
  EXPECT_EQ(slider->getValue(), 13);
  slider->setSnap(false);
  slider->setStep(8);
  slider->setValue(21);
  EXPECT_EQ(slider->getValue(), 21);
}

TEST_F(GUISliderTest, MinimumAndMaximumMoveTheValue) {
  slider->setValue(40);
  slider->setMaximum(24);
  // Lowering the maximum pulls the stored 40 down with it, without a call to setValue.
  EXPECT_EQ(slider->getValue(), 24);
  slider->setMinimum(30);  // above the maximum: ignored
  EXPECT_EQ(slider->getMinimum(), 0);
  slider->setMaximum(-1);  // below the minimum: ignored
  EXPECT_EQ(slider->getMaximum(), 24);
  // A minimum equal to the maximum is accepted. The range is then the single value 24, so setting
  // 0 ends at 24.
  slider->setMinimum(24);
  slider->setValue(0);
  EXPECT_EQ(slider->getValue(), 24);
}

TEST_F(GUISliderTest, LeftAndRightStepTheValue) {
  InputState::right = 1;
  frame();
  EXPECT_EQ(slider->getValue(), 8);
  // The held key steps from 8 to 16, and the event is queued and performed within the one frame.
  EXPECT_EQ(frame(), (Trace{"7:256/16"}));
  InputState::right = 0;
  InputState::left = 1;
  frame();
  EXPECT_EQ(slider->getValue(), 8);
}

TEST_F(GUISliderTest, APressOnTheTrackSetsTheValueInTheSameFrame) {
  // x 40 in the widget: (40 - 10) of 60 along the track.
  pressAt(kX + 40, kY + 5);
  // 30 of 60 is half the track, and half of the range 0 to 64 is 32. That is already a multiple of
  // 8, so snapping leaves it alone.
  EXPECT_EQ(frame(), (Trace{"7:256/32"}));
  // A frame with the pointer up separates the presses, so the next pressAt starts a new one.
  release();
  frame();
  // Left of the track: one step down, and nothing more while held there.
  pressAt(kX + 5, kY + 5);
  frame();
  EXPECT_EQ(slider->getValue(), 24);
  frame();
  EXPECT_EQ(slider->getValue(), 24);
  release();
  frame();
  // Right of the track's right edge: one step up; on the edge itself the value follows.
  pressAt(kX + 75, kY + 5);
  frame();
  EXPECT_EQ(slider->getValue(), 32);
  release();
  frame();
  pressAt(kX + 70, kY + 5);
  frame();
  // The edge lies at 10 + 60 = 70, which maps to 60 of 60 and so to the maximum, 64. One pixel
  // offset of 75 instead of 70 gave a single step of 8.
  EXPECT_EQ(slider->getValue(), 64);
}

TEST_F(GUISliderTest, DisabledOrUnfocusedSlidersIgnoreInput) {
  slider->setStateNow(WidgetState::kEnabled, false);
  // While disabled the slider refuses a value set by code as well as keys and pointer, so the
  // check for 0 below covers all three.
  slider->setValue(40);
  InputState::right = 1;
  frame();
  InputState::right = 0;
  pressAt(kX + 40, kY + 5);
  frame();
  release();
  frame();
  EXPECT_EQ(slider->getValue(), 0);

  slider->setStateNow(WidgetState::kEnabled, true);
  // Giving the focus to the other widget takes it from the slider, which is now enabled again.
  // What stops the next press is therefore the missing focus alone.
  other->setState(WidgetState::kFocused, true);
  EXPECT_FALSE(slider->hasState(WidgetState::kFocused));
  pressAt(kX + 40, kY + 5);
  frame();
  EXPECT_EQ(slider->getValue(), 0);
}

TEST_F(GUISliderTest, PointerArithmeticNeedsARangeAndAPayload) {
  // The payload is two 32-bit integers, x and y in the widget, which makes 8 bytes. A length of 4
  // holds only x and is refused, as is a null pointer.
  const int32_t point[2] = {40, 5};
  const auto* bytes = reinterpret_cast<const uint8_t*>(point);
  slider->handlePointer(GUIEventCode::kPointerHeld, bytes, 4);
  slider->handlePointer(GUIEventCode::kPointerHeld, nullptr, 8);
  EXPECT_EQ(slider->getValue(), 0);
  // With minimum and maximum both 0 there is nothing to map the position onto, so held and pressed
  // leave the value at 0.
  slider->setMaximum(0);
  slider->handlePointer(GUIEventCode::kPointerHeld, bytes, 8);
  slider->handlePointer(GUIEventCode::kPointerPressed, bytes, 8);
  EXPECT_EQ(slider->getValue(), 0);
  slider->setMaximum(64);
  // The same bytes now give 32, which proves that the calls above were refused for their length,
  // pointer or range and not for the coordinates.
  slider->handlePointer(GUIEventCode::kPointerHeld, bytes, 8);
  EXPECT_EQ(slider->getValue(), 32);
  // The tagged rectangle wins over the one passed in. The flag picks the coordinates: false
  // answers within the widget, true adds its position on the screen.
  EXPECT_EQ(slider->getTrackRect({1, 2, 3, 4}, false), (GUIRect{10, 0, 60, 10}));
  EXPECT_EQ(slider->getTrackRect({1, 2, 3, 4}, true), (GUIRect{kX + 10, kY, 60, 10}));
}

TEST_F(GUISliderTest, TheFillCoversTheTrackUpToTheValue) {
  slider->addColorBox(SkinPart::kSliderFill, kBlue, -1, 0, 0);
  // The fill box was added after the slider's animations had been chosen, so they are selected
  // again before painting.
  slider->selectAnimations(false);
  slider->setValue(32);
  clearScreen();
  GUIEngine::getInstance()->paint();
  // The fill starts at the track's left edge, 10 into the widget, and is 32 / 64 of 60 wide, which
  // is 30.
  EXPECT_EQ(boxOf(kBlue565), (GUIRect{kX + 10, kY, 30, 10}));

  slider->setFillOnlyWhileFocused(true);
  other->setState(WidgetState::kFocused, true);
  clearScreen();
  GUIEngine::getInstance()->paint();
  EXPECT_EQ(countPixels(kBlue565), 0);

  // No range: an empty fill.
  slider->setState(WidgetState::kFocused, true);
  slider->setMaximum(0);
  clearScreen();
  GUIEngine::getInstance()->paint();
  EXPECT_EQ(countPixels(kBlue565), 0);
}

TEST_F(GUISliderTest, TheTextShowsByTheFocusFlags) {
  GUIEngine::getInstance()->setDefaultFont(markup_test::smallFont());
  slider->setText(markup_test::text(u"ab"));
  // Counts inside the slider's rectangle only, since the other widget is painted in the same red
  // further down.
  auto textPixels = [&] {
    clearScreen();
    GUIEngine::getInstance()->paint();
    return countPixels(kRed565, kX, kY, 80, 10);
  };
  EXPECT_GT(textPixels(), 0);
  slider->setTextAlways(false);
  EXPECT_EQ(textPixels(), 0);
  // With the text no longer shown at all times, it takes the place of a fill that is hidden: it
  // appears once this flag is set and the slider has lost the focus.
  slider->setFillOnlyWhileFocused(true);
  EXPECT_EQ(textPixels(), 0);  // focused
  other->setState(WidgetState::kFocused, true);
  EXPECT_GT(textPixels(), 0);
}

// ---- scroll bar ----

class GUIScrollBarTest : public GUIWidgetsTest {
 protected:
  void SetUp() override {
    GUIWidgetsTest::SetUp();
    screen = new GUIWidget(1);
    screen->setFullScreen();
    target = screen->addChild(new GUIWidget(20));
    target->setBounds(0, 0, 100, 100);
    target->setClientRect(0, 0, 100, 100, false);
    // Content 400 high in a window of 100 leaves a scroll range of 300, the number the thumb's
    // position is computed from.
    target->addChild(boxWidget(21, {0, 0, 100, 400}, kRed));
    bar = new GUIVScrollBar(target, 0, 0, 0, 0, 30);
    bar->setBounds(100, 0, 10, 100);
    bar->setClientRect(0, 0, 10, 100, false);
    // The sizes decide the geometry used below: two arrows of 10 leave 80 of the bar's 100 for the
    // track, and a thumb of 20 leaves 60 positions within it.
    bar->getUpArrow()->setSize(10, 10);
    bar->getDownArrow()->setSize(10, 10);
    bar->getThumb()->setSize(10, 20);
    screen->addChild(bar);
    GUIEngine::getInstance()->pushScreen(screen);
    // Runs one update pass, which sizes the track. Before it the parts are not yet laid out.
    step();
  }

  GUIWidgetPtr screen;
  GUIWidgetPtr target;
  GUIVScrollBarPtr bar;
};

TEST_F(GUIScrollBarTest, FourPartsTheTrackBetweenTheArrows) {
  const struct {
    GUIWidgetPtr part;
    GUIWidgetPtr parent;
    int32_t anchor;
  } parts[] = {{bar->getUpArrow(), bar, WidgetAnchor::kTopCenter},
               {bar->getDownArrow(), bar, WidgetAnchor::kBottomCenter},
               {bar->getTrack(), bar, WidgetAnchor::kCenter},
               {bar->getThumb(), bar->getTrack(), WidgetAnchor::kTopCenter}};
  for (const auto& each : parts) {
    EXPECT_EQ(each.part->getParent(), each.parent);
    EXPECT_EQ(each.part->getLayer(), GUIWidget::kDecorationLayer);
    EXPECT_EQ(each.part->getAnchorInParent(), each.anchor);
    EXPECT_EQ(each.part->getOwnAnchor(), each.anchor);
  }
  // The update pass sized the track to the room between the arrows.
  EXPECT_EQ(bar->getTrack()->bounds().size(), (GUIPoint{10, 80}));
  EXPECT_EQ(bar->getTrack()->toScreen({0, 0}), (GUIPoint{100, 10}));
  bar->setSize(10, 60);
  step();
  // The update pass follows the bar's new height: 60 - 10 - 10 = 40.
  EXPECT_EQ(bar->getTrack()->bounds().size(), (GUIPoint{10, 40}));

  // The arguments after the target are the page up and page down steps and the two arrow steps.
  // The page actions are stored on the target, so this second bar replaces those of the first.
  GUIVScrollBarPtr stepped = new GUIVScrollBar(target, 7, 9, 3, 4, -1);
  EXPECT_EQ(target->getAction(GUIEventCode::kPageUp)->getParameter(), 7);
  EXPECT_EQ(target->getAction(GUIEventCode::kPageDown)->getParameter(), 9);
  EXPECT_EQ(stepped->getUpArrow()->getAction(GUIEventCode::kPointerHeld)->getParameter(), 3);
  EXPECT_EQ(stepped->getDownArrow()->getAction(GUIEventCode::kPointerHeld)->getParameter(), 4);
  stepped->dispose();
  EXPECT_TRUE(stepped->getThumb().isNull());
}

TEST_F(GUIScrollBarTest, HoldingAnArrowScrollsAnEighthOfTheScreenPerFrame) {
  // The down arrow covers x 100 to 109 and y 90 to 99, so this point lies on it.
  pressAt(105, 95);
  step();
  EXPECT_EQ(target->getScrollTarget().y, 20);  // 160 >> 3
  step();
  // The offset glided 2 towards 20; the next step counts from it.
  EXPECT_EQ(target->getScrollOffset().y, 2);
  EXPECT_EQ(target->getScrollTarget().y, 22);
  release();
  step();
  // The up arrow takes a step off the further of offset and target.
  pressAt(105, 5);
  step();
  EXPECT_EQ(target->getScrollTarget().y, 22 - 20);
}

TEST_F(GUIScrollBarTest, TheThumbFollowsAndTheTrackPages) {
  target->scrollTo(0, 150);
  // scrollTo sets a target that the offset glides to over several frames. The loop gives it time
  // to arrive, and the assertion stops the test if it has not.
  for (int32_t i = 0; i < 40; ++i) step();
  ASSERT_EQ(target->getScrollOffset().y, 150);
  // 150 of a 300 range over a 60 range of thumb positions.
  EXPECT_EQ(bar->getThumb()->bounds().y, 30);
  // A press on the track below the thumb pages down by half the screen height.
  pressAt(105, 10 + 70);
  step();
  // One page is 160 / 2 = 80, counted from the offset 150.
  EXPECT_EQ(target->getScrollTarget().y, 230);
}

}  // namespace
}  // namespace gui_widgets_test
