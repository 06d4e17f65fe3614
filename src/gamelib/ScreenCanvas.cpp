#include "ScreenCanvas.h"

#include "GameLib.h"
#include "ImageFont.h"
#include "InputState.h"

namespace gamelib {

using namespace zan::lang;
using zan::microedition::lcdui::DGraphicsPtr;

namespace {

constexpr int32_t kLastKeyEvent = ScreenCanvas::kKeyEventCapacity - 1;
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
DintArrayPtr ScreenCanvas::keySequence;
int32_t ScreenCanvas::sequenceIndex = 0;

ScreenCanvas::ScreenCanvas() {
  takeScreenSize();
  // Bitmap text is culled against the screen from now on.
  ImageFont::screenHeight = currentScreenHeight;
  screenGraphics = getGraphics();
  clearKeyEvents();
}

ScreenCanvas::~ScreenCanvas() = default;

void ScreenCanvas::sizeChanged(int32_t width, int32_t height) {
  if (width == screenWidth && height == screenHeight) return;
  screenGraphics = getGraphics();
  takeScreenSize();
  resetInput();
  clearKeyEvents();
}

void ScreenCanvas::showNotify() {
  GameLib::resetFrameClock();
}

void ScreenCanvas::hideNotify() {}

void ScreenCanvas::keyPressed(int32_t keyCode) {
  InputState::anyKey = 1;
  appendKeyEvent(keyCode, 1);
}

void ScreenCanvas::keyReleased(int32_t keyCode) {
  appendKeyEvent(keyCode, 0);
}

void ScreenCanvas::pointerPressed(int32_t x, int32_t y) {
  if (InputState::pointerPressed != 0 || InputState::pointerDragged != 0) return;
  InputState::pointerX = InputState::previousPointerX = x;
  InputState::pointerY = InputState::previousPointerY = y;
  resetInput();
  InputState::pointerPressed = 1;
}

void ScreenCanvas::pointerReleased(int32_t x, int32_t y) {
  if (InputState::pointerPressed == 0 && InputState::pointerDragged == 0) return;
  InputState::pointerX = x;
  InputState::pointerY = y;
  resetInput();
}

void ScreenCanvas::pointerDragged(int32_t x, int32_t y) {
  if (InputState::pointerPressed == 0 || x < 0 || x > screenWidth) return;
  InputState::previousPointerX = InputState::pointerX;
  InputState::previousPointerY = InputState::pointerY;
  InputState::pointerX = x;
  InputState::pointerY = y;
  resetInput();
  InputState::pointerDragged = 1;
  InputState::pointerPressed = 1;
}

void ScreenCanvas::flush() {
  flushGraphics();
}

void ScreenCanvas::processKeyQueue() {
  // A press counts as new for the one step that applies it.
  InputState::forgetNewPresses();
  if (keyReadIndex < 0) return;
  const KeyEvent event = keyEvents[keyReadIndex];
  processKey(event.keyCode, event.pressed != 0);
  keyReadIndex += 1;
  if (keyReadIndex > keyWriteIndex) keyReadIndex = keyWriteIndex = kNoEvent;
}

void ScreenCanvas::processKey(int32_t keyCode, bool pressed) {
  InputState::lastKeyCode = keyCode;
  if (pressed && keySequence && followHiddenSequence(keyCode)) return;
  if (uint8_t* flag = InputState::flagOfAction(getGameAction(keyCode))) {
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

DintArrayPtr ScreenCanvas::newKeySequence() {
  DintArrayPtr sequence = new DintArray(kSequenceLength);
  for (int32_t i = 0; i < kSequenceKeys; ++i) sequence->elementAt(i) = kSequenceCodes[i];
  return sequence;
}

// ---- helpers ----

void ScreenCanvas::appendKeyEvent(int32_t keyCode, int32_t pressed) {
  if (keyWriteIndex < 0) keyReadIndex = 0;
  if (keyWriteIndex < kLastKeyEvent) keyWriteIndex += 1;
  keyEvents[keyWriteIndex] = KeyEvent{keyCode, pressed};
}

bool ScreenCanvas::followHiddenSequence(int32_t keyCode) {
  if (sequenceIndex == kFirstDigitEntry || sequenceIndex == kSecondDigitEntry) {
    // Any key counts as a digit; odd codes wrap rather than overflow.
    keySequence->elementAt(sequenceIndex) = static_cast<int32_t>(int64_t{keyCode} - kDigitZero);
    sequenceIndex += 1;
    if (sequenceIndex == kSequenceLength) {
      sequenceIndex = 0;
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
