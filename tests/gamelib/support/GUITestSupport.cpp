/*
 * Puts the GUI engine, the screen and the pointer into a known state for each test and lets a test
 * act as the stylus. Pointer calls only write the static InputState; nothing reacts until step()
 * has the engine process the input and then performs the queued actions. Actions set up by
 * recordEvents end in recordAction, which adds a line to the shared trace. The pixel helpers read
 * the screen image directly, and makeImageSet feeds hand-built bytes through the loader of the
 * image manager.
 */
#include "GUITestSupport.h"

#include <algorithm>

#include "GUIEventCode.h"
#include "InputState.h"
#include "ScreenCanvas.h"
#include "SkinPart.h"
#include "gamelib/support/RecordBytes.h"
#include "wince/WinCE.h"

namespace gui_test {

using gamelib::GUIAction;
using gamelib::GUIActionPtr;
using gamelib::GUIEngine;
using gamelib::GUIRect;
using gamelib::GUIWidget;
using gamelib::GUIWidgetPtr;
using gamelib::InputState;
using gamelib::ScreenCanvas;
using zan::microedition::lcdui::DImage;
using zan::microedition::lcdui::DImagePtr;

void GUITest::SetUp() {
  // The engine is a single shared instance, so whatever an earlier test left in it is dropped
  // before the new screen is installed.
  GUIEngine::shutdown();
  screen_ = DImage::createImage(kScreenWidth, kScreenHeight);
  graphics_ = screen_->getGraphics();
  ScreenCanvas::screenWidth = kScreenWidth;
  ScreenCanvas::screenHeight = kScreenHeight;
  ScreenCanvas::screenGraphics = graphics_;
  InputState::clearFlags();
  InputState::pointerX = InputState::pointerY = 0;
  InputState::previousPointerX = InputState::previousPointerY = 0;
  trace().clear();
}

void GUITest::TearDown() {
  GUIEngine::shutdown();
  ScreenCanvas::screenGraphics = nullptr;
  InputState::clearFlags();
  trace().clear();
}

uint16_t GUITest::pixel(int32_t x, int32_t y) const {
  return screen_->keyedSurface()->surface->At(x, y);
}

int32_t GUITest::countPixels(uint16_t colour, int32_t x, int32_t y, int32_t width,
                             int32_t height) const {
  int32_t count = 0;
  // The rectangle is cut to the screen before pixels are read, so it may reach over the edges: x =
  // -5 with width 10 counts columns 0 to 4.
  for (int32_t j = std::max(y, 0); j < std::min(y + height, kScreenHeight); ++j) {
    for (int32_t i = std::max(x, 0); i < std::min(x + width, kScreenWidth); ++i) {
      if (pixel(i, j) == colour) ++count;
    }
  }
  return count;
}

int32_t GUITest::countPixels(uint16_t colour) const {
  return countPixels(colour, 0, 0, kScreenWidth, kScreenHeight);
}

GUIRect GUITest::boxOf(uint16_t colour) const {
  // The bounds start inside out, so the first match sets all four. A `right` still at -1 means
  // that no pixel matched.
  int32_t left = kScreenWidth, top = kScreenHeight, right = -1, bottom = -1;
  for (int32_t y = 0; y < kScreenHeight; ++y) {
    for (int32_t x = 0; x < kScreenWidth; ++x) {
      if (pixel(x, y) != colour) continue;
      left = std::min(left, x);
      top = std::min(top, y);
      right = std::max(right, x);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

void GUITest::clearScreen() {
  // A clip left by earlier painting would confine the fill to a part of the screen.
  graphics_->setClip(0, 0, kScreenWidth, kScreenHeight);
  graphics_->setColor(0xFFFFFF);
  graphics_->fillRect(0, 0, kScreenWidth - 1, kScreenHeight - 1);
}

GUIWidgetPtr GUITest::boxWidget(int32_t id, GUIRect bounds, int32_t colour) {
  GUIWidgetPtr widget = new GUIWidget(id);
  widget->setBounds(bounds.x, bounds.y, bounds.width, bounds.height);
  // The client rectangle starts at 0, 0 because it is relative to the widget, while the bounds
  // hold the position.
  widget->setClientRect(0, 0, bounds.width, bounds.height, false);
  widget->addColorBox(gamelib::SkinPart::kBackground, colour, -1, 0, 0);
  widget->selectAnimations(false);
  return widget;
}

void GUITest::pressAt(int32_t x, int32_t y) {
  InputState::pointerPressed = 1;
  InputState::pointerDragged = 0;
  // The previous position is set to the same point, so a press carries no movement from wherever
  // the pointer was before.
  InputState::pointerX = InputState::previousPointerX = x;
  InputState::pointerY = InputState::previousPointerY = y;
}

void GUITest::dragTo(int32_t x, int32_t y) {
  // The old position must be saved before it is overwritten: after pressAt(10, 10), dragTo(15, 10)
  // leaves a movement of 5. The pressed flag is not set here, so a drag needs a pressAt first.
  InputState::previousPointerX = InputState::pointerX;
  InputState::previousPointerY = InputState::pointerY;
  InputState::pointerX = x;
  InputState::pointerY = y;
  InputState::pointerDragged = 1;
}

void GUITest::release() {
  // The position is kept, so the stylus is lifted where it last was.
  InputState::pointerPressed = 0;
  InputState::pointerDragged = 0;
}

void GUITest::step() {
  GUIEngine& engine = *GUIEngine::getInstance();
  // Input comes first because it may queue actions for the loop below. The loop polls until the
  // queue is empty, so an action queued while another is performed still runs in this step. The
  // pressed flag lasts until release(), the drag flag for one step only.
  engine.processInput();
  // The input state's drag flag is the canvas's to clear between frames.
  InputState::pointerDragged = 0;
  while (GUIActionPtr action = engine.pollAction()) engine.performAction(action);
}

void ManualClockGUITest::SetUp() {
  GUITest::SetUp();
  wince::useManualClock(kClockStart);
}

void ManualClockGUITest::TearDown() {
  // The clock is shared by the whole process, so a later test would otherwise run on a time that
  // stands still.
  wince::useRealClock();
  GUITest::TearDown();
}

std::vector<std::string>& trace() {
  // Built on first use and returned by reference, so the callback, the tests and the fixture work
  // on the same lines.
  static std::vector<std::string> lines;
  return lines;
}

void recordAction(GUIActionPtr action) {
  GUIWidgetPtr target = action->getTarget();
  // A widget with id 7 firing code 3 with the payload 1, 2 gives "7:3/1,2". An action without a
  // target is written with id 0.
  std::string line = std::to_string(target ? target->getId() : 0) + ":" +
                     std::to_string(action->getFiredEventCode());
  int32_t value = 0;
  for (int32_t i = 0; action->readPayloadInt(i, value); ++i) {
    line += (i == 0 ? "/" : ",") + std::to_string(value);
  }
  trace().push_back(line);
}

void recordEvents(const GUIWidgetPtr& widget, const std::vector<int32_t>& codes) {
  for (int32_t code : codes) widget->chainAction(code, 0, 0, nullptr, recordAction);
}

gamelib::ImageManagerPtr makeImageSet(int32_t atlasWidth, int32_t atlasHeight,
                                      const std::vector<GUIRect>& frameRects,
                                      const std::vector<AnimationSpec>& animations) {
  gamelib_test::RecordBytes bytes;
  // The fields must follow the order in which loadDescription reads them: the frame table, then
  // for each animation its frames, a tag flag and, if set, the tags.
  bytes.i16(static_cast<int32_t>(frameRects.size()));
  for (const GUIRect& r : frameRects) bytes.rect(r.x, r.y, r.width, r.height);
  bytes.i16(static_cast<int32_t>(animations.size()));
  for (const AnimationSpec& animation : animations) {
    bytes.i16(static_cast<int32_t>(animation.frames.size()));
    bool anyTags = false;
    for (const FrameSpec& frame : animation.frames) {
      // Only the low 8 bits of the count are written, so a frame may have at most 255 pieces.
      bytes.u8(static_cast<int32_t>(frame.pieces.size()));
      for (const Piece& p : frame.pieces) bytes.piece(p.x, p.y, p.image, 0);
      anyTags = anyTags || !frame.tags.empty();
    }
    // Tags are stored for a whole animation or not at all. If only the second of two frames has a
    // tag, the flag is 1, the first frame writes a count of 0 and the second a count of 1 with its
    // tag.
    bytes.u8(anyTags ? 1 : 0);
    if (!anyTags) continue;
    for (const FrameSpec& frame : animation.frames) {
      bytes.u8(static_cast<int32_t>(frame.tags.size()));
      for (const Tag& t : frame.tags) bytes.tag(t.id, t.x, t.y, t.width, t.height);
    }
  }
  gamelib::ImageManagerPtr set = new gamelib::ImageManager();
  set->setAtlas(DImage::createImage(atlasWidth, atlasHeight));
  set->loadDescription(bytes.stream());
  return set;
}

DImagePtr solidImage(int32_t width, int32_t height, int32_t colour) {
  DImagePtr image = DImage::createImage(width, height);
  zan::microedition::lcdui::DGraphicsPtr g = image->getGraphics();
  g->setColor(colour);
  g->fillRect(0, 0, width - 1, height - 1);
  return image;
}

}  // namespace gui_test
