// The game's one displayable. The host calls its key and pointer operations from the window
// procedure; it turns them into the global input state (InputState) that the game's step
// reads: key events wait in a fixed list and are applied one per step; the stylus acts at once
// unless a step has not yet seen what it did last, and then waits for the next step, so that a
// tap shorter than a step still reaches the game as a press and then a release.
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

struct PointerEvent {
  enum Kind : int32_t { kPress, kDrag, kRelease };
  Kind kind;
  int32_t x;
  int32_t y;
};

class ScreenCanvas : public zan::microedition::lcdui::game::DGameCanvas {
 public:
  static constexpr int32_t kKeyEventCapacity = 1024;
  // Drags in a row wait as one, so the list holds presses, drags and releases in turn.
  static constexpr int32_t kPointerEventCapacity = 64;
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
  // Stylus events waiting for a step, oldest first.
  static std::array<PointerEvent, kPointerEventCapacity> pointerEvents;
  static int32_t pointerEventCount;
  // Whether the stylus changed the input state since the current step began, and how.
  static bool pointerChangeUnseen;
  static PointerEvent::Kind lastPointerChange;
  // Entries 0-3: the sequence's key codes; 4 and 5: the two digits typed after it.
  static zan::lang::DintArrayPtr keySequence;
  static int32_t sequenceIndex;

  // Sizes itself from the display, sets the screen size and screenGraphics, empties the lists.
  ScreenCanvas();
  ~ScreenCanvas() override;
  const char* getClassName() const override { return "ScreenCanvas"; }

  void sizeChanged(int32_t width, int32_t height) override;
  // Restarts the application's frame clock, so no burst of catch-up steps follows.
  void showNotify() override;
  void pointerPressed(int32_t x, int32_t y) override;
  void pointerReleased(int32_t x, int32_t y) override;
  // The host hides the canvas when the window loses activation, after the application's pause:
  // the game's picture is painted and presented once, as no step follows until it is shown.
  void hideNotify() override;
  // Sets anyKey at once and queues the press.
  void keyPressed(int32_t keyCode) override;
  void keyReleased(int32_t keyCode) override;
  void pointerDragged(int32_t x, int32_t y) override;

  void flush();
  // Once per step, before the game's update: applies the oldest waiting key event, if any, and
  // lets the stylus go on (processPointerQueue).
  void processKeyQueue();
  // The step beginning sees what the stylus did since the last one; when that was nothing, the
  // oldest waiting stylus event that changes the input state is applied for it.
  static void processPointerQueue();
  void processKey(int32_t keyCode, bool pressed);

  static void resetInput();
  // Empties the key event list.
  static void clearKeyEvents();
  // Empties the stylus event list; what the stylus did last counts as seen.
  static void clearPointerEvents();
  // The hidden sequence's array (made by the application's initStatics).
  static zan::lang::DintArrayPtr newKeySequence();

 private:
  static void appendKeyEvent(int32_t keyCode, int32_t pressed);
  // Applies the event at once when no step is owed a sight of the last change and nothing waits
  // before it (drags in a row go on at once); otherwise it waits.
  static void takePointerEvent(PointerEvent event);
  static void appendPointerEvent(PointerEvent event);
  // Answers whether the event changed the input state (a press while pressed, or a release or
  // drag while not pressed, changes nothing).
  static bool applyPointerEvent(PointerEvent event);
  static bool applyPress(int32_t x, int32_t y);
  static bool applyRelease(int32_t x, int32_t y);
  static bool applyDrag(int32_t x, int32_t y);
  // True when the press was used up as one of the two digits after the sequence.
  static bool followHiddenSequence(int32_t keyCode);
  void takeScreenSize();
};

}  // namespace gamelib
