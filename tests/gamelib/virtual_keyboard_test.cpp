/*
 * Drives VirtualKeyboard as its owner would: set the shared input, call update, then read the
 * text, the cursor and the finished flag. The fixture replaces the library's font calls with
 * fixed-width ones that record texts, supplies blank frame images and stops the clock, so that
 * positions and delays are exact numbers. init centres the panel, but the key grid is laid out by
 * the first paint, so most tests paint before they send input. Fonts, input, image factory, screen
 * size and clock are global and are put back after each test.
 */
#include "VirtualKeyboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CustomControlsLibrary.h"
#include "GameLib.h"
#include "ResourceLookup.h"
#include "ScreenCanvas.h"
#include "gamelib/support/StandInFont.h"
#include "lumakit/support/ArchiveFixture.h"
#include "lumakit/support/FrameworkTestSupport.h"
#include "win/microedition/lcdui/DImage.h"
#include "wince/WinCE.h"

using namespace archive_test;
using namespace stand_in_font;
using namespace gamelib;
using namespace zan::lang;
using zan::microedition::lcdui::DGraphicsPtr;
using zan::microedition::lcdui::DImage;
using zan::microedition::lcdui::DImagePtr;

namespace {

using Library = CustomControlsLibrary;

using test_support::narrow;

void noCurrent(int32_t) {}
// Records the text without drawing it. The painted image therefore shows no glyphs, which lets the
// underscore test look for a single pixel that is not white.
void recordDrawing(int32_t index, DGraphicsPtr, DStringPtr text, int32_t x, int32_t y,
                   int32_t anchor) {
  EXPECT_EQ(index, VirtualKeyboard::kFont);
  EXPECT_EQ(anchor, 0);
  drawn.push_back({narrow(text), x, y, anchor});
}

// Frame images: 200 pixels wide, 20, 120 and 10 high.
constexpr int32_t kTopHeight = 20;
constexpr int32_t kMiddleHeight = 120;
constexpr int32_t kBottomHeight = 10;
// The image depends on the path alone, which is why one letter is enough as the content of each
// archive entry. The three heights add up to a panel of 150.
DObjectPtr frameImage(DStringPtr path, int32_t) {
  const std::string name = narrow(path);
  const int32_t height = name == "img/input_top.png"    ? kTopHeight
                         : name == "img/input_midd.png" ? kMiddleHeight
                                                        : kBottomHeight;
  return DObjectPtr(DImage::createImage(200, height).rawGet());
}

constexpr int64_t kStart = 10000;
// Five rows of six keys: 28 that type a character, then "OK" and "<-".
constexpr int32_t kKeyCount = 30;
constexpr int32_t kAccept = 28;
constexpr int32_t kDelete = 29;

class VirtualKeyboardTest : public ArchiveFixture {
 protected:
  void SetUp() override {
    ArchiveFixture::SetUp();
    savedFonts_ = Library::fonts;
    // The clock and the screen size must be set before init, which stamps the tap time and centres
    // the panel. The archive must be open by then too, because init raises an exception when a
    // frame image is missing.
    wince::useManualClock(kStart);
    useScreen(240, 320);
    Library::fonts = {&noCurrent, &fixedHeight, &fixedWidth, &recordDrawing};
    Library::resetInput();
    savedFactory_ = ResourceLookup::imageFactory;
    ResourceLookup::imageFactory = frameImage;
    drawn.clear();
    openArchive(
        {{"img/input_top.png", "t"}, {"img/input_midd.png", "m"}, {"img/input_bot.png", "b"}});
    keyboard = new VirtualKeyboard();
    keyboard->init();
  }
  void TearDown() override {
    // The keyboard is released while the factory, fonts and input it was made with are still in
    // place.
    keyboard = nullptr;
    ResourceLookup::imageFactory = savedFactory_;
    Library::fonts = savedFonts_;
    useScreen(0, 0);
    Library::resetInput();
    wince::useRealClock();
    ArchiveFixture::TearDown();
  }

