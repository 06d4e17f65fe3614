// Widget input: focus moves by tab index as a table, keys down the chain of focused widgets with
// repeat on the manual clock, the events a focus test holds back, scrolling that keeps the
// focused child in view, the scroll animation's glide and jump, and the pointer below a hidden
// ancestor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GUIEngine.h"
#include "GUIEventCode.h"
#include "GUIWidget.h"
#include "InputState.h"
#include "ScreenCanvas.h"
#include "WidgetState.h"
#include "gamelib/support/GUITestSupport.h"
#include "wince/WinCE.h"

namespace gui_focus_test {
namespace {

using gamelib::GUIEngine;
using gamelib::GUIEventCode;
using gamelib::GUIPoint;
using gamelib::GUIRect;
using gamelib::GUIWidget;
using gamelib::GUIWidgetPtr;
using gamelib::InputState;
using gamelib::ScreenCanvas;
using gamelib::WidgetState;
using namespace gui_test;

constexpr int64_t kFrame = 40;

class GUIFocusTest : public ManualClockGUITest {
 protected:
  static GUIWidgetPtr pushScreen(int32_t id) {
    GUIWidgetPtr screen = new GUIWidget(id);
    screen->setFullScreen();
    GUIEngine::getInstance()->pushScreen(screen);
    return screen;
  }

