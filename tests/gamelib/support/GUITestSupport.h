// Shared pieces of the GUI tests: a fixture with a small screen surface and a clean engine and
// input (and one on a manual clock), a recorder of performed actions and events, image sets
// built from hand-made descriptions, and pixel helpers.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "GUIAction.h"
#include "GUIEngine.h"
#include "GUIWidget.h"
#include "ImageManager.h"
#include "win/microedition/lcdui/DGraphics.h"
#include "win/microedition/lcdui/DImage.h"

namespace gui_test {

// RGB565 forms of the colours the tests paint with.
constexpr int32_t kRed = 0xFF0000;
constexpr int32_t kGreen = 0x00FF00;
constexpr int32_t kBlue = 0x0000FF;
constexpr int32_t kBlack = 0x000000;
constexpr uint16_t kRed565 = 0xF800;
constexpr uint16_t kGreen565 = 0x07E0;
constexpr uint16_t kBlue565 = 0x001F;
constexpr uint16_t kWhite565 = 0xFFFF;
constexpr uint16_t kBlack565 = 0x0000;

// A screen of the given size painted into an image, with the input state and the engine reset
// before and the engine shut down after each test (which also breaks every widget cycle).
class GUITest : public ::testing::Test {
 public:
  static constexpr int32_t kScreenWidth = 120;
  static constexpr int32_t kScreenHeight = 160;

  void SetUp() override;
  void TearDown() override;

  uint16_t pixel(int32_t x, int32_t y) const;
  // Pixels of the colour inside the rectangle.
  int32_t countPixels(uint16_t colour, int32_t x, int32_t y, int32_t width, int32_t height) const;
  int32_t countPixels(uint16_t colour) const;
  // The bounding box of every pixel of the colour, or (0, 0, 0, 0) when there is none.
  gamelib::GUIRect boxOf(uint16_t colour) const;
  void clearScreen();

  // A widget with bounds and a solid background (skin part 9) in the colour.
  static gamelib::GUIWidgetPtr boxWidget(int32_t id, gamelib::GUIRect bounds, int32_t colour);

  // Sets the pointer as the input state holds it while the stylus is down at (x, y).
  static void pressAt(int32_t x, int32_t y);
  static void dragTo(int32_t x, int32_t y);
  static void release();
  // One GUI frame step: the input pass, then the queue drained through performAction.
  static void step();

  zan::microedition::lcdui::DImagePtr screen_;
  zan::microedition::lcdui::DGraphicsPtr graphics_;
};

// A GUITest on a manual clock that starts at kClockStart, for tests of timed behaviour.
class ManualClockGUITest : public GUITest {
 public:
  static constexpr int64_t kClockStart = 10000;

  void SetUp() override;
  void TearDown() override;
};

// What the recording callback saw: one line per performed action, "id:code" of the widget that
// fired it and the fired code, with the payload's values after a "/".
std::vector<std::string>& trace();
void recordAction(gamelib::GUIActionPtr action);
// Makes every event of the list fire a recording action on the widget (type 0).
void recordEvents(const gamelib::GUIWidgetPtr& widget, const std::vector<int32_t>& codes);

// An image set over a white atlas: frames are rectangles of the atlas; each animation is a list
// of frames, each frame one piece (frame-table index at an offset), optionally with tags.
struct Tag {
  int32_t id, x, y, width, height;
};
struct Piece {
  int32_t x, y, image;
};
struct FrameSpec {
  std::vector<Piece> pieces;
  std::vector<Tag> tags;
};
struct AnimationSpec {
  std::vector<FrameSpec> frames;
};
gamelib::ImageManagerPtr makeImageSet(int32_t atlasWidth, int32_t atlasHeight,
                                      const std::vector<gamelib::GUIRect>& frameRects,
                                      const std::vector<AnimationSpec>& animations);
// An image whose every pixel is the colour.
zan::microedition::lcdui::DImagePtr solidImage(int32_t width, int32_t height, int32_t colour);

}  // namespace gui_test
