// The application's one display: which displayable is current, the show and hide
// notifications, and the frame pipeline that copies the current canvas's off-screen surface
// to the kit's back buffer and shows it.
#pragma once

#include <cstdint>

#include "displaykit/DisplayKit.h"
#include "win/lang/DObject.h"
#include "win/microedition/lcdui/DDisplay.ptr"
#include "win/microedition/lcdui/DDisplayable.h"
#include "win/microedition/midlet/DMIDlet.ptr"

namespace zan::microedition::lcdui {

class DDisplay : public zan::lang::DObject {
 public:
  // The one display; no reference is held. Set by the constructor, cleared by the destructor.
  static DDisplay* instance;

  // Takes its size from the device's back buffer and registers with DMIDlet::current. Raises
  // NullPointerException without an application and IllegalStateException when the device
  // has no display or no back buffer; nothing is registered then.
  explicit DDisplay(displaykit::DisplayDevice* device);
  ~DDisplay() override;
  const char* getClassName() const override { return "DDisplay"; }

  // The application's display; a null application raises NullPointerException.
  static DDisplayPtr getDisplay(midlet::DMIDletPtr application);

  // Hides the current displayable (also when it is d itself), then shows d unless it is null.
  void setCurrent(DDisplayablePtr displayable);
  DDisplayablePtr getCurrent() const { return current_; }

  // Shows the current canvas's off-screen surface; nothing without a display or a current one.
  static void present();

  int32_t getWidth() const { return width_; }
  int32_t getHeight() const { return height_; }

 private:
  // Targets the back buffer with a clip of its whole size when the scene could begin.
  void beginFrame();

  DDisplayablePtr current_;
  displaykit::DisplayDevice* device_;  // the host's; not owned
  int32_t width_ = 0;
  int32_t height_ = 0;
};

}  // namespace zan::microedition::lcdui
