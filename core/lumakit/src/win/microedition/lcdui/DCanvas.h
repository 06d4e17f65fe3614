// The canvas as far as the display, the game canvas and the images use it: the input and
// visibility hooks with their empty defaults, and the off-screen surface of the display's size.
// Key mapping lives beside it in the full canvas.
#pragma once

#include <cstdint>

#include "displaykit/DisplayKit.h"
#include "win/microedition/lcdui/DDisplayable.h"
#include "win/microedition/lcdui/DGraphics.ptr"

namespace zan::microedition::lcdui {

class DCanvas : public DDisplayable {
 public:
  ~DCanvas() override;
  const char* getClassName() const override { return "DCanvas"; }

  void sizeChanged(int32_t width, int32_t height) override;
  virtual void showNotify();
  virtual void pointerPressed(int32_t x, int32_t y);
  virtual void pointerReleased(int32_t x, int32_t y);
  virtual void hideNotify();
  virtual void keyPressed(int32_t keyCode);
  virtual void keyReleased(int32_t keyCode);
  virtual void keyRepeated(int32_t keyCode);
  virtual void paint(DGraphicsPtr graphics);
  virtual void pointerDragged(int32_t x, int32_t y);

  // The off-screen surface the canvas draws into; owned by the canvas.
  displaykit::KeyedSurface* getOffscreen() const { return offscreen_; }
  // Deletes the kit surface through its own destructor, then the record. Null is allowed.
  static void deleteOffscreen(displaykit::KeyedSurface* offscreen);

 protected:
  // The size of the current application's display; raises NullPointerException when there is
  // no application or it has no display.
  DCanvas();

 private:
  displaykit::KeyedSurface* offscreen_ = nullptr;
};

}  // namespace zan::microedition::lcdui
