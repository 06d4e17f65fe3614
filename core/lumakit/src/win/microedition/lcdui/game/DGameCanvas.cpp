/*
 * Hands the game graphics objects over the off-screen surface and presents the display only while
 * this canvas is shown.
 */
#include "win/microedition/lcdui/game/DGameCanvas.h"

#include "win/microedition/lcdui/DDisplay.h"
#include "win/microedition/lcdui/DGraphics.h"

namespace zan::microedition::lcdui::game {

void DGameCanvas::flushGraphics() {
  if (isShown()) DDisplay::present();
}

DGraphicsPtr DGameCanvas::getGraphics() {
  return new DGraphics(getOffscreen());
}

}  // namespace zan::microedition::lcdui::game
