/*
 * Gives the game static calls that read and write the static slots of the game library, so no
 * state is kept here. Calls that need the canvas test its slot each time and do nothing while it
 * is null, which lets them run before a canvas exists or after it has gone.
 */
#include "LibraryLinks.h"

#include "GameLib.h"
#include "GameResources.h"
#include "InputState.h"
#include "ResourceLookup.h"
#include "ScreenCanvas.h"

namespace sunnybeads {

using gamelib::GameLib;
using gamelib::InputState;
using gamelib::ScreenCanvas;

void LibraryLinks::connectBoardToLibrary() {
  GameResources::opener = gamelib::ResourceLookup::openResource;
  // Both sizes must be positive before either is copied: 240 x 0 leaves the board's width and
  // height as they were.
  if (ScreenCanvas::screenWidth > 0 && ScreenCanvas::screenHeight > 0) {
    GameResources::screenWidth = ScreenCanvas::screenWidth;
    GameResources::screenHeight = ScreenCanvas::screenHeight;
  }
}

zan::microedition::lcdui::DGraphicsPtr LibraryLinks::graphics() {
  return ScreenCanvas::screenGraphics;
}

void LibraryLinks::presentFrame() {
  if (!GameLib::canvas.isNull()) GameLib::canvas->flushGraphics();
}

void LibraryLinks::installKeyProfile(int32_t profile, zan::lang::DintArray2dPtr bindings) {
  if (!GameLib::canvas.isNull()) GameLib::canvas->setKeyProfile(profile, std::move(bindings));
}

void LibraryLinks::useKeyProfile(int32_t profile) {
  if (!GameLib::canvas.isNull()) GameLib::canvas->selectKeyProfile(profile);
}

void LibraryLinks::clearLevelJumpFlag() {
  InputState::levelJumpRequested = 0;
}

bool LibraryLinks::pausedSinceTick() {
  return GameLib::pausedSinceTick != 0;
}

void LibraryLinks::clearPausedSinceTick() {
  GameLib::pausedSinceTick = 0;
}

// Hands out the slot itself, so assigning to the result replaces the library's table.
gamelib::StringManagerPtr& LibraryLinks::strings() {
  return GameLib::stringManager;
}

}  // namespace sunnybeads
