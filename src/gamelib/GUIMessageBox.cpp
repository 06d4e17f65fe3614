/*
 * Builds a modal screen from a text widget and the scroll bar tied to it, the text first because
 * the bar's constructor takes it, with sizes read from the canvas once, at construction.
 */
#include "GUIMessageBox.h"

#include "GUIText.h"
#include "ScreenCanvas.h"
#include "WidgetAnchor.h"
#include "win/lang/DString.h"

namespace gamelib {

namespace {

// The text takes the screen's width less an eighth, and three quarters of its height.
constexpr int32_t kWidthMarginShift = 3;
constexpr int32_t kHeightQuarters = 3;
constexpr int32_t kQuarterShift = 2;

}  // namespace

GUIMessageBox::GUIMessageBox(int32_t id) : GUIModalScreen(id) {
  const int32_t width = ScreenCanvas::screenWidth;
  const int32_t height = ScreenCanvas::screenHeight;
  textWidget_ = new GUIWidget(kAnonymous);
  // On a 240 by 320 canvas this gives 240 - 30 = 210 wide and 960 >> 2 = 240 high; multiplying
  // before the shift loses less to rounding.
  textWidget_->setSize(width - (width >> kWidthMarginShift),
                       (kHeightQuarters * height) >> kQuarterShift);
  textWidget_->setText(new zan::lang::DString());
  textWidget_->getText()->anchor = WidgetAnchor::kCenter;
  textWidget_->setAnchors(WidgetAnchor::kCenter, WidgetAnchor::kCenter);
  addChild(textWidget_);

  scrollBar_ = new GUIVScrollBar(textWidget_, 0, 0, 0, 0, kAnonymous);
  scrollBar_->setAnchors(WidgetAnchor::kRightVCenter, WidgetAnchor::kRightVCenter);
  addChild(scrollBar_);
}

// Both getters return null afterwards.
void GUIMessageBox::dispose() {
  textWidget_ = nullptr;
  scrollBar_ = nullptr;
  GUIModalScreen::dispose();
}

}  // namespace gamelib