  DImagePtr paint() {
    DImagePtr image = DImage::createImage(240, 320);
    // Cleared first, so that the list holds the texts of one frame only.
    drawn.clear();
    keyboard->paint(image->getGraphics(), nullptr);
    return image;
  }

  void key(int32_t code) {
    Library::Input in = Library::input();
    in.anyKey = 1;
    in.lastKeyCode = code;
    keyboard->update();
  }
  // The flag has to be set before key(), which runs the update at once.
  void left() { (Library::input().left = 1, key(52)); }
  void right() { (Library::input().right = 1, key(54)); }
  void up() { (Library::input().up = 1, key(50)); }
  void down() { (Library::input().down = 1, key(56)); }
  void fire() { (Library::input().fire = 1, key(53)); }
  void softKey1() { (Library::input().softKey1 = 1, key(10000)); }
  void softKey2() { (Library::input().softKey2 = 1, key(10001)); }
  // Each letter gets its own update, because the input holds a single key code at a time.
  void type(const std::string& letters) {
    for (char c : letters) key(c);
  }
  void tap(int32_t x, int32_t y) {
    Library::Input in = Library::input();
    in.pointerPressed = 1;
    in.pointerX = x;
    in.pointerY = y;
    keyboard->update();
  }
  // Aims at the middle of a key of the default size, 21 by 19. Key 8 is in row 1, column 2, so
  // with the grid at (57, 105) the tap lands on (109, 133).
  void tapKey(int32_t index) {
    tap(keyboard->getGridLeft() + (index % 6) * 21 + 10,
        keyboard->getGridTop() + (index / 6) * 19 + 9);
  }
  std::string text() const { return narrow(keyboard->getText()); }

