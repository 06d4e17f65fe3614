// What the game object uses of the game library's application object and screen canvas: the
// screen's drawing context and presenting, the canvas's key profiles, the level jump, the
// application's pause marker and the program's string table. Each is skipped while the part it
// needs is not there (no canvas, no screen), so the game also runs without a window: in tests,
// benchmarks and replay checks.
#pragma once

#include <cstdint>

#include "StringManager.h"
#include "win/lang/DintArray2d.h"
#include "win/microedition/lcdui/DGraphics.h"

namespace sunnybeads {

class LibraryLinks {
 public:
  // Tells the board code where resources come from and how large the screen is.
  static void connectBoardToLibrary();
  // The screen's drawing context, or null.
  static zan::microedition::lcdui::DGraphicsPtr graphics();
  static void presentFrame();
  static void installKeyProfile(int32_t profile, zan::lang::DintArray2dPtr bindings);
  static void useKeyProfile(int32_t profile);
  static void clearLevelJumpFlag();
  // Whether the application was paused since a step last ran.
  static bool pausedSinceTick();
  static void clearPausedSinceTick();
  // The program's string table (the application object's slot).
  static gamelib::StringManagerPtr& strings();
};

}  // namespace sunnybeads
