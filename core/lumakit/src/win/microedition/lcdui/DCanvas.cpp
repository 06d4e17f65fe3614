#include "win/microedition/lcdui/DCanvas.h"

#include "win/microedition/lcdui/DDisplay.h"
#include "win/microedition/lcdui/DGraphics.h"
#include "win/microedition/lcdui/Surfaces.h"
#include "win/microedition/midlet/DMIDlet.h"

namespace zan::microedition::lcdui {

DCanvas::DCanvas() {
  DDisplayPtr display = DDisplay::getDisplay(midlet::DMIDlet::current);
  setSize(display->getWidth(), display->getHeight());
  offscreen_ = makeSurface(getWidth(), getHeight(), displaykit::kNoColourKey).release();
}

DCanvas::~DCanvas() {
  deleteOffscreen(offscreen_);
}

void DCanvas::deleteOffscreen(displaykit::KeyedSurface* offscreen) {
  displaykit::DeleteKeyedSurface(offscreen);
}

void DCanvas::sizeChanged(int32_t, int32_t) {}
void DCanvas::showNotify() {}
void DCanvas::pointerPressed(int32_t, int32_t) {}
void DCanvas::pointerReleased(int32_t, int32_t) {}
void DCanvas::hideNotify() {}
void DCanvas::keyPressed(int32_t) {}
void DCanvas::keyReleased(int32_t) {}
void DCanvas::keyRepeated(int32_t) {}
void DCanvas::paint(DGraphicsPtr) {}
void DCanvas::pointerDragged(int32_t, int32_t) {}

}  // namespace zan::microedition::lcdui
