// The game as the application object drives it. The game itself lives in the layer above and
// derives from this; the application object makes it through the factory installed with
// GameLib::setGameFactory. Without one the game is this class: it loads nothing, updates
// nothing and paints nothing, which lets the program start and end cleanly.
#pragma once

#include "GameObject.ptr"
#include "win/lang/DObject.h"
#include "win/microedition/lcdui/DGraphics.ptr"

namespace gamelib {

class GameObject : public zan::lang::DObject {
 public:
  const char* getClassName() const override { return "GameObject"; }

  // Loads what the game needs. Any exception from here fails the start: createGame reports a
  // framework exception as the start's failure, and the host reports any other.
  virtual void init() {}
  // One fixed step.
  virtual void update() {}
  virtual void paint(zan::microedition::lcdui::DGraphicsPtr) {}
  // Brings the screen up to date for a picture painted while no step runs (the window has lost
  // activation), without taking input or moving play on.
  virtual void refreshScreen() {}
  virtual void pauseGame(bool) {}
  virtual void releaseResources() {}
};

}  // namespace gamelib
