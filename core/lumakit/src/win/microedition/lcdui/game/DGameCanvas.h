// The canvas kind that draws into its own off-screen surface and shows it on request: the game
// draws a whole frame through getGraphics, then flushGraphics presents it, so the screen never
// shows a half-drawn frame.
#pragma once

#include "win/microedition/lcdui/DCanvas.h"
#include "win/microedition/lcdui/DGraphics.ptr"
#include "win/microedition/lcdui/game/DGameCanvas.ptr"

namespace zan::microedition::lcdui::game {

class DGameCanvas : public DCanvas {
 public:
  const char* getClassName() const override { return "DGameCanvas"; }

  // Presents the display's frame while this canvas is shown; a hidden canvas never reaches
  // the screen.
  void flushGraphics();
  // A new graphics object on the off-screen surface, every call.
  DGraphicsPtr getGraphics();

 protected:
  DGameCanvas() = default;
};

}  // namespace zan::microedition::lcdui::game
