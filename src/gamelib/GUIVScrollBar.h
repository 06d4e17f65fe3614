// A vertical scroll bar that drives another widget's scrolling: an up arrow, a down arrow and a
// track holding a thumb, all decoration children. Holding an arrow scrolls the target by the
// arrow step each frame; pressing the track pages the target towards the pointer; dragging the
// thumb scrolls the target to match; whenever the target scrolls the thumb follows.
#pragma once

#include <cstdint>

#include "GUIVScrollBar.ptr"
#include "GUIWidget.h"

namespace gamelib {

class GUIVScrollBar : public GUIWidget {
 public:
  // A page step of 0 pages by half the screen height; an arrow step of 0 scrolls by an eighth
  // of it (decided when the scroll runs).
  GUIVScrollBar(GUIWidgetPtr target, int32_t pageUp, int32_t pageDown, int32_t arrowUp,
                int32_t arrowDown, int32_t id);
  const char* getClassName() const override { return "GUIVScrollBar"; }

  // Sizes the track to the room between the arrows, between the two update callbacks.
  void onUpdate() override;
  // Drops the four parts, then the widget's own links.
  void dispose() override;

  GUIWidgetPtr getUpArrow() const { return upArrow_; }
  GUIWidgetPtr getDownArrow() const { return downArrow_; }
  GUIWidgetPtr getTrack() const { return track_; }
  GUIWidgetPtr getThumb() const { return thumb_; }

 private:
  GUIWidgetPtr upArrow_;
  GUIWidgetPtr downArrow_;
  GUIWidgetPtr track_;
  GUIWidgetPtr thumb_;
};

}  // namespace gamelib
