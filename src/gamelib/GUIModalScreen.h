// A full-screen widget with two soft-key labels in its bottom corners. Up and down move the
// focus among its content by tab index; tapping a label acts like the soft key it names.
#pragma once

#include <cstdint>

#include "GUIModalScreen.ptr"
#include "GUIWidget.h"

namespace gamelib {

class GUIModalScreen : public GUIWidget {
 public:
  // The soft-key events that tapping a label sends to the top screen.
  static constexpr int32_t kLeftSoftKey = 1;
  static constexpr int32_t kRightSoftKey = 3;

  explicit GUIModalScreen(int32_t id);
  const char* getClassName() const override { return "GUIModalScreen"; }

  // Drops both labels, then the widget's own links.
  void dispose() override;

  GUIWidgetPtr getLeftSoftKeyLabel() const { return leftLabel_; }
  GUIWidgetPtr getRightSoftKeyLabel() const { return rightLabel_; }

  // An anonymous overlay widget fitted to its skin, with a centred text.
  static GUIWidgetPtr createSoftKeyLabel();

 private:
  GUIWidgetPtr leftLabel_;
  GUIWidgetPtr rightLabel_;
};

}  // namespace gamelib
