/*
 * Turns key and pointer events into value changes and draws the current value as a fill over the
 * track. The constructor binds static callbacks that find their slider through the action's
 * target; key steps, pointer moves and bound changes go through setValue, which snaps, clamps,
 * stores and then sends the event. Painting and pointer handling share getTrackRect and hasRange,
 * so the fill and the pointer use the same track.
 */
#include "GUISlider.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "GUIActionType.h"
#include "GUIEngine.h"
#include "GUIEventCode.h"
#include "SkinPart.h"
#include "WidgetState.h"

namespace gamelib {

namespace {

// Null when the action's target is not a slider; the callbacks then do nothing.
GUISlider* sliderOf(const GUIActionPtr& action) {
  return dynamic_cast<GUISlider*>(action->getTarget().rawGet());
}

// value + delta kept inside the 32-bit range; the slider clamps it further.
int32_t moved(int32_t value, int64_t delta) {
  // The sum is taken in 64 bits, so stepping by 10 from just under the 32-bit maximum stops at
  // that maximum instead of wrapping to a negative value.
  return static_cast<int32_t>(std::clamp<int64_t>(
      value + delta, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

GUISlider::GUISlider(int32_t id) : GUIWidget(id) {
  zan::lang::DObjectPtr self(this);
  bindAction(GUIEventCode::kLeft, GUIActionType::kNone, 0, self, onDecrease);
  bindAction(GUIEventCode::kRight, GUIActionType::kNone, 0, self, onIncrease);
  bindAction(GUIEventCode::kPointerPressed, GUIActionType::kNone, 0, self, onPointer);
  bindAction(GUIEventCode::kPointerHeld, GUIActionType::kNone, 0, self, onPointer);
}

void GUISlider::paintClientBackground(DGraphicsPtr graphics, GUIRect rect) {
  GUIWidget::paintClientBackground(graphics, rect);
  if (fillOnlyWhileFocused_ != 0 && !hasState(WidgetState::kFocused)) return;
  const GUIRect track = getTrackRect(rect, true);
  GUIAnimationPtr fill = getPartAnimation(SkinPart::kSliderFill);
  if (!fill || !hasRange(track)) return;
  // 64-bit arithmetic keeps a wide range times the track width from overflowing. Value 25 in 0 to
  // 100 on a track 200 wide fills 25 * 200 / 100 = 50.
  const int64_t filled = (static_cast<int64_t>(value_) - minimum_) * track.width /
                         (static_cast<int64_t>(maximum_) - minimum_);
  // While the slider is disabled, setMinimum and setMaximum move a bound but not the value, so
  // value_ may lie outside the range here.
  const int32_t fillWidth = static_cast<int32_t>(std::clamp<int64_t>(filled, 0, track.width));
  const GUIRect savedClip = GUIEngine::getClip(graphics);
  GUIEngine::clipRect(graphics, track.x, track.y, fillWidth, track.height);
  fill->fillRect(graphics, track.x, track.y, fillWidth, track.height);
  GUIEngine::setClip(graphics, savedClip.x, savedClip.y, savedClip.width, savedClip.height);
}

void GUISlider::paintText(DGraphicsPtr graphics, GUIRect rect) {
  const bool showText =
      textAlways_ != 0 || (fillOnlyWhileFocused_ != 0 && !hasState(WidgetState::kFocused));
  if (showText) GUIWidget::paintText(std::move(graphics), rect);
}

void GUISlider::setValue(int32_t value) {
  if (!hasState(WidgetState::kEnabled)) return;
  int64_t wanted = value;
  if (snap_ != 0 && step_ > 0) {
    // Multiples count from 0, not from the minimum. With step 5, 12 goes to 10 and 13 to 15; with
    // step 10, the tie 15 goes down to 10.
    const int64_t remainder = wanted % step_;
    if (remainder != 0) wanted = wanted - remainder + (remainder > (step_ >> 1) ? step_ : 0);
  }
  // Clamping follows snapping, so a bound that is no multiple of the step stays reachable: with
  // maximum 98 and step 5, 98 snaps to 100 and comes back to 98.
  wanted = std::clamp<int64_t>(wanted, minimum_, maximum_);
  if (wanted == value_) return;
  // Stored before the event goes out, so a handler that calls getValue reads the new value.
  value_ = static_cast<int32_t>(wanted);
  uint8_t payload[GUIEventCode::kIntBytes];
  std::memcpy(payload, &value_, sizeof payload);
  handleEvent(GUIEventCode::kValueChanged, false, payload, GUIEventCode::kIntBytes);
}

void GUISlider::setMinimum(int32_t minimum) {
  if (minimum > maximum_) return;
  // The bound must be stored first, because setValue clamps against it.
  minimum_ = minimum;
  if (value_ < minimum) setValue(minimum);
}

void GUISlider::setMaximum(int32_t maximum) {
  if (maximum < minimum_) return;
  maximum_ = maximum;
  if (value_ > maximum) setValue(maximum);
}

GUIRect GUISlider::getTrackRect(GUIRect rectangle, bool toScreen) {
  GUIAnimationPtr background = getPartAnimation(SkinPart::kClientBackground);
  // The fallback is returned unconverted even with toScreen, so the caller must pass a rectangle
  // already in the coordinates it wants back.
  if (!background) return rectangle;
  const GUIRect tag = background->getRect(trackTagId_);
  if (tag.width <= 0 || tag.height <= 0) return rectangle;
  const GUIRect client = getClientRect();
  const GUIPoint scroll = getScrollOffset();
  const GUIRect track{tag.x + client.x - scroll.x, tag.y + client.y - scroll.y, tag.width,
                      tag.height};
  return toScreen ? toScreenRect(track) : track;
}

void GUISlider::handlePointer(int32_t code, const uint8_t* data, int32_t length) {
  if (!hasState(WidgetState::kFocused)) return;
  if (data == nullptr || length < GUIEventCode::kPointBytes) return;
  int32_t point[2];
  std::memcpy(point, data, sizeof point);
  const int32_t x = point[0];
  const int32_t y = point[1];
  const GUIRect client = getClientRect();
  const GUIRect track = getTrackRect(client, false);
  if (!hasRange(track)) return;
  if (code == GUIEventCode::kPointerHeld) {
    if (!rectContainsPoint(track, {x, y})) return;
    // With range 0 to 100 and a track at x 10 that is 200 wide, x 60 gives 100 * 50 / 200 = 25,
    // which is added to the minimum.
    const int64_t offset = (static_cast<int64_t>(maximum_) - minimum_) *
                           (static_cast<int64_t>(x) - track.x) / track.width;
    setValue(moved(minimum_, offset));
  } else if (code == GUIEventCode::kPointerPressed) {
    // A press beside the track moves one step towards that side; a press on the track changes
    // nothing, as held events set the value there.
    if (x < track.x) {
      setValue(moved(value_, -static_cast<int64_t>(step_)));
    } else if (x > static_cast<int64_t>(track.x) + track.width) {
      setValue(moved(value_, step_));
    }
  }
}

void GUISlider::onDecrease(GUIActionPtr action) {
  if (GUISlider* slider = sliderOf(action)) {
    // The step is widened before it is negated, since the smallest 32-bit value has no 32-bit
    // negative.
    slider->setValue(moved(slider->value_, -static_cast<int64_t>(slider->step_)));
  }
}

void GUISlider::onIncrease(GUIActionPtr action) {
  if (GUISlider* slider = sliderOf(action)) slider->setValue(moved(slider->value_, slider->step_));
}

void GUISlider::onPointer(GUIActionPtr action) {
  const int32_t code = action->getFiredEventCode();
  if (code != GUIEventCode::kPointerPressed && code != GUIEventCode::kPointerHeld) return;
  if (GUISlider* slider = sliderOf(action)) {
    slider->handlePointer(code, action->getPayload(), action->getPayloadLength());
  }
}

bool GUISlider::hasRange(const GUIRect& track) const {
  // Both conditions guard divisors: the range when the fill is painted, the track width when a
  // point becomes a value.
  return maximum_ > minimum_ && track.width > 0;
}

}  // namespace gamelib
