/*
 * Turns host key and stylus events into the flags in InputState that a game step reads. Key events
 * pass through a linear list, from which processKeyQueue takes one per step. A stylus event is
 * applied on arrival or put in a second list, depending on whether a step has yet seen the
 * previous change. processKeyQueue has to run at the start of a step, because it ends the life of
 * new presses and marks the last stylus change as seen.
 */
#include "ScreenCanvas.h"

#include <algorithm>

#include "GameLib.h"
#include "ImageFont.h"
#include "InputState.h"

namespace gamelib {

using namespace zan::lang;
using zan::microedition::lcdui::DGraphicsPtr;

namespace {

constexpr int32_t kLastKeyEvent = ScreenCanvas::kKeyEventCapacity - 1;
constexpr int32_t kLastPointerEvent = ScreenCanvas::kPointerEventCapacity - 1;
constexpr int32_t kFirstDigitEntry = ScreenCanvas::kSequenceKeys;
constexpr int32_t kSecondDigitEntry = ScreenCanvas::kSequenceKeys + 1;
constexpr int32_t kDigitZero = '0';
constexpr int32_t kTens = 10;

int32_t currentScreenHeight() {
  return ScreenCanvas::screenHeight;
}

}  // namespace

int32_t ScreenCanvas::screenWidth = 0;
int32_t ScreenCanvas::screenHeight = 0;
DGraphicsPtr ScreenCanvas::screenGraphics;
std::array<KeyEvent, ScreenCanvas::kKeyEventCapacity> ScreenCanvas::keyEvents{};
int32_t ScreenCanvas::keyReadIndex = ScreenCanvas::kNoEvent;
int32_t ScreenCanvas::keyWriteIndex = ScreenCanvas::kNoEvent;
std::array<PointerEvent, ScreenCanvas::kPointerEventCapacity> ScreenCanvas::pointerEvents{};
int32_t ScreenCanvas::pointerEventCount = 0;
bool ScreenCanvas::pointerChangeUnseen = false;
PointerEvent::Kind ScreenCanvas::lastPointerChange = PointerEvent::kRelease;
DintArrayPtr ScreenCanvas::keySequence;
int32_t ScreenCanvas::sequenceIndex = 0;

ScreenCanvas::ScreenCanvas() {
  takeScreenSize();
  // Bitmap text is culled against the screen from now on.
  ImageFont::screenHeight = currentScreenHeight;
  screenGraphics = getGraphics();
  clearKeyEvents();
  clearPointerEvents();
}

ScreenCanvas::~ScreenCanvas() = default;

void ScreenCanvas::sizeChanged(int32_t width, int32_t height) {
  // A repeated size keeps held keys and waiting events; a real change drops them, as waiting
  // stylus positions refer to the old size.
  if (width == screenWidth && height == screenHeight) return;
  screenGraphics = getGraphics();
  takeScreenSize();
  resetInput();
  clearKeyEvents();
  clearPointerEvents();
}

void ScreenCanvas::showNotify() {
  GameLib::resetFrameClock();
}

void ScreenCanvas::hideNotify() {
  // No step runs until the canvas is shown again, so what the game shows now (after a pause by
  // deactivation, its in-game menu) is painted and presented once.
  if (!GameLib::game || !screenGraphics) return;
  GameLib::game->refreshScreen();
  GameLib::paintFrame();
}

void ScreenCanvas::keyPressed(int32_t keyCode) {
  InputState::anyKey = 1;
  appendKeyEvent(keyCode, 1);
}

void ScreenCanvas::keyReleased(int32_t keyCode) {
  appendKeyEvent(keyCode, 0);
}

void ScreenCanvas::pointerPressed(int32_t x, int32_t y) {
  takePointerEvent({PointerEvent::kPress, x, y});
}

void ScreenCanvas::pointerReleased(int32_t x, int32_t y) {
  takePointerEvent({PointerEvent::kRelease, x, y});
}

void ScreenCanvas::pointerDragged(int32_t x, int32_t y) {
  takePointerEvent({PointerEvent::kDrag, x, y});
}

void ScreenCanvas::flush() {
  flushGraphics();
}

void ScreenCanvas::processKeyQueue() {
  // A press counts as new for the one step that applies it.
  InputState::forgetNewPresses();
  processPointerQueue();
  if (keyReadIndex < 0) return;
  const KeyEvent event = keyEvents[keyReadIndex];
  processKey(event.keyCode, event.pressed != 0);
  keyReadIndex += 1;
  // After three events the write index is 2; reading moves through 0, 1 and 2, and at 3 both
  // indexes return to -1, so the next event starts again at entry 0. Until then the entries
  // already read stay unused.
  if (keyReadIndex > keyWriteIndex) keyReadIndex = keyWriteIndex = kNoEvent;
}

void ScreenCanvas::processPointerQueue() {
  // The change was applied on arrival, so this step reads it as it stands; applying a waiting
  // event now would hide it.
  if (pointerChangeUnseen) {
    pointerChangeUnseen = false;
    return;
  }
  int32_t taken = 0;
  bool changed = false;
  // Events that change nothing, such as a press while already pressed, are used up here without
  // costing a step; the first that does change something ends the loop.
  while (taken < pointerEventCount && !changed) {
    const PointerEvent event = pointerEvents[taken++];
    changed = applyPointerEvent(event);
    if (changed) lastPointerChange = event.kind;
  }
  std::copy(pointerEvents.begin() + taken, pointerEvents.begin() + pointerEventCount,
            pointerEvents.begin());
  pointerEventCount -= taken;
}

void ScreenCanvas::processKey(int32_t keyCode, bool pressed) {
  InputState::lastKeyCode = keyCode;
  // A key used up as a level digit sets no action flag and no new press here, though its code
  // stays in lastKeyCode. Its release still passes through below.
  if (pressed && keySequence && followHiddenSequence(keyCode)) return;
  if (uint8_t* flag = InputState::flagOfAction(getGameAction(keyCode))) {
    // Tested before the flag is written: a repeated press finds 1 and does not count as new for
    // the action.
    if (pressed && *flag == 0) InputState::newlyPressedFlag = flag;
    *flag = pressed ? 1 : 0;
  }
  if (pressed) {
    InputState::anyKey = 1;
    InputState::keyNewlyPressed = 1;
  }
}

void ScreenCanvas::resetInput() {
  InputState::clearFlags();
}

void ScreenCanvas::clearKeyEvents() {
  keyReadIndex = keyWriteIndex = kNoEvent;
}

void ScreenCanvas::clearPointerEvents() {
  pointerEventCount = 0;
  pointerChangeUnseen = false;
}

DintArrayPtr ScreenCanvas::newKeySequence() {
  DintArrayPtr sequence = new DintArray(kSequenceLength);
  for (int32_t i = 0; i < kSequenceKeys; ++i) sequence->elementAt(i) = kSequenceCodes[i];
  return sequence;
}

// ---- helpers ----

void ScreenCanvas::appendKeyEvent(int32_t keyCode, int32_t pressed) {
  if (keyWriteIndex < 0) keyReadIndex = 0;
  // A full list keeps its write index at 1023 and overwrites that entry, so the newest event
  // survives and the one before it is lost.
  if (keyWriteIndex < kLastKeyEvent) keyWriteIndex += 1;
  keyEvents[keyWriteIndex] = KeyEvent{keyCode, pressed};
}

void ScreenCanvas::takePointerEvent(PointerEvent event) {
  const bool dragGoesOn =
      event.kind == PointerEvent::kDrag && lastPointerChange == PointerEvent::kDrag;
  // A quick tap: the press is applied at once and marked unseen, so the release waits. The next
  // step clears the mark and sees the press; the step after that applies the release.
  if (pointerEventCount > 0 || (pointerChangeUnseen && !dragGoesOn)) {
    appendPointerEvent(event);
    return;
  }
  if (!applyPointerEvent(event)) return;
  pointerChangeUnseen = true;
  lastPointerChange = event.kind;
}

void ScreenCanvas::appendPointerEvent(PointerEvent event) {
  if (pointerEventCount > 0) {
    PointerEvent& last = pointerEvents[pointerEventCount - 1];
    // Where the stylus went on its way does not matter: the drag applied later starts from where
    // the stylus was before it.
    if (event.kind == PointerEvent::kDrag && last.kind == PointerEvent::kDrag) {
      last = event;
      return;
    }
  }
  // As in the key list, a full list keeps replacing its last entry.
  if (pointerEventCount <= kLastPointerEvent) pointerEventCount += 1;
  pointerEvents[pointerEventCount - 1] = event;
}

bool ScreenCanvas::applyPointerEvent(PointerEvent event) {
  switch (event.kind) {
    case PointerEvent::kPress:
      return applyPress(event.x, event.y);
    case PointerEvent::kDrag:
      return applyDrag(event.x, event.y);
    case PointerEvent::kRelease:
      return applyRelease(event.x, event.y);
  }
  return false;
}

bool ScreenCanvas::applyPress(int32_t x, int32_t y) {
  if (InputState::pointerPressed != 0 || InputState::pointerDragged != 0) return false;
  // Both positions start at the press point, so nothing has moved until a drag: a press at 10 and
  // a drag to 14 give previous 10, current 14.
  InputState::pointerX = InputState::previousPointerX = x;
  InputState::pointerY = InputState::previousPointerY = y;
  // The clearing comes before the new flag is set, so that the flag remains.
  resetInput();
  InputState::pointerPressed = 1;
  return true;
}

bool ScreenCanvas::applyRelease(int32_t x, int32_t y) {
  if (InputState::pointerPressed == 0 && InputState::pointerDragged == 0) return false;
  InputState::pointerX = x;
  InputState::pointerY = y;
  resetInput();
  return true;
}

bool ScreenCanvas::applyDrag(int32_t x, int32_t y) {
  if (InputState::pointerPressed == 0 || x < 0 || x > screenWidth) return false;
  InputState::previousPointerX = InputState::pointerX;
  InputState::previousPointerY = InputState::pointerY;
  InputState::pointerX = x;
  InputState::pointerY = y;
  resetInput();
  InputState::pointerDragged = 1;
  InputState::pointerPressed = 1;
  return true;
}

// The four keys of the sequence still act as ordinary keys, as false is returned for them; just
// the two digits are used up. A key that does not match starts over and is not itself tried as the
// first.
bool ScreenCanvas::followHiddenSequence(int32_t keyCode) {
  if (sequenceIndex == kFirstDigitEntry || sequenceIndex == kSecondDigitEntry) {
    // Any key counts as a digit; odd codes wrap rather than overflow.
    keySequence->elementAt(sequenceIndex) = static_cast<int32_t>(int64_t{keyCode} - kDigitZero);
    sequenceIndex += 1;
    if (sequenceIndex == kSequenceLength) {
      sequenceIndex = 0;
      // Typing '1' and '2' stores 1 and 2, giving 1 * 10 + 2 = 12; the number is written before
      // the request is raised.
      InputState::levelJumpNumber =
          static_cast<int32_t>(int64_t{keySequence->elementAt(kFirstDigitEntry)} * kTens +
                               keySequence->elementAt(kSecondDigitEntry));
      InputState::levelJumpRequested = 1;
    }
    return true;
  }
  if (keyCode == keySequence->elementAt(sequenceIndex)) {
    sequenceIndex += 1;
  } else {
    sequenceIndex = 0;
  }
  return false;
}

void ScreenCanvas::takeScreenSize() {
  screenWidth = getWidth();
  screenHeight = getHeight();
}

}  // namespace gamelib
