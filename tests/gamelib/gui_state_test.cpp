// Widget states and skins: best-match drawables by state pattern, refused requests, the pulse
// bit, events in bit order, transitions with and without transition drawables, replacing a
// binding, and focus moving among siblings.
#include <gtest/gtest.h>

#include "GUIAnimation.h"
#include "GUIEngine.h"
#include "GUIEventCode.h"
#include "GUIWidget.h"
#include "GUIWidgetAnimation.h"
#include "SkinPart.h"
#include "WidgetState.h"
#include "support/GUITestSupport.h"

namespace gui_state_test {
namespace {

using gamelib::GUIAnimation;
using gamelib::GUIAnimationPtr;
using gamelib::GUIEngine;
using gamelib::GUIEventCode;
using gamelib::GUIWidget;
using gamelib::GUIWidgetAnimation;
using gamelib::GUIWidgetPtr;
using gamelib::SkinPart;
using gamelib::WidgetState;
using namespace gui_test;

constexpr uint32_t kTransition = GUIWidgetAnimation::kTransitionFlag;
constexpr int32_t kPart = SkinPart::kClientBackground;

class GUIStateTest : public GUITest {
 protected:
  // Puts the widget into exactly this state word, applied at once.
  static void forceState(const GUIWidgetPtr& w, uint32_t word) {
    w->setStateNow(~0u, false);
    w->setStateNow(word, true);
  }
  static std::vector<std::string> drain() {
    step();
    std::vector<std::string> seen = trace();
    trace().clear();
    return seen;
  }
  void paintWidget(const GUIWidgetPtr& w) { w->paint(graphics_, GUIEngine::screenRect()); }
};

TEST(GUIBitCountTest, Words) {
  EXPECT_EQ(gamelib::bitCount(0), 0);
  EXPECT_EQ(gamelib::bitCount(0xFFFFFFFFu), 32);
  EXPECT_EQ(gamelib::bitCount(0x80000001u), 2);
  EXPECT_EQ(gamelib::bitCount(0x00F0F000u), 8);
}

TEST_F(GUIStateTest, BestMatchSelectionTable) {
  GUIWidgetPtr button = new GUIWidget(1);
  GUIAnimationPtr normal = button->addColorBox(kPart, kRed, -1, 0, 0);
  GUIAnimationPtr focused = button->addColorBox(kPart, kGreen, -1, 4, 4);
  GUIAnimationPtr disabled = button->addColorBox(kPart, kBlue, -1, 0, 2);
  GUIAnimationPtr pressedFocused = button->addColorBox(kPart, kBlack, -1, 36, 36);
  const struct {
    uint32_t state;
    GUIAnimationPtr expected;
  } cases[] = {
      {3, normal},             // enabled, unfocused: every binding scores 0, the first wins
      {7, focused},            // focused scores 1
      {1, disabled},           // disabled and unfocused
      {5, focused},            // disabled and focused: 1 each, the earlier wins
      {35, pressedFocused},    // pressed alone: the 36-pattern scores 1 on its pressed bit
      {39, pressedFocused},    // pressed and focused: 2 beats the focused pattern's 1
      {0x40000007u, focused},  // game bits outside every mask change nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    forceState(button, c.state);
    EXPECT_EQ(button->getPartAnimation(kPart), c.expected);
  }
}

TEST_F(GUIStateTest, FocusRequestsOfADisabledWidgetAreRefusedWhole) {
  GUIWidgetPtr w = new GUIWidget(1);
  recordEvents(w, {GUIEventCode::kFocusedSet, GUIEventCode::kPulseSet});
  w->setStateNow(WidgetState::kEnabled, false);
  drain();
  EXPECT_EQ(w->setState(WidgetState::kFocused, true), 0);
  EXPECT_EQ(w->setState(WidgetState::kFocused | WidgetState::kPulse, true), 0);
  EXPECT_EQ(w->getPendingState(), WidgetState::kVisible);
  EXPECT_TRUE(drain().empty());
  w->setAlwaysFocusable(true);
  w->setState(WidgetState::kFocused, true);
  EXPECT_TRUE(w->hasState(WidgetState::kFocused));
}

TEST_F(GUIStateTest, PulseSetsAndClearsItself) {
  GUIWidgetPtr w = new GUIWidget(1);
  recordEvents(w, {GUIEventCode::kPulseSet, GUIEventCode::kPulseCleared});
  w->setState(WidgetState::kPulse, true);
  EXPECT_FALSE(w->hasState(WidgetState::kPulse));
  EXPECT_EQ(drain(), (std::vector<std::string>{"1:23", "1:55"}));
}

TEST_F(GUIStateTest, GatheredChangeSendsEventsInBitOrder) {
  GUIWidgetPtr w = new GUIWidget(1);
  recordEvents(w, {GUIEventCode::kVisibleCleared, GUIEventCode::kFocusedSet});
  // A one-paint transition drawable for any pending state with the enabled bit.
  w->addColorBox(kPart, kRed, -1, kTransition | 2, kTransition | 2);
  EXPECT_EQ(w->setState(WidgetState::kVisible, false), 1);
  EXPECT_EQ(w->setState(WidgetState::kFocused, true), 1);
  EXPECT_EQ(w->getState(), 3u);
  EXPECT_TRUE(drain().empty());
  paintWidget(w);
  EXPECT_EQ(w->getState(), 6u);
  EXPECT_EQ(drain(), (std::vector<std::string>{"1:52", "1:22"}));
}

TEST_F(GUIStateTest, NonLoopingTransitionAppliesAfterItsLastFrame) {
  // Three one-piece frames over a 4 x 4 atlas frame.
  gamelib::ImageManagerPtr set = makeImageSet(
      4, 4, {{0, 0, 4, 4}}, {{{{{{0, 0, 0}}, {}}, {{{0, 0, 0}}, {}}, {{{0, 0, 0}}, {}}}}});
  GUIWidgetPtr w = boxWidget(1, {0, 0, 8, 8}, kRed);
  GUIAnimationPtr steadyFocused = w->addColorBox(kPart, kGreen, -1, 4, 4);
  GUIAnimationPtr transition =
      w->addImageAnimation(kPart, set, 0, false, kTransition | 4, kTransition | 4);
  recordEvents(w, {GUIEventCode::kFocusedSet});
  EXPECT_EQ(w->setState(WidgetState::kFocused, true), 1);
  EXPECT_EQ(w->getPartAnimation(kPart), transition);
  for (int paint = 1; paint <= 2; ++paint) {
    paintWidget(w);
    EXPECT_FALSE(w->hasState(WidgetState::kFocused)) << paint;
  }
  paintWidget(w);
  EXPECT_TRUE(w->hasState(WidgetState::kFocused));
  EXPECT_EQ(w->getPartAnimation(kPart), steadyFocused);
  EXPECT_EQ(drain(), (std::vector<std::string>{"1:22"}));
  // Applying rewound the transition for the next time.
  EXPECT_EQ(transition->getFrame(), 0);
  EXPECT_FALSE(transition->isFinished());
}

TEST_F(GUIStateTest, WithoutTransitionDrawablesTheChangeIsImmediate) {
  GUIWidgetPtr w = new GUIWidget(1);
  GUIAnimationPtr focused = w->addColorBox(kPart, kGreen, -1, 4, 4);
  // A transition pattern that the pending state does not share scores 0 and is dropped.
  w->addColorBox(kPart, kRed, -1, kTransition | 32, kTransition | 32);
  EXPECT_EQ(w->setState(WidgetState::kFocused, true), 0);
  EXPECT_TRUE(w->hasState(WidgetState::kFocused));
  EXPECT_EQ(w->getPartAnimation(kPart), focused);
}

TEST_F(GUIStateTest, RebindingMovesToTheEndAndNullRemoves) {
  GUIWidgetPtr w = new GUIWidget(1);
  GUIAnimationPtr focused = w->addColorBox(kPart, kGreen, -1, 4, 4);
  GUIAnimationPtr disabled = w->addColorBox(kPart, kBlue, -1, 0, 2);
  forceState(w, 5);
  EXPECT_EQ(w->getPartAnimation(kPart), focused);
  GUIAnimationPtr again = w->addColorBox(kPart, kBlack, -1, 4, 4);
  w->selectAnimations(false);
  EXPECT_EQ(w->getPartAnimation(kPart), disabled);
  w->setAnimation(kPart, nullptr, 4, 4);
  EXPECT_EQ(w->getPartBindings(kPart)->size(), 1);
}

TEST_F(GUIStateTest, FocusMovesAmongSiblingsAndUpwards) {
  GUIWidgetPtr screen = new GUIWidget(1);
  GUIWidgetPtr first = screen->addChild(new GUIWidget(2));
  GUIWidgetPtr second = screen->addChild(new GUIWidget(3));
  recordEvents(first, {GUIEventCode::kFocusedSet, GUIEventCode::kFocusedCleared});
  recordEvents(second, {GUIEventCode::kFocusedSet, GUIEventCode::kFocusedCleared});
  recordEvents(screen, {GUIEventCode::kFocusedSet});
  first->setFocus(true);
  EXPECT_TRUE(screen->hasState(WidgetState::kFocused));
  EXPECT_EQ(screen->getFocusedChild(), first);
  EXPECT_EQ(drain(), (std::vector<std::string>{"2:22", "1:22"}));
  second->setFocus(true);
  EXPECT_EQ(drain(), (std::vector<std::string>{"3:22", "2:54"}));
  EXPECT_EQ(screen->getFocusedChild(), second);
  second->setFocus(false);
  EXPECT_EQ(screen->getFocusedChild(), nullptr);
  // Widgets outside the content layer ignore focus.
  GUIWidgetPtr label = new GUIWidget(4);
  label->setLayer(GUIWidget::kOverlayLayer);
  screen->addChild(label);
  label->setFocus(true);
  EXPECT_FALSE(label->hasState(WidgetState::kFocused));
}

}  // namespace
}  // namespace gui_state_test
