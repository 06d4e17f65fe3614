/*
 * Connects the application's current displayable to the display kit's back buffer. The constructor
 * publishes the display through a static instance and to the application, and present later uses
 * that instance to copy the current canvas's off-screen surface to the screen. Each frame follows
 * one order: beginFrame binds the back buffer, drawing happens, Swap shows it, and the render
 * target is released.
 */
#include "win/microedition/lcdui/DDisplay.h"

#include "win/lang/DExceptionBase.h"
#include "win/microedition/lcdui/DCanvas.h"
#include "win/microedition/midlet/DMIDlet.h"

namespace zan::microedition::lcdui {

using namespace zan::lang;

namespace {

constexpr uint32_t kSwapFlags = 0;

displaykit::Display* kitDisplayOf(displaykit::DisplayDevice* device) {
  return device != nullptr ? device->GetDisplay() : nullptr;
}

// Every displayable the display is given is a canvas; anything else has no hooks to call.
DCanvas* canvasOf(const DDisplayablePtr& displayable) {
  // A null displayable gives a null canvas too.
  return dynamic_cast<DCanvas*>(displayable.rawGet());
}

}  // namespace

DDisplay* DDisplay::instance = nullptr;

DDisplay::DDisplay(displaykit::DisplayDevice* device) : device_(device) {
  // Everything that can fail is settled before the application holds a reference to this
  // display, so a raising constructor leaves nothing pointing at it.
  midlet::DMIDlet* application = midlet::DMIDlet::current.get();
  displaykit::Display* display = kitDisplayOf(device_);
  if (display == nullptr) throwException(kIllegalStateException);
  beginFrame();
  displaykit::Surface* backBuffer = display->GetBackBuffer();
  if (backBuffer == nullptr) {
    // Undoes beginFrame by hand, since the destructor does not run when the constructor raises.
    device_->ReleaseRenderTarget();
    throwException(kIllegalStateException);
  }
  instance = this;
  application->setDisplay(this);
  // The back buffer sets the display's size, from which a canvas sizes its own surface.
  width_ = backBuffer->width;
  height_ = backBuffer->height;
  display->Swap(kSwapFlags);
  device_->ReleaseRenderTarget();
}

DDisplay::~DDisplay() {
  current_.release();
  // A later display may have taken over the instance, and must then stay registered.
  if (instance == this) instance = nullptr;
}

DDisplayPtr DDisplay::getDisplay(midlet::DMIDletPtr application) {
  return application->getDisplayOf();
}

void DDisplay::setCurrent(DDisplayablePtr displayable) {
  if (current_) {
    // The old canvas gets hideNotify while still marked shown and still current. The new one gets
    // showNotify when already current but not yet marked shown. Setting the same canvas again runs
    // both hooks.
    if (DCanvas* canvas = canvasOf(current_)) canvas->hideNotify();
    current_->shown_ = 0;
  }
  current_ = std::move(displayable);
  if (current_) {
    if (DCanvas* canvas = canvasOf(current_)) canvas->showNotify();
    current_->shown_ = 1;
  }
}

void DDisplay::present() {
  DDisplay* display = instance;
  // Does nothing before a display exists or while no displayable is current.
  if (display == nullptr || !display->current_) return;
  displaykit::Display* kitDisplay = kitDisplayOf(display->device_);
  if (kitDisplay == nullptr) return;
  display->beginFrame();
  // A current displayable that is not a canvas adds no drawing, but the frame is still swapped.
  if (DCanvas* canvas = canvasOf(display->current_)) {
    displaykit::Blit(display->device_->GetContext(), 0, 0, canvas->getOffscreen(), nullptr);
  }
  kitDisplay->Swap(kSwapFlags);
  display->device_->ReleaseRenderTarget();
}

// Callers check that the device has a kit display first; it is used here without a test. If no
// scene begins or there is no back buffer, the render target is left as it was.
void DDisplay::beginFrame() {
  displaykit::Display* display = device_->GetDisplay();
  if (display->BeginScene() == 0) return;
  displaykit::Surface* backBuffer = display->GetBackBuffer();
  if (backBuffer == nullptr) return;
  device_->SetRenderTarget(backBuffer,
                           displaykit::Rect{0, 0, backBuffer->width, backBuffer->height});
}

}  // namespace zan::microedition::lcdui
