/*
 * Builds a scroll bar from four plain widgets and wires it to a target through action bindings.
 * Arrows, track and thumb act on the target while they are held or dragged, and the target's own
 * scroll event places the thumb, so the position flows back the same way whatever caused the
 * scroll. Each update refits the track to the arrows.
 */
#include "GUIVScrollBar.h"

#include "GUIActionType.h"
#include "GUIEventCode.h"
#include "ScreenCanvas.h"
#include "WidgetAnchor.h"

namespace gamelib {

namespace {

constexpr int32_t kHalfShift = 1;

// The same anchor serves for parent and part, so a bottom-centre part sits with its own bottom
// centre on the parent's.
GUIWidgetPtr part(int32_t anchor, bool fitToSkin) {
  GUIWidgetPtr widget = new GUIWidget(GUIWidget::kAnonymous);
  widget->setAnchors(anchor, anchor);
  widget->setLayer(GUIWidget::kDecorationLayer);
  widget->setFitToSkin(fitToSkin);
  return widget;
}

// The screen height is read at construction: with a height of 320, a step of 0 becomes 160 and
// stays so.
int32_t pageStep(int32_t step) {
  return step == 0 ? ScreenCanvas::screenHeight >> kHalfShift : step;
}

}  // namespace

GUIVScrollBar::GUIVScrollBar(GUIWidgetPtr target, int32_t pageUp, int32_t pageDown, int32_t arrowUp,
                             int32_t arrowDown, int32_t id)
    : GUIWidget(id) {
  thumb_ = part(WidgetAnchor::kTopCenter, true);
  track_ = part(WidgetAnchor::kCenter, false);
  track_->addChild(thumb_);
  upArrow_ = part(WidgetAnchor::kTopCenter, true);
  addChild(upArrow_);
  downArrow_ = part(WidgetAnchor::kBottomCenter, true);
  addChild(downArrow_);
  addChild(track_);

  upArrow_->bindTargetAction(target, GUIEventCode::kPointerHeld, GUIActionType::kScrollUp, arrowUp,
                             nullptr, nullptr);
  downArrow_->bindTargetAction(target, GUIEventCode::kPointerHeld, GUIActionType::kScrollDown,
                               arrowDown, nullptr, nullptr);
  target->bindAction(GUIEventCode::kScrolled, GUIActionType::kPlaceThumb, 0, thumb_, nullptr);
  track_->bindTargetAction(target, GUIEventCode::kPointerHeld, GUIActionType::kTrackPress, 0,
                           thumb_, nullptr);
  thumb_->bindTargetAction(target, GUIEventCode::kDragged, GUIActionType::kDragThumb, 0, thumb_,
                           nullptr);
  target->bindAction(GUIEventCode::kPageUp, GUIActionType::kScrollUp, pageStep(pageUp), nullptr,
                     nullptr);
  target->bindAction(GUIEventCode::kPageDown, GUIActionType::kScrollDown, pageStep(pageDown),
                     nullptr, nullptr);
}

void GUIVScrollBar::onUpdate() {
  if (runUpdateA()) return;
  const GUIRect bar = bounds();
  // getBounds fits the arrows to their skin before answering. A bar 200 high with two arrows of 16
  // leaves the track 168.
  const int32_t room = bar.height - downArrow_->getBounds().height - upArrow_->getBounds().height;
  const GUIRect track = track_->getBounds();
  if (track.width != bar.width || track.height != room) track_->setSize(bar.width, room);
  runUpdateB();
}

void GUIVScrollBar::dispose() {
  upArrow_ = nullptr;
  downArrow_ = nullptr;
  track_ = nullptr;
  thumb_ = nullptr;
  GUIWidget::dispose();
}

}  // namespace gamelib
