// The game's one displayable. The host calls its key and pointer operations from the window
// procedure; it turns them into the global input state (InputState) that the game's step
// reads: key events wait in a fixed list and are applied one per step, the stylus acts at once.
// It also keeps the screen size and the drawing context of its off-screen surface for the whole
// library, presents frames, restarts the frame clock when shown, and watches for the hidden key
// sequence that lets a tester jump to a level.
#pragma once

#include <array>
#include <cstdint>

#include "ScreenCanvas.ptr"
#include "win/lang/DintArray.h"
#include "win/microedition/lcdui/DGraphics.h"
#include "win/microedition/lcdui/game/DGameCanvas.h"

namespace gamelib {

struct KeyEvent {
  int32_t keyCode;
  int32_t pressed;  // 1 for a press, 0 for a release
};

class ScreenCanvas : public zan::microedition::lcdui::game::DGameCanvas {
 public:
  static constexpr int32_t kKeyEventCapacity = 1024;
  static constexpr int32_t kNoEvent = -1;
  // The hidden sequence: four keys, then two digits naming the level.
  static constexpr int32_t kSequenceKeys = 4;
  static constexpr int32_t kSequenceLength = 6;
  static constexpr std::array<int32_t, kSequenceKeys> kSequenceCodes{10004, 10003, 10004, 10003};

  static int32_t screenWidth;
  static int32_t screenHeight;
  static zan::microedition::lcdui::DGraphicsPtr screenGraphics;
  static std::array<KeyEvent, kKeyEventCapacity> keyEvents;
  static int32_t keyReadIndex;   // next entry to apply, -1 when the list is empty
  static int32_t keyWriteIndex;  // last entry written, -1 when the list is empty
  // Entries 0-3: the sequence's key codes; 4 and 5: the two digits typed after it.
  static zan::lang::DintArrayPtr keySequence;
  static int32_t sequenceIndex;

  // Sizes itself from the display, sets the screen size and screenGraphics, empties the list.
  ScreenCanvas();
  ~ScreenCanvas() override;
  const char* getClassName() const override { return "ScreenCanvas"; }

  void sizeChanged(int32_t width, int32_t height) override;
  // Restarts the application's frame clock, so no burst of catch-up steps follows.
  void showNotify() override;
  void pointerPressed(int32_t x, int32_t y) override;
  void pointerReleased(int32_t x, int32_t y) override;
  void hideNotify() override;
  // Sets anyKey at once and queues the press.
  void keyPressed(int32_t keyCode) override;
  void keyReleased(int32_t keyCode) override;
  void pointerDragged(int32_t x, int32_t y) override;

  void flush();
  // Applies the oldest waiting key event, if any: once per step, before the game's update.
  void processKeyQueue();
  void processKey(int32_t keyCode, bool pressed);

  static void resetInput();
  // Empties the key event list.
  static void clearKeyEvents();
  // The hidden sequence's array (made by the application's initStatics).
  static zan::lang::DintArrayPtr newKeySequence();

 private:
  static void appendKeyEvent(int32_t keyCode, int32_t pressed);
  // True when the press was used up as one of the two digits after the sequence.
  static bool followHiddenSequence(int32_t keyCode);
  void takeScreenSize();
};

}  // namespace gamelib
