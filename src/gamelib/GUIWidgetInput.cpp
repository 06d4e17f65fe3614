// Keys, events, focus moves among children and scrolling.
#include <cstdlib>
#include <utility>

#include "GUIEngine.h"
#include "GUIEventCode.h"
#include "GUIWidget.h"
#include "InputState.h"
#include "ScreenCanvas.h"
#include "WidgetState.h"
#include "win/lang/DSystem.h"

namespace gamelib {

using zan::util::DVector;
using zan::util::DVectorPtr;

namespace {

// Eighths of the screen per scroll step of 0.
constexpr int32_t kDefaultStepShift = 3;
// Each animation step moves an eighth of the remaining distance.
constexpr int32_t kGlideShift = 3;

// Direction, fire and soft keys act only on a focused widget, so handleEvent drops these codes
// elsewhere. Other codes pass without that test, kKeyTyped among them.
bool needsFocus(int32_t code) {
  switch (code) {
    case GUIEventCode::kSoftKey1:
    case GUIEventCode::kFire:
    case GUIEventCode::kSoftKey2:
    case GUIEventCode::kUp:
    case GUIEventCode::kDown:
    case GUIEventCode::kLeft:
    case GUIEventCode::kRight:
      return true;
    default:
      return false;
  }
}

// The reference does not own the widget: it is good only while the list or another holder keeps
// the child.
GUIWidget& childAt(const DVector& list, int32_t index) {
  return *zan::lang::staticCast<GUIWidget>(list.elementAt(index)).rawGet();
}

// Three quarters of a client side: the distance from which a scroll jumps.
int32_t jumpThreshold(int32_t side) {
  // The two parts are shifted separately and each rounds down: a side of 200 gives 50 + 100 = 150,
  // and a side of 7 gives 1 + 3 = 4.
  return (side >> 2) + (side >> 1);
}

}  // namespace

// ownKeysFirst_ decides who is asked first. At 0 the children go first, and a key handled there
// ends the step; otherwise this widget's own actions run and the children are asked only if none
// fired. Without focus or visibility the whole subtree is skipped.
bool GUIWidget::processKeys() {
  if (!takesKeys()) return false;
  if (ownKeysFirst_ == 0 && processChildKeys()) return true;
  const int64_t now = zan::lang::DSystem::currentTimeMillis();
  bool fired = false;
  // A key pressed in this step acts at once; the repeat interval paces a key held down.
  const bool repeatDue = keyRepeatElapsed(now);
  // The repeat test above is made once, before this table is walked, because sendKeyEvent resets
  // lastKeyTime_. Tested again per key, the first held key would silence the others held in the
  // same step.
  const struct {
    const uint8_t& flag;
    int32_t code;
  } keys[] = {{InputState::up, GUIEventCode::kUp},
              {InputState::down, GUIEventCode::kDown},
              {InputState::left, GUIEventCode::kLeft},
              {InputState::right, GUIEventCode::kRight},
              {InputState::softKey1, GUIEventCode::kSoftKey1},
              {InputState::softKey2, GUIEventCode::kSoftKey2},
              {InputState::fire, GUIEventCode::kFire}};
  for (const auto& key : keys) {
    if (key.flag == 0 || !(repeatDue || InputState::isNewlyPressed(key.flag))) continue;
    // The call stands left of the || so that it runs even when an earlier key has already fired.
    fired = sendKeyEvent(key.code, nullptr, 0, now) || fired;
  }
  if (InputState::anyKey != 0 && (repeatDue || InputState::keyNewlyPressed != 0)) {
    const int32_t keyCode = InputState::lastKeyCode;
    // The payload is the bytes of the local keyCode, so the pointer is valid only until
    // sendKeyEvent returns.
    fired = sendKeyEvent(GUIEventCode::kKeyTyped, reinterpret_cast<const uint8_t*>(&keyCode),
                         GUIEventCode::kIntBytes, now) ||
            fired;
  }
  if (ownKeysFirst_ != 0 && !fired) fired = processChildKeys();
  return fired;
}

bool GUIWidget::takesKeys() const {
  return hasState(WidgetState::kFocused) && hasState(WidgetState::kVisible);
}

bool GUIWidget::keyRepeatElapsed(int64_t now) const {
  // A clock that was set back counts as elapsed; otherwise held keys would stay silent until it
  // caught up. The comparison is strict: with an interval of 200 and a last key at 1000, 1200 is
  // too early and 1201 is due.
  return now < lastKeyTime_ || now - lastKeyTime_ > keyRepeatInterval_;
}

bool GUIWidget::sendKeyEvent(int32_t code, const uint8_t* data, int32_t length, int64_t now) {
  // The time is stored before the event is handled and whatever the result, so a key that no
  // action takes restarts the repeat interval too.
  lastKeyTime_ = now;
  return handleEvent(code, false, data, length);
}

bool GUIWidget::processChildKeys() {
  bool fired = false;
  for (int32_t layer = 0; layer < kLayerCount; ++layer) {
    DVectorPtr list = childrenOf(layer);
    // No child ends the loop by handling a key: each one in each layer is asked, and the result
    // tells whether at least one fired.
    for (int32_t i = 0; i < list->size(); ++i) fired = childAt(*list, i).processKeys() || fired;
  }
  return fired;
}

// Returns whether an action chain ran here or, for a broadcast, in a descendant. The built-in work
// for kShown and kBoundsChanged comes before the actions and does not count as fired.
bool GUIWidget::handleEvent(int32_t code, bool broadcast, const uint8_t* data, int32_t length) {
  GUIWidgetPtr keep = self();
  if (code == GUIEventCode::kShown) {
    selectAnimations(false);
    fitToSkin();
    DVectorPtr content = childrenOf(kContentLayer);
    // The search runs from the end of the list, so the last focused child wins if several carry
    // the state. A focused child also marks this widget focused when it sits in its own parent's
    // content layer.
    for (int32_t i = content->size() - 1; i >= 0; --i) {
      GUIWidget& child = childAt(*content, i);
      if (!child.hasState(WidgetState::kFocused)) continue;
      if (layer_ == kContentLayer) setState(WidgetState::kFocused, true);
      setFocusedChild(GUIWidgetPtr(&child));
      break;
    }
    // The position takes the clamped target at once, without a glide. This must follow
    // setFocusedChild, which may have just set a new target to bring the focused child into view.
    scrollX_ = clampScrollX(scrollTargetX_);
    scrollY_ = clampScrollY(scrollTargetY_);
  }
  if (code == GUIEventCode::kBoundsChanged) computeContentRect();
  if (needsFocus(code) && !hasState(WidgetState::kFocused)) return false;
  bool fired = false;
  if (GUIActionPtr chain = getAction(code)) {
    chain->fire(keep, code, data, length);
    fired = true;
  }
  if (broadcast) {
    for (int32_t layer = 0; layer < kLayerCount; ++layer) {
      DVectorPtr list = childrenOf(layer);
      for (int32_t i = 0; i < list->size(); ++i) {
        fired = childAt(*list, i).handleEvent(code, true, data, length) || fired;
      }
    }
  }
  // Computed again because the actions and the children's own handling of kShown may have changed
  // sizes since the first pass.
  if (code == GUIEventCode::kShown) computeContentRect();
  return fired;
}

// ---- focus moves ----

GUIWidgetPtr GUIWidget::bestFocusCandidate(int32_t lowest, int32_t highest, bool smallest,
                                           int32_t stopAt) const {
  // Looks for the lowest or highest tab index within the inclusive range, leaving out children
  // without an index or unable to take focus. The comparisons are strict, so among equal indexes
  // the first in the list wins. An accepted child whose index equals stopAt ends the scan early.
  // The result is null when no child fits.
  const DVector& list = layerList(kContentLayer);
  GUIWidget* best = nullptr;
  for (int32_t i = 0; i < list.size(); ++i) {
    GUIWidget& child = childAt(list, i);
    const int32_t tab = child.tabIndex_;
    if (tab == kNoTabIndex || !child.isFocusable() || tab < lowest || tab > highest) continue;
    if (best == nullptr || (smallest ? tab < best->tabIndex_ : tab > best->tabIndex_)) {
      best = &child;
    }
    if (tab == stopAt) break;
  }
  return GUIWidgetPtr(best);
}

namespace {

constexpr int32_t kLowestTab = INT32_MIN;
constexpr int32_t kHighestTab = INT32_MAX;

void focusChild(const GUIWidgetPtr& child) {
  if (child) child->setState(WidgetState::kFocused, true);
}

}  // namespace

void GUIWidget::focusFirst() {
  focusChild(bestFocusCandidate(kLowestTab, kHighestTab, true, 0));
}

void GUIWidget::focusLast() {
  // Children with kNoTabIndex are skipped before the stop test, so passing it as stopAt means the
  // whole list is scanned.
  focusChild(bestFocusCandidate(kLowestTab, kHighestTab, false, kNoTabIndex));
}

void GUIWidget::focusNext() {
  if (!focusedChild_) {
    focusFirst();
    return;
  }
  const int32_t tab = focusedChild_->tabIndex_;
  // With indexes 1, 4 and 2 and the focus on 1, the range starts at 2 and the scan stops on the
  // child with 2. From 4 nothing is left and the focus wraps to the first. The test for the
  // highest value keeps tab + 1 from overflowing.
  GUIWidgetPtr next =
      tab == kHighestTab ? GUIWidgetPtr() : bestFocusCandidate(tab + 1, kHighestTab, true, tab + 1);
  if (next) {
    focusChild(next);
  } else {
    focusFirst();
  }
}

void GUIWidget::focusPrevious() {
  if (!focusedChild_) {
    focusLast();
    return;
  }
  const int32_t tab = focusedChild_->tabIndex_;
  // Mirror of focusNext: the nearest lower index, then a wrap to the last. tab - 1 is not
  // evaluated for the lowest value, where it would overflow.
  GUIWidgetPtr previous =
      tab == kLowestTab ? GUIWidgetPtr() : bestFocusCandidate(kLowestTab, tab - 1, false, tab - 1);
  if (previous) {
    focusChild(previous);
  } else {
    focusLast();
  }
}

// Jumps by position, not by tab index: to the topmost child above the focused one or, if there is
// none above, to the bottommost below. With children at y 10, 50 and 90, the focus goes from 50 to
// 10, and from 10 to 90. Children at the same y as the focused one are passed over.
void GUIWidget::focusOutermost() {
  if (!focusedChild_) {
    focusLast();
    return;
  }
  const int32_t focusedY = focusedChild_->bounds_.y;
  const DVector& list = layerList(kContentLayer);
  GUIWidget* topmostAbove = nullptr;
  GUIWidget* bottommostBelow = nullptr;
  for (int32_t i = 0; i < list.size(); ++i) {
    GUIWidget& child = childAt(list, i);
    if (child.tabIndex_ == kNoTabIndex || !child.isFocusable()) continue;
    const int32_t y = child.bounds_.y;
    if (y < focusedY && (topmostAbove == nullptr || y < topmostAbove->bounds_.y)) {
      topmostAbove = &child;
    }
    if (y > focusedY && (bottommostBelow == nullptr || y > bottommostBelow->bounds_.y)) {
      bottommostBelow = &child;
    }
  }
  GUIWidget* chosen = topmostAbove != nullptr ? topmostAbove : bottommostBelow;
  if (chosen != nullptr) {
    focusChild(GUIWidgetPtr(chosen));
  } else {
    focusLast();
  }
}

// Records the child and, unless it already lies wholly inside the padded client area, aims the
// scroll so that it is centred. Null only clears the record. Just the targets change here;
// animateScroll does the moving.
void GUIWidget::setFocusedChild(GUIWidgetPtr child) {
  focusedChild_ = child;
  if (!child) return;
  const GUIRect placed =
      child->toParentRect({0, 0, child->bounds_.width, child->bounds_.height}, true);
  const GUIRect visible{client_.x + paddingLeft_, client_.y + paddingTop_,
                        client_.width - paddingLeft_ - paddingRight_,
                        client_.height - paddingTop_ - paddingBottom_};
  if (rectContainsRect(visible, placed)) return;
  // For a child placed at y 300 with height 40 in a client 200 high, this gives 300 + 20 - 100 =
  // 220, before toClient converts it.
  const GUIPoint centred{placed.x + (placed.width >> 1) - (client_.width >> 1),
                         placed.y + (placed.height >> 1) - (client_.height >> 1)};
  const GUIPoint target = toClient(centred, true);
  scrollTo(target.x, target.y);
}

// ---- scrolling ----

void GUIWidget::scrollTo(int32_t x, int32_t y) {
  scrollTargetX_ = x;
  scrollTargetY_ = y;
}

void GUIWidget::scrollUp(int32_t step) {
  if (step == 0) step = ScreenCanvas::screenHeight >> kDefaultStepShift;
  // Counts from whichever of position and target is further down, so calls made before the glide
  // has moved do not add up: at position 100 a step of 40 sets the target to 60, and a second call
  // sets 60 again. The target may leave the content; clamping happens when it is applied.
  scrollTargetY_ = std::max(scrollY_, scrollTargetY_) - step;
}

void GUIWidget::scrollDown(int32_t step) {
  if (step == 0) step = ScreenCanvas::screenHeight >> kDefaultStepShift;
  // As in scrollUp, but from whichever value is further up, so a pending upward move is replaced
  // from its own target.
  scrollTargetY_ = std::min(scrollY_, scrollTargetY_) + step;
}

void GUIWidget::scrollLeft(int32_t step) {
  if (step == 0) step = ScreenCanvas::screenWidth >> kDefaultStepShift;
  scrollTargetX_ = std::max(scrollX_, scrollTargetX_) - step;
}

void GUIWidget::scrollRight(int32_t step) {
  if (step == 0) step = ScreenCanvas::screenWidth >> kDefaultStepShift;
  scrollTargetX_ = std::min(scrollX_, scrollTargetX_) + step;
}

void GUIWidget::scrollToTop() {
  scrollTargetY_ = content_.y;
}

void GUIWidget::scrollToBottom() {
  // The offset at which the lower edges of content and client meet: content from 0 with height 500
  // in a client of 200 gives 300.
  scrollTargetY_ = content_.y + content_.height - client_.height;
}

void GUIWidget::scrollToLeft() {
  scrollTargetX_ = content_.x;
}

void GUIWidget::scrollToRight() {
  scrollTargetX_ = content_.x + content_.width - client_.width;
}

// An empty content rectangle means it has not been computed yet, so it is filled in first. With
// content from -5 and width 260 in a client of 200, the offsets allowed run from -5 to 55.
int32_t GUIWidget::clampScrollX(int32_t value) {
  if (content_.width <= 0 || content_.height <= 0) computeContentRect();
  if (value < content_.x) return content_.x;
  return std::min(value, content_.x + content_.width - client_.width);
}

int32_t GUIWidget::clampScrollY(int32_t value) {
  if (content_.width <= 0 || content_.height <= 0) computeContentRect();
  if (value < content_.y) return content_.y;
  return std::min(value, content_.y + content_.height - client_.height);
}

// Moves one step towards the targets on the axes that may scroll, then clamps. The distance is
// measured to the clamped target, so a target far outside the content does not speed up the glide.
void GUIWidget::animateScroll() {
  const GUIPoint before{scrollX_, scrollY_};
  if (scrollHorizontal_ != 0 && scrollX_ != scrollTargetX_) {
    const int32_t distance = std::abs(clampScrollX(scrollTargetX_) - scrollX_);
    const int32_t step = std::max(distance >> kGlideShift, 1);
    if (step < jumpThreshold(client_.width)) {
      scrollX_ += scrollX_ > scrollTargetX_ ? -step : step;
    } else {
      scrollX_ = scrollTargetX_;
    }
    scrollX_ = clampScrollX(scrollX_);
  }
  if (scrollVertical_ != 0 && scrollY_ != scrollTargetY_) {
    const int32_t distance = std::abs(clampScrollY(scrollTargetY_) - scrollY_);
    if (distance < jumpThreshold(client_.height)) {
      // The minimum of 1 lets the glide finish, since a distance below 8 shifts to 0. In a client
      // 200 high, a distance of 80 moves 10, while 150 or more goes straight to the target.
      const int32_t step = std::max(distance >> kGlideShift, 1);
      scrollY_ += scrollY_ > scrollTargetY_ ? -step : step;
    } else {
      scrollY_ = scrollTargetY_;
    }
    scrollY_ = clampScrollY(scrollY_);
  }
  // One event covers both axes. At the content's edge with a target beyond it, the step is clamped
  // back each time, and this comparison keeps such idle steps from sending events.
  if (before != GUIPoint{scrollX_, scrollY_}) {
    handleEvent(GUIEventCode::kScrolled, false, nullptr, 0);
  }
}

// Starts from the client size, grows with the text and each content child, then adds the padding.
// A 200 by 100 client with a child at (150, 80) sized 100 by 60 gives 250 by 140; padding of 5 on
// each side makes that (-5, -5, 260, 150).
void GUIWidget::computeContentRect() {
  GUIRect content{0, 0, client_.width, client_.height};
  if (text_) content.height = std::max(content.height, text_->getHeight(client_.width));
  const DVector& list = layerList(kContentLayer);
  for (int32_t i = list.size() - 1; i >= 0; --i) {
    const GUIWidget& child = childAt(list, i);
    // In client coordinates: the child's corner without the client origin or the scroll.
    const GUIPoint corner = toClient(child.toParent({0, 0}, false), false);
    content = unionRect(content, {corner.x, corner.y, child.bounds_.width, child.bounds_.height});
  }
  content_ = {content.x - paddingLeft_, content.y - paddingTop_,
              content.width + paddingLeft_ + paddingRight_,
              content.height + paddingTop_ + paddingBottom_};
}

GUIRect GUIWidget::getContentRect() {
  if (content_.width <= 0 || content_.height <= 0) computeContentRect();
  return content_;
}

// Leaves the targets alone, so on an axis that may scroll animateScroll glides from here back
// towards them.
void GUIWidget::setScrollOffset(int32_t x, int32_t y) {
  scrollX_ = x;
  scrollY_ = y;
}

// Only animateScroll looks at these flags. Targets are still recorded for a barred axis, and
// kShown still applies them.
void GUIWidget::setScrollAllowed(bool horizontal, bool vertical) {
  scrollHorizontal_ = horizontal ? 1 : 0;
  scrollVertical_ = vertical ? 1 : 0;
}

// setFocusedChild uses the new values at once; the content rectangle takes them in the next time
// it is computed.
void GUIWidget::setPadding(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  paddingLeft_ = left;
  paddingTop_ = top;
  paddingRight_ = right;
  paddingBottom_ = bottom;
}

}  // namespace gamelib
