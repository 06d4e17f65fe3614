// A value slider: a value between a minimum and a maximum, snapped to a step, moved by the left
// and right keys and by the pointer on its track, drawn as a skinned fill over the track. The
// track is the rectangle of a frame tag of the client-background skin, else the client area.
// Every change of the value sends "value changed" with the new value.
#pragma once

#include <cstdint>

#include "GUIAction.h"
#include "GUISlider.ptr"
#include "GUIWidget.h"

namespace gamelib {

class GUISlider : public GUIWidget {
 public:
  static constexpr int32_t kDefaultMinimum = 0;
  static constexpr int32_t kDefaultMaximum = 100;
  static constexpr int32_t kDefaultStep = 1;

  explicit GUISlider(int32_t id);
  const char* getClassName() const override { return "GUISlider"; }

  // The client background, then the fill up to the value (only while focused when so set).
  void paintClientBackground(DGraphicsPtr graphics, GUIRect rect) override;
  // The text when it is always shown, or when the fill is shown only while focused and the
  // slider is not focused.
  void paintText(DGraphicsPtr graphics, GUIRect rect) override;

  // Only while enabled: snaps (a step of 0 or less never snaps), clamps, stores and reports a
  // change.
  void setValue(int32_t value);
  // Ignored when above the maximum; a value below it is raised to it.
  void setMinimum(int32_t minimum);
  // Ignored when below the minimum; a value above it is lowered to it.
  void setMaximum(int32_t maximum);
  void setStep(int32_t step) { step_ = step; }
  int32_t getValue() const { return value_; }
  int32_t getMinimum() const { return minimum_; }
  int32_t getMaximum() const { return maximum_; }
  int32_t getStep() const { return step_; }
  void setSnap(bool on) { snap_ = on ? 1 : 0; }
  void setFillOnlyWhileFocused(bool on) { fillOnlyWhileFocused_ = on ? 1 : 0; }
  void setTextAlways(bool on) { textAlways_ = on ? 1 : 0; }
  void setTrackTagId(int32_t id) { trackTagId_ = id; }

  // The track in widget coordinates (screen coordinates with toScreen), or the given rectangle
  // when the skin marks none.
  GUIRect getTrackRect(GUIRect rectangle, bool toScreen);
  // A pointer event (pressed or held) with the point relative to the widget; only while
  // focused, only with a payload holding the point.
  void handlePointer(int32_t code, const uint8_t* data, int32_t length);

  // The callbacks of the bound key and pointer actions; they act on the action's target.
  static void onDecrease(GUIActionPtr action);
  static void onIncrease(GUIActionPtr action);
  static void onPointer(GUIActionPtr action);

 private:
  // Whether the range and the track leave room for arithmetic on them.
  bool hasRange(const GUIRect& track) const;

  int32_t minimum_ = kDefaultMinimum;
  int32_t maximum_ = kDefaultMaximum;
  int32_t value_ = kDefaultMinimum;
  int32_t step_ = kDefaultStep;
  uint8_t fillOnlyWhileFocused_ = 0;
  uint8_t textAlways_ = 1;
  uint8_t snap_ = 1;
  int32_t trackTagId_ = 0;
};

}  // namespace gamelib