  // Steps one frame and answers what was performed in it.
  static std::vector<std::string> frame() {
    trace().clear();
    step();
    std::vector<std::string> seen = trace();
    trace().clear();
    return seen;
  }
};

// One child of a focus table: its tab index, bounds y and state.
struct Child {
  int32_t tab;
  int32_t y = 0;
  bool visible = true;
  bool enabled = true;
  bool alwaysFocusable = false;
};

struct FocusCase {
  const char* what;
  std::vector<Child> children;
  // Index of the child focused first, or -1.
  int32_t start;
  // F first, L last, N next, P previous, O outermost.
  const char* moves;
  // The index of the focused child after each move (-1: none).
  std::vector<int32_t> focused;
};

int32_t indexOfFocused(const GUIWidget& parent) {
  GUIWidgetPtr focused = parent.getFocusedChild();
  return focused ? focused->getId() : -1;
}

void move(GUIWidget& parent, char what) {
  switch (what) {
    case 'F':
      parent.focusFirst();
      break;
    case 'L':
      parent.focusLast();
      break;
    case 'N':
      parent.focusNext();
      break;
    case 'P':
      parent.focusPrevious();
      break;
    default:
      parent.focusOutermost();
  }
}

TEST_F(GUIFocusTest, FocusMovesByTabIndex) {
  const FocusCase cases[] = {
      {"next wraps around", {{0}, {1}, {2}}, -1, "NNNN", {0, 1, 2, 0}},
      {"previous wraps around", {{0}, {1}, {2}}, -1, "PPPP", {2, 1, 0, 2}},
      {"tab order, not list order", {{2}, {0}, {1}}, -1, "NNNP", {1, 2, 0, 2}},
      {"gaps in the tab indexes", {{5}, {1}, {9}}, 1, "NNPP", {0, 2, 0, 1}},
      {"-1 is never focused", {{0}, {-1}, {1}}, -1, "NNN", {0, 2, 0}},
      {"an invisible child is skipped", {{0}, {1, 0, false}, {2}}, -1, "NN", {0, 2}},
      {"a disabled child is skipped unless always focusable",
       {{0}, {1, 0, true, false}, {2, 0, true, false, true}},
       -1,
       "NNN",
       {0, 2, 0}},
      {"ties keep the first in the list", {{3}, {3}}, -1, "NN", {0, 0}},
      {"first stops at tab index 0", {{1}, {0}, {0}}, 2, "F", {1}},
      {"last takes the first of the largest", {{5}, {2}, {5}}, -1, "L", {0}},
      {"outermost from the bottom goes to the top", {{0, 0}, {1, 40}, {2, 80}}, 2, "OO", {0, 2}},
      {"outermost from the middle goes to the top", {{0, 0}, {1, 40}, {2, 80}}, 1, "O", {0}},
      {"outermost without focus takes the last", {{0, 0}, {1, 40}, {2, 80}}, -1, "O", {2}},
      {"outermost skips children at the same y", {{0, 40}, {1, 40}}, 0, "O", {1}},
      {"nothing focusable", {{-1}, {0, 0, false}}, -1, "NPFLO", {-1, -1, -1, -1, -1}},
  };
  for (const FocusCase& c : cases) {
    GUIWidgetPtr parent = new GUIWidget(100);
    for (size_t i = 0; i < c.children.size(); ++i) {
      const Child& wanted = c.children[i];
      GUIWidgetPtr child = boxWidget(static_cast<int32_t>(i), {0, wanted.y, 20, 20}, kRed);
      child->setTabIndex(wanted.tab);
      child->setAlwaysFocusable(wanted.alwaysFocusable);
      if (!wanted.enabled) child->setStateNow(WidgetState::kEnabled, false);
      if (!wanted.visible) child->setStateNow(WidgetState::kVisible, false);
      parent->addChild(child);
    }
    if (c.start >= 0) {
      zan::lang::staticCast<GUIWidget>(parent->childrenOf(0)->elementAt(c.start))
          ->setState(WidgetState::kFocused, true);
    }
    std::vector<int32_t> seen;
    for (const char* each = c.moves; *each != '\0'; ++each) {
      move(*parent, *each);
      seen.push_back(indexOfFocused(*parent));
    }
    EXPECT_EQ(seen, c.focused) << c.what;
    // Exactly the recorded child carries the focused bit.
    for (int32_t i = 0; i < parent->childrenOf(0)->size(); ++i) {
      GUIWidgetPtr child = zan::lang::staticCast<GUIWidget>(parent->childrenOf(0)->elementAt(i));
      EXPECT_EQ(child->hasState(WidgetState::kFocused), i == indexOfFocused(*parent))
          << c.what << " child " << i;
    }
  }
}

TEST_F(GUIFocusTest, KeysGoToTheDeepestFocusedWidgetThatActs) {
  GUIWidgetPtr screen = pushScreen(1);
  GUIWidgetPtr acting = screen->addChild(boxWidget(2, {0, 0, 20, 20}, kRed));
  GUIWidgetPtr silent = screen->addChild(boxWidget(3, {0, 30, 20, 20}, kRed));
  recordEvents(screen, {GUIEventCode::kDown});
  recordEvents(acting, {GUIEventCode::kDown});
  acting->setState(WidgetState::kFocused, true);
  InputState::down = 1;
  EXPECT_EQ(frame(), (std::vector<std::string>{"2:9"}));

  silent->setState(WidgetState::kFocused, true);
  wince::advanceManualClock(1000);
  EXPECT_EQ(frame(), (std::vector<std::string>{"1:9"}));
}

// Own keys first turns the order round: the parent handles a key before its focused child, and
// the child sees it only when the parent fires nothing.
TEST_F(GUIFocusTest, OwnKeysFirstLetsTheParentActBeforeItsChild) {
  const struct {
    const char* what;
    bool ownKeysFirst;
    bool screenActs;
    bool childActs;
    std::vector<std::string> performed;
  } cases[] = {
      {"children first: the child acts", false, true, true, {"2:9"}},
      {"children first: a silent child leaves the key to the parent", false, true, false, {"1:9"}},
      {"own keys first: the parent acts and the child sees nothing", true, true, true, {"1:9"}},
      {"own keys first: a silent parent leaves the key to the child", true, false, true, {"2:9"}},
      {"own keys first: nobody acts", true, false, false, {}},
  };
  for (const auto& c : cases) {
    GUIWidgetPtr screen = pushScreen(1);
    GUIWidgetPtr child = screen->addChild(boxWidget(2, {0, 0, 20, 20}, kRed));
    child->setState(WidgetState::kFocused, true);
    screen->setOwnKeysFirst(c.ownKeysFirst);
    if (c.screenActs) recordEvents(screen, {GUIEventCode::kDown});
    if (c.childActs) recordEvents(child, {GUIEventCode::kDown});
    InputState::down = 1;
    EXPECT_EQ(frame(), c.performed) << c.what;
    GUIEngine::getInstance()->popScreen();
    wince::advanceManualClock(1000);
  }
}

TEST_F(GUIFocusTest, AHeldKeyRepeatsEveryIntervalOnTheClock) {
  GUIWidgetPtr screen = pushScreen(1);
  recordEvents(screen, {GUIEventCode::kUp});
  InputState::up = 1;
  std::vector<int32_t> firedAt;
  for (int32_t i = 0; i < 14; ++i) {
    if (!frame().empty()) firedAt.push_back(i);
    wince::advanceManualClock(kFrame);
  }
  // 200 ms is not past the interval; the frame 240 ms after is.
  EXPECT_EQ(firedAt, (std::vector<int32_t>{0, 6, 12}));

  screen->setKeyRepeatInterval(0);
  InputState::up = 0;
  InputState::fire = 1;
  InputState::anyKey = 1;
  InputState::lastKeyCode = 53;
  recordEvents(screen, {GUIEventCode::kFire, GUIEventCode::kKeyTyped});
  wince::advanceManualClock(1);
  EXPECT_EQ(frame(), (std::vector<std::string>{"1:2", "1:18/53"}));
  // The any-key flag lasts one frame; fire stays held.
  wince::advanceManualClock(1);
  EXPECT_EQ(frame(), (std::vector<std::string>{"1:2"}));
}

TEST_F(GUIFocusTest, APressNewInItsStepActsAtOnceWithinTheRepeatInterval) {
  GUIWidgetPtr screen = pushScreen(1);
  recordEvents(screen, {GUIEventCode::kDown, GUIEventCode::kKeyTyped});
  // Four presses 100 ms apart, each applied in its own step: every one acts.
  for (int32_t press = 0; press < 4; ++press) {
    InputState::down = 1;
    InputState::anyKey = 1;
    InputState::lastKeyCode = 56;
    InputState::newlyPressedFlag = &InputState::down;
    InputState::keyNewlyPressed = 1;
    EXPECT_EQ(frame(), (std::vector<std::string>{"1:9", "1:18/56"})) << press;
    InputState::forgetNewPresses();
    InputState::down = 0;
    wince::advanceManualClock(100);
  }
  // Held, the key still waits for the interval after its press.
  InputState::down = 1;
  InputState::newlyPressedFlag = &InputState::down;
  EXPECT_EQ(frame(), (std::vector<std::string>{"1:9"}));
  InputState::forgetNewPresses();
  wince::advanceManualClock(kFrame);
  EXPECT_TRUE(frame().empty());
  wince::advanceManualClock(200);
  EXPECT_EQ(frame(), (std::vector<std::string>{"1:9"}));
  // A new press of another key does not release the held one early.
  InputState::fire = 1;
  InputState::newlyPressedFlag = &InputState::fire;
  recordEvents(screen, {GUIEventCode::kFire});
  wince::advanceManualClock(kFrame);
  EXPECT_EQ(frame(), (std::vector<std::string>{"1:2"}));
}

TEST_F(GUIFocusTest, AClockSetBackStillRepeats) {
  GUIWidgetPtr screen = pushScreen(1);
  recordEvents(screen, {GUIEventCode::kLeft});
  InputState::left = 1;
  EXPECT_EQ(frame().size(), 1u);
  wince::useManualClock(kClockStart - 5000);
  EXPECT_EQ(frame().size(), 1u);
  wince::advanceManualClock(100);
  EXPECT_TRUE(frame().empty());
  wince::advanceManualClock(101);
  EXPECT_EQ(frame().size(), 1u);
}

TEST_F(GUIFocusTest, AHiddenFocusedWidgetTakesNoKeys) {
  GUIWidgetPtr screen = pushScreen(1);
  GUIWidgetPtr child = screen->addChild(boxWidget(2, {0, 0, 20, 20}, kRed));
  recordEvents(screen, {GUIEventCode::kRight});
  recordEvents(child, {GUIEventCode::kRight});
  child->setState(WidgetState::kFocused, true);
  child->setStateNow(WidgetState::kVisible, false);
  EXPECT_TRUE(child->hasState(WidgetState::kFocused));
  InputState::right = 1;
  EXPECT_FALSE(child->processKeys());
  // The child's keys pass to the screen, whose own stamp the child never set.
  EXPECT_EQ(frame(), (std::vector<std::string>{"1:11"}));
}

TEST_F(GUIFocusTest, FocusEventsNeedTheFocusOthersDoNot) {
  GUIWidgetPtr widget = new GUIWidget(5);
  const std::vector<int32_t> needFocus{1, 2, 3, 8, 9, 10, 11};
  const std::vector<int32_t> always{4, 5, 12, 13, 18};
  recordEvents(widget, needFocus);
  recordEvents(widget, always);
  for (int32_t code : needFocus) EXPECT_FALSE(widget->handleEvent(code, true, nullptr, 0)) << code;
  for (int32_t code : always) EXPECT_TRUE(widget->handleEvent(code, false, nullptr, 0)) << code;
  widget->setState(WidgetState::kFocused, true);
  for (int32_t code : needFocus) EXPECT_TRUE(widget->handleEvent(code, false, nullptr, 0)) << code;
  while (GUIEngine::getInstance()->pollAction()) {
  }
}

// A 100 x 100 list of four 40-high rows at y 0, 60, 120 and 180 (content 220 high).
GUIWidgetPtr rowList() {
  GUIWidgetPtr list = new GUIWidget(1);
  list->setBounds(0, 0, 100, 100);
  list->setClientRect(0, 0, 100, 100, false);
  for (int32_t row = 0; row < 4; ++row) {
    GUIWidgetPtr child = GUITest::boxWidget(10 + row, {0, 60 * row, 100, 40}, kRed);
    child->setTabIndex(row);
    list->addChild(child);
  }
  list->computeContentRect();
  return list;
}

std::vector<int32_t> glide(GUIWidget& widget, int32_t frames) {
  std::vector<int32_t> offsets;
  for (int32_t i = 0; i < frames; ++i) {
    widget.animateScroll();
    offsets.push_back(widget.getScrollOffset().y);
  }
  return offsets;
}

TEST_F(GUIFocusTest, TheFocusedChildIsScrolledIntoView) {
  GUIWidgetPtr list = rowList();
  list->focusNext();
  list->focusNext();
  // The second row ends exactly at the bottom edge: visible, the target stays.
  EXPECT_EQ(list->getScrollTarget(), (GUIPoint{0, 0}));
  list->focusNext();
  // The third row is centred: 120 + 20 - 50.
  EXPECT_EQ(list->getScrollTarget(), (GUIPoint{0, 90}));
  EXPECT_EQ(glide(*list, 1), (std::vector<int32_t>{90}));  // 90 or more jumps (threshold 75)
  list->focusNext();
  EXPECT_EQ(list->getScrollTarget(), (GUIPoint{0, 150}));
  // Towards the clamped target 120: an eighth of the rest each frame, at least 1.
  EXPECT_EQ(glide(*list, 6), (std::vector<int32_t>{93, 96, 99, 101, 103, 105}));
  std::vector<int32_t> rest = glide(*list, 30);
  EXPECT_EQ(rest.back(), 120);
  list->focusFirst();
  EXPECT_EQ(list->getScrollTarget().y, -30);
  EXPECT_EQ(glide(*list, 1), (std::vector<int32_t>{0}));
}

TEST_F(GUIFocusTest, PaddingNarrowsTheVisibleArea) {
  GUIWidgetPtr list = rowList();
  list->setPadding(0, 0, 0, 10);
  list->computeContentRect();
  list->focusNext();
  list->focusNext();
  // With 10 of bottom padding the second row no longer counts as visible.
  EXPECT_EQ(list->getScrollTarget(), (GUIPoint{0, 30}));
}

TEST_F(GUIFocusTest, ScrollStepsAndTheAnimation) {
  ScreenCanvas::screenHeight = 320;
  GUIWidgetPtr tall = new GUIWidget(1);
  tall->setBounds(0, 0, 160, 160);
  tall->setClientRect(0, 0, 160, 160, false);
  tall->addChild(boxWidget(2, {0, 0, 2000, 2000}, kRed));
  tall->computeContentRect();
  recordEvents(tall, {GUIEventCode::kScrolled});

  tall->scrollDown(0);
  EXPECT_EQ(tall->getScrollTarget().y, 40);
  tall->scrollTo(0, 100);
  EXPECT_EQ(glide(*tall, 3), (std::vector<int32_t>{12, 23, 32}));
  tall->setScrollOffset(0, 0);
  tall->scrollTo(0, 130);
  EXPECT_EQ(glide(*tall, 1), (std::vector<int32_t>{130}));
  // A step up counts from the further of offset and target against its direction.
  tall->scrollTo(0, 200);
  tall->scrollUp(50);
  EXPECT_EQ(tall->getScrollTarget().y, 150);

  // Horizontally the step, not the distance, is compared: 130 glides by 16.
  tall->setScrollOffset(0, 0);
  tall->scrollTo(130, 0);
  tall->animateScroll();
  EXPECT_EQ(tall->getScrollOffset(), (GUIPoint{16, 0}));

  int32_t scrolled = 0;
  while (GUIEngine::getInstance()->pollAction()) ++scrolled;
  EXPECT_EQ(scrolled, 5);  // one per moving frame
}

TEST_F(GUIFocusTest, ContentRectangleAndClamps) {
  GUIWidgetPtr inner = new GUIWidget(1);
  inner->setBounds(0, 0, 100, 100);
  inner->setClientRect(0, 0, 100, 100, false);
  inner->addChild(boxWidget(2, {10, 10, 50, 50}, kRed));
  inner->computeContentRect();
  EXPECT_EQ(inner->getContentRect(), (GUIRect{0, 0, 100, 100}));
  EXPECT_EQ(inner->clampScrollY(30), 0);
  inner->setPadding(0, 5, 0, 7);
  inner->computeContentRect();
  EXPECT_EQ(inner->clampScrollY(-100), -5);
  EXPECT_EQ(inner->clampScrollY(100), 7);

  GUIWidgetPtr long_ = new GUIWidget(3);
  long_->setBounds(0, 0, 100, 100);
  long_->setClientRect(0, 0, 100, 100, false);
  long_->addChild(boxWidget(4, {0, 0, 100, 300}, kRed));
  long_->computeContentRect();
  long_->scrollToBottom();
  EXPECT_EQ(long_->getScrollTarget().y, 200);
}

TEST_F(GUIFocusTest, NothingBelowAHiddenWidgetTakesThePointer) {
  GUIWidgetPtr screen = pushScreen(1);
  GUIWidgetPtr panel = screen->addChild(boxWidget(2, {0, 0, 60, 60}, kRed));
  GUIWidgetPtr button = panel->addChild(boxWidget(3, {10, 10, 20, 20}, kGreen));
  panel->setStateNow(WidgetState::kVisible, false);
  pressAt(15, 15);
  step();
  EXPECT_EQ(GUIEngine::getInstance()->getPointerWidget(), screen);
  release();
  step();
  panel->setStateNow(WidgetState::kVisible, true);
  pressAt(15, 15);
  step();
  EXPECT_EQ(GUIEngine::getInstance()->getPointerWidget(), button);
}

}  // namespace
}  // namespace gui_focus_test