  VirtualKeyboardPtr keyboard;
  Library::Fonts savedFonts_{};
  ResourceLookup::ImageFactory savedFactory_ = nullptr;
};

TEST_F(VirtualKeyboardTest, InitCentresThePanelAndTheFirstPaintLaysTheGridOut) {
  EXPECT_EQ(text(), "");
  EXPECT_EQ(keyboard->getPanelHeight(), kTopHeight + kMiddleHeight + kBottomHeight);
  EXPECT_EQ(keyboard->getPanelTop(), (320 - 150) >> 1);
  EXPECT_EQ(keyboard->getGridLeft(), (240 - 6 * 21) >> 1);
  EXPECT_EQ(keyboard->getTextLeft(), keyboard->getGridLeft() + 5);
  // No rows exist until a paint has laid the grid out.
  EXPECT_EQ(keyboard->getRows(), 0);
  paint();
  EXPECT_EQ(keyboard->getGridTop(), 85 + kTopHeight);
  EXPECT_EQ(keyboard->getTextTop(), 85 + kTopHeight + kMiddleHeight - kFontHeight - 3);
  EXPECT_EQ(keyboard->getRows(), 5);
  EXPECT_EQ(keyboard->getKeysInLastRow(), 6);
  // The keys, the cursor's key again, then the text.
  ASSERT_EQ(drawn.size(), 32u);
  EXPECT_EQ(drawn[0].text, "A");
  // "A" is 6 wide in a key of 21, so it starts (21 - 6) / 2 = 7 into the key plus a fixed 2, at x
  // = 66. "OK" is 12 wide and starts 4 + 2 into its own key.
  EXPECT_EQ(drawn[0].x, 57 + (21 - 6) / 2 + 2);
  EXPECT_EQ(drawn[0].y, 105 + (19 - 10) / 2 + 4);
  EXPECT_EQ(drawn[28].text, "OK");
  EXPECT_EQ(drawn[28].x, 57 + 4 * 21 + (21 - 12) / 2 + 2);
  EXPECT_EQ(drawn[28].y, 105 + 4 * 19 + (19 - 10) / 2 + 4);
  EXPECT_EQ(drawn[29].text, "<-");
  EXPECT_EQ(drawn[30].text, "A");
  EXPECT_EQ(drawn[31].y, keyboard->getTextTop() - 4);
}

TEST_F(VirtualKeyboardTest, AMissingFrameImageRaisesNullPointer) {
  // The archive opened by SetUp holds all three frame images, so it is replaced by one without the
  // middle part.
  zan::io::D7zipInputStream::closeArchive();
  openArchive({{"img/input_top.png", "t"}, {"img/input_bot.png", "b"}});
  VirtualKeyboardPtr other = new VirtualKeyboard();
  EXPECT_EQ(codeOf([&] { other->init(); }), kNullPointerException);
}

TEST_F(VirtualKeyboardTest, KeysAndTapsBeforeTheFirstPaintDoNothing) {
  type("AB");
  right();
  fire();
  tapKey(3);
  EXPECT_EQ(text(), "");
  EXPECT_EQ(keyboard->getCursorColumn(), 0);
  // The input is used up even though there is no grid to act on. It is not saved for later either:
  // after the paint, only the "C" appears.
  EXPECT_EQ(Library::input().anyKey, 0);
  EXPECT_EQ(Library::input().fire, 0);
  EXPECT_EQ(Library::input().pointerPressed, 0);
  paint();
  key('C');
  EXPECT_EQ(text(), "C");
}

TEST_F(VirtualKeyboardTest, TypingLettersBlankAndMinusUpToNine) {
  paint();
  type("SUNNY");
  key(VK_SPACE);
  key(VK_OEM_MINUS);
  key(VK_SUBTRACT);
  key('Z');
  // Nine characters, counting the blank and the two minus signs, one from each minus key. The "Q"
  // that follows is dropped because the text is full, yet its key press is still used up.
  EXPECT_EQ(text(), "SUNNY --Z");
  key('Q');
  EXPECT_EQ(text(), "SUNNY --Z");
  EXPECT_EQ(Library::input().anyKey, 0);
}

TEST_F(VirtualKeyboardTest, CodesOutsideTheLettersTypeNothing) {
  paint();
  // Numpad digits and operators, F-keys, Insert (the code of "-"), lower-case letter codes,
  // Delete, and the tap code 0.
  std::vector<int32_t> codes = {static_cast<int32_t>(VK_INSERT),
                                static_cast<int32_t>(VK_DELETE),
                                0,
                                64,
                                91,
                                106,
                                107,
                                110,
                                111,
                                122,
                                123};
  const int32_t numpad0 = static_cast<int32_t>(VK_NUMPAD0);
  const int32_t f1 = static_cast<int32_t>(VK_F1);
  // The digits cover 96 to 105 and the F-keys 112 to 123, which overlaps the lower-case letters at
  // 97 to 122. Taking a key code for its character would type letters here. 109 is left out of the
  // list because VK_SUBTRACT types a minus.
  for (int32_t code = numpad0; code <= numpad0 + 9; ++code) codes.push_back(code);
  for (int32_t code = f1; code < f1 + 12; ++code) codes.push_back(code);
  for (int32_t code : codes) {
    key(code);
    EXPECT_EQ(text(), "") << code;
  }
  EXPECT_FALSE(keyboard->isFinished());
}

TEST_F(VirtualKeyboardTest, DeletingAndAccepting) {
  paint();
  softKey2();
  key(VirtualKeyboard::kBackspaceCode);
  // Deleting from an empty text, by soft key or by backspace, leaves it empty.
  EXPECT_EQ(text(), "");
  softKey1();
  key(VirtualKeyboard::kEnterCode);
  // An empty text cannot be accepted.
  EXPECT_FALSE(keyboard->isFinished());
  type("ABC");
  softKey2();
  EXPECT_EQ(text(), "AB");
  key(VirtualKeyboard::kBackspaceCode);
  EXPECT_EQ(text(), "A");
  // 0 stands for the first soft key in this loop, not for a key code. The flag is cleared in each
  // round so that every way of accepting has to set it again.
  for (int32_t accept : {0, VirtualKeyboard::kEnterCode, VirtualKeyboard::kLineFeedCode}) {
    keyboard->clearFinished();
    accept == 0 ? softKey1() : key(accept);
    EXPECT_TRUE(keyboard->isFinished()) << accept;
  }
  EXPECT_EQ(text(), "A");
}

TEST_F(VirtualKeyboardTest, CursorWrapsAroundRowsAndTheLastRow) {
  paint();
  left();  // first key of row 0 -> its last key
  EXPECT_EQ(keyboard->getSelectedKey(), 5);
  up();  // row 0, column 5 -> the last row's last key
  EXPECT_EQ(keyboard->getSelectedKey(), kDelete);
  right();  // after "<-" comes "Y"
  EXPECT_EQ(keyboard->getSelectedKey(), 24);
  down();  // from the last row back to row 0
  EXPECT_EQ(keyboard->getSelectedKey(), 0);
  // Four steps down from row 0 reach the last row in column 0, key 24.
  for (int i = 0; i < 4; ++i) down();
  EXPECT_EQ(keyboard->getCursorRow(), 4);
  left();
  EXPECT_EQ(keyboard->getSelectedKey(), kDelete);
  // The first step wraps from 29 to 24, the second goes on to 25; the cursor stays within the last
  // row.
  right();
  right();
  EXPECT_EQ(keyboard->getSelectedKey(), 25);
}

TEST_F(VirtualKeyboardTest, FireActsOnTheSelectedKey) {
  paint();
  right();
  fire();
  // Firing leaves the cursor on its key, so a second press types "B" again.
  fire();
  EXPECT_EQ(text(), "BB");
  // Column 1 is kept on the way down: from key 1 to 25, then three to the right to 28.
  for (int i = 0; i < 4; ++i) down();
  for (int i = 0; i < 3; ++i) right();  // from "Z" to "OK"
  ASSERT_EQ(keyboard->getSelectedKey(), kAccept);
  right();
  fire();  // "<-"
  EXPECT_EQ(text(), "B");
  left();
  fire();
  EXPECT_TRUE(keyboard->isFinished());
}

TEST_F(VirtualKeyboardTest, TapsOnEveryKey) {
  paint();
  const std::u16string alphabet = VirtualKeyboard::kAlphabet;
  std::string expected;
  for (int32_t index = 0; index < kKeyCount; ++index) {
    // One millisecond more than the 200 in which a further tap is ignored.
    wince::advanceManualClock(201);
    keyboard->clearFinished();
    tapKey(index);
    EXPECT_EQ(keyboard->getSelectedKey(), index);
    if (index < kAccept) {
      // Keys 0 to 8 fill the text with "ABCDEFGHI" and the following letter keys add nothing. "OK"
      // leaves the text alone, and "<-" then takes off the "I".
      if (expected.size() < 9) expected.push_back(static_cast<char>(alphabet[index]));
    } else if (index == kAccept) {
      EXPECT_TRUE(keyboard->isFinished());  // finished in the same frame as the tap
    } else {
      expected.pop_back();
    }
    EXPECT_EQ(text(), expected) << index;
  }
  EXPECT_EQ(Library::input().fire, 0);
  EXPECT_EQ(Library::input().pointerPressed, 0);
}

TEST_F(VirtualKeyboardTest, TapsCountOnlyInsideTheGrid) {
  paint();
  const int32_t left = keyboard->getGridLeft(), top = keyboard->getGridTop();
  struct Case {
    int32_t x;
    int32_t y;
    int32_t selected;  // -1: ignored
  };
  // The grid covers 126 by 95 pixels; its left and top edges belong to it, its right and bottom
  // edges do not. At x = left + 125 the column is 125 / 21 = 5, and at y = top + 94 the row is 94
  // / 19 = 4, which gives key 24.
  for (const Case& c : {Case{left, top, 0}, Case{left + 126 - 1, top, 5}, Case{left + 126, top, -1},
                        Case{left - 1, top, -1}, Case{left, top + 95 - 1, 24},
                        Case{left, top + 95, -1}, Case{left, top - 1, -1}}) {
    wince::advanceManualClock(201);
    // The text starts empty in each round, and the three keys hit here all type a character, so an
    // empty text afterwards means the tap was ignored.
    keyboard->setText(new DString());
    tap(c.x, c.y);
    EXPECT_EQ(text().empty(), c.selected < 0) << c.x << "," << c.y;
    if (c.selected >= 0) {
      EXPECT_EQ(keyboard->getSelectedKey(), c.selected);
    }
  }
}

TEST_F(VirtualKeyboardTest, TheSecondTapWithin200MillisecondsIsIgnored) {
  paint();
  wince::advanceManualClock(201);  // init stamped the tap time
  tapKey(0);
  wince::advanceManualClock(200);
  tapKey(1);
  EXPECT_EQ(text(), "A");
  // 201 ms after the first tap, but only 1 ms after the ignored one. It counts, so an ignored tap
  // does not restart the wait.
  wince::advanceManualClock(1);
  tapKey(1);
  EXPECT_EQ(text(), "AB");
  // A clock behind the last tap counts as elapsed.
  wince::useManualClock(kStart - 1000);
  // The last accepted tap was at 10402 and the clock now reads 9000. A plain comparison with 200
  // would see -1402 and ignore taps until the clock had caught up.
  tapKey(2);
  EXPECT_EQ(text(), "ABC");
}

TEST_F(VirtualKeyboardTest, TheUnderscoreBlinksRightAfterTheText) {
  paint();
  type("AB");
  const int32_t y = keyboard->getTextTop() + kFontHeight - 4;
  // Two glyphs of 6 after the text's left edge at 62, plus 1, put the start of the underscore at x
  // = 75.
  const int32_t x = keyboard->getTextLeft() + 2 * kGlyphWidth + 1;
  DintArrayPtr pixel = new DintArray(1);
  auto underscoreAt = [&](const DImagePtr& image, int32_t px) {
    image->getRGB(pixel, 0, 1, px, y, 1, 1);
    // 0xF8FCF8 is white after its round trip through RGB565.
    return (pixel->elementAt(0) & 0xFFFFFF) != 0xF8FCF8;
  };
  EXPECT_FALSE(underscoreAt(paint(), x));
  wince::advanceManualClock(501);
  DImagePtr shown = paint();
  EXPECT_TRUE(keyboard->isUnderscoreShown());
  EXPECT_TRUE(underscoreAt(shown, x));
  // The underscore is one glyph wide, from x = 75 to 80, and the pixel before it stays white.
  EXPECT_TRUE(underscoreAt(shown, x + kGlyphWidth - 1));
  EXPECT_FALSE(underscoreAt(shown, x - 1));
  // The blink flips during a paint, once more than 500 ms have passed since the last flip: exactly
  // 500 leaves it shown, and 1 more hides it.
  wince::advanceManualClock(500);
  EXPECT_TRUE(underscoreAt(paint(), x));
  wince::advanceManualClock(1);
  EXPECT_FALSE(underscoreAt(paint(), x));
}

TEST_F(VirtualKeyboardTest, TheOwnersKeySizeRecentresTheGrid) {
  keyboard->setKeySize(16, 16);
  // The grid's left edge depends on the key width, so it must be worked out again after the size
  // changes: (240 - 96) / 2 = 72 instead of 57.
  keyboard->centreOnScreen();
  EXPECT_EQ(keyboard->getGridLeft(), (240 - 6 * 16) >> 1);
  EXPECT_EQ(keyboard->getTextLeft(), keyboard->getGridLeft() + 5);
  paint();
  wince::advanceManualClock(201);
  // 17 pixels into the grid both ways is row 1, column 1 with keys of 16, so key 6 + 1 = 7, the
  // "H". With the default height of 19 the tap would still fall into row 0.
  tap(keyboard->getGridLeft() + 16 + 1, keyboard->getGridTop() + 16 + 1);
  EXPECT_EQ(keyboard->getSelectedKey(), 7);
  EXPECT_EQ(text(), "H");
}

}  // namespace
