/*
 * Passes the game's requests on to the static state of GameLib, ScreenCanvas, InputState and
 * GameResources, leaving out the canvas calls while there is no canvas.
 */
#include "GameScreenLinks.h"

#include "GameLib.h"
#include "GameResources.h"
#include "InputState.h"
#include "ResourceLookup.h"
#include "ScreenCanvas.h"

namespace sunnybeads {

using gamelib::GameLib;
using gamelib::InputState;
using gamelib::ScreenCanvas;

void GameScreenLinks::connectBoardToLibrary() {
  GameResources::opener = gamelib::ResourceLookup::openResource;
  // Both sides must be positive; otherwise GameResources keeps the size it already has. The opener
  // above is set either way.
  if (ScreenCanvas::screenWidth > 0 && ScreenCanvas::screenHeight > 0) {
    GameResources::screenWidth = ScreenCanvas::screenWidth;
    GameResources::screenHeight = ScreenCanvas::screenHeight;
  }
}

zan::microedition::lcdui::DGraphicsPtr GameScreenLinks::graphics() {
  return ScreenCanvas::screenGraphics;
}

void GameScreenLinks::presentFrame() {
  if (!GameLib::canvas.isNull()) GameLib::canvas->flushGraphics();
}

void GameScreenLinks::installKeyProfile(int32_t profile, zan::lang::DintArray2dPtr bindings) {
  // Without a canvas the bindings are not remembered, so they must be installed again once one
  // exists.
  if (!GameLib::canvas.isNull()) GameLib::canvas->setKeyProfile(profile, std::move(bindings));
}

void GameScreenLinks::useKeyProfile(int32_t profile) {
  if (!GameLib::canvas.isNull()) GameLib::canvas->selectKeyProfile(profile);
}

void GameScreenLinks::clearLevelJumpFlag() {
  InputState::levelJumpRequested = 0;
}

bool GameScreenLinks::pausedSinceTick() {
  return GameLib::pausedSinceTick != 0;
}

void GameScreenLinks::clearPausedSinceTick() {
  GameLib::pausedSinceTick = 0;
}

// Returned by reference so that callers can replace or clear the table, as releaseResources does.
gamelib::StringManagerPtr& GameScreenLinks::strings() {
  return GameLib::stringManager;
}

}  // namespace sunnybeads
