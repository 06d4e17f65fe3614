// A modal screen with a centred, scrollable text and a scroll bar at its right edge. The game
// sets the message on the text widget and sizes and skins the bar.
#pragma once

#include <cstdint>

#include "GUIMessageBox.ptr"
#include "GUIModalScreen.h"
#include "GUIVScrollBar.h"

namespace gamelib {

class GUIMessageBox : public GUIModalScreen {
 public:
  explicit GUIMessageBox(int32_t id);
  const char* getClassName() const override { return "GUIMessageBox"; }

  // Drops the text widget and the bar, then the modal screen's links.
  void dispose() override;

  GUIWidgetPtr getTextWidget() const { return textWidget_; }
  GUIVScrollBarPtr getScrollBar() const { return scrollBar_; }

 private:
  GUIWidgetPtr textWidget_;
  GUIVScrollBarPtr scrollBar_;
};

}  // namespace gamelib
