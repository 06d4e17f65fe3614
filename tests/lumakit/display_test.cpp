// The display and the game canvas on a headless display device: registration with the
// application, the current displayable and its notifications, and presenting frames.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "lumakit/support/FrameworkTestSupport.h"
#include "lumakit/support/ImageFixtures.h"
#include "win/lang/DExceptionBase.h"
#include "win/microedition/lcdui/DDisplay.h"
#include "win/microedition/lcdui/DGraphics.h"
#include "win/microedition/lcdui/game/DGameCanvas.h"
#include "win/microedition/midlet/DMIDlet.h"

using namespace zan::lang;
using namespace zan::microedition::lcdui;
using zan::microedition::lcdui::game::DGameCanvas;
using zan::microedition::midlet::DMIDlet;
using zan::microedition::midlet::DMIDletPtr;

namespace {

// Width and height differ so that a mix-up of the two would fail the size checks.
constexpr int32_t kWidth = 24;
constexpr int32_t kHeight = 32;

using test_support::codeOf;

using test_support::IdleApp;

// Records its notifications in order: 's' for shown, 'h' for hidden.
class TestCanvas : public DGameCanvas {
 public:
  // Appending to one string keeps the order of the calls as well as their number.
  void showNotify() override { events += 's'; }
  void hideNotify() override { events += 'h'; }
  std::string events;
};
using TestCanvasPtr = DCountedPtr<TestCanvas>;

class DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override { application = new IdleApp; }
  void TearDown() override {
    // The application holds its own reference to the display, so it has to let go of it here. That
    // resets DDisplay::instance to null, which the next test relies on. The null check covers the
    // test that has already dropped the application itself.
    if (application) application->setDisplay(nullptr);
    application = nullptr;
    DMIDlet::current = nullptr;
  }

  DDisplayPtr makeDisplay() { return new DDisplay(&device); }
  displaykit::Surface& backBuffer() { return *device.GetDisplay()->GetBackBuffer(); }

  // The device is a fixture member so that it outlives TearDown, where the display made on it is
  // given up.
  displaykit::DisplayDevice device{nullptr, displaykit::DisplayParameters{kWidth, kHeight, 0, 1}};
  DMIDletPtr application;
};

TEST_F(DisplayTest, RegistersWithTheApplicationAndTakesTheBackBuffersSize) {
  // A plain pointer holds no reference. Once the inner scope has released the handle, a display
  // that still exists must be held by the application.
  DDisplay* raw = nullptr;
  {
    DDisplayPtr display = makeDisplay();
    raw = display.rawGet();
    EXPECT_EQ(DDisplay::instance, raw);
    EXPECT_EQ(DDisplay::getDisplay(application).rawGet(), raw);
    EXPECT_EQ(display->getWidth(), kWidth);
    EXPECT_EQ(display->getHeight(), kHeight);
    EXPECT_FALSE(display->getCurrent());
    EXPECT_EQ(device.GetContext()->target, nullptr) << "the back buffer reference is dropped";
  }
  EXPECT_EQ(DDisplay::instance, raw) << "the application keeps it";
  application->setDisplay(nullptr);
  EXPECT_EQ(DDisplay::instance, nullptr);
}

TEST_F(DisplayTest, RefusesToBeMadeWithoutApplicationOrBackBuffer) {
  EXPECT_EQ(codeOf([] { DDisplay::getDisplay(nullptr); }), kNullPointerException);
  // A 0 x 0 device and a null device both end in the illegal-state exception. Neither failed
  // attempt may leave a half-made display registered, so the static instance and the application's
  // display are checked afterwards.
  displaykit::DisplayDevice refused(nullptr, displaykit::DisplayParameters{0, 0, 0, 1});
  EXPECT_EQ(codeOf([&] { DDisplayPtr d = new DDisplay(&refused); }), kIllegalStateException);
  EXPECT_EQ(codeOf([&] { DDisplayPtr d = new DDisplay(nullptr); }), kIllegalStateException);
  EXPECT_EQ(DDisplay::instance, nullptr);
  EXPECT_FALSE(application->getDisplayOf());

  // Both the test's handle and the static pointer are cleared, so the constructor finds no
  // application. The device is valid here, which makes the missing application the cause of the
  // null-pointer exception.
  application = nullptr;
  DMIDlet::current = nullptr;
  EXPECT_EQ(codeOf([&] { DDisplayPtr d = makeDisplay(); }), kNullPointerException);
  EXPECT_EQ(DDisplay::instance, nullptr);
}

TEST_F(DisplayTest, TheCanvasTakesTheDisplaysSizeAndAnOpaqueOffscreenSurface) {
  DDisplayPtr display = makeDisplay();
  TestCanvasPtr canvas = new TestCanvas;
  EXPECT_EQ(canvas->getWidth(), kWidth);
  EXPECT_EQ(canvas->getHeight(), kHeight);
  ASSERT_NE(canvas->getOffscreen(), nullptr);
  EXPECT_EQ(canvas->getOffscreen()->colourKey, displaykit::kNoColourKey);
  EXPECT_EQ(canvas->getOffscreen()->surface->width, kWidth);
  DGraphicsPtr graphics = canvas->getGraphics();
  // The first graphics object is still held at this point, so the second cannot be given the same
  // address by chance.
  EXPECT_NE(graphics.rawGet(), canvas->getGraphics().rawGet()) << "a new object every call";
  EXPECT_EQ(graphics->getClipWidth(), kWidth);
}

TEST_F(DisplayTest, SetCurrentHidesTheOldAndShowsTheNew) {
  DDisplayPtr display = makeDisplay();
  TestCanvasPtr first = new TestCanvas;
  TestCanvasPtr second = new TestCanvas;
  display->setCurrent(first);
  EXPECT_TRUE(first->isShown());
  EXPECT_EQ(display->getCurrent().rawGet(), first.rawGet());
  // The log grows from "s" to "shs": setting the same canvas again adds 'h' and then 's'.
  // Replacing it by the second canvas adds the last 'h', which gives "shsh".
  display->setCurrent(first);
  EXPECT_EQ(first->events, "shs") << "the same displayable again is hidden and shown again";
  display->setCurrent(second);
  EXPECT_FALSE(first->isShown());
  EXPECT_TRUE(second->isShown());
  EXPECT_EQ(first->events, "shsh");
  // Null is a valid argument: it hides the current canvas and leaves the display with none.
  display->setCurrent(nullptr);
  EXPECT_FALSE(second->isShown());
  EXPECT_EQ(second->events, "sh");
  EXPECT_FALSE(display->getCurrent());
}

TEST_F(DisplayTest, FlushGraphicsPresentsOnlyTheShownCanvas) {
  DDisplayPtr display = makeDisplay();
  TestCanvasPtr shown = new TestCanvas;
  TestCanvasPtr hidden = new TestCanvas;
  display->setCurrent(shown);

  // The hidden canvas is painted green on its own offscreen surface, so a flush that wrongly
  // presented it would turn the zeroed back buffer green.
  DGraphicsPtr hiddenGraphics = hidden->getGraphics();
  hiddenGraphics->setColor(0x00FF00);
  hiddenGraphics->fillRect(0, 0, kWidth, kHeight);
  hidden->flushGraphics();
  EXPECT_EQ(lumakit_test::pixelsOf(backBuffer()), std::vector<uint16_t>(kWidth * kHeight, 0))
      << "a canvas that is not current presents nothing";

  DGraphicsPtr graphics = shown->getGraphics();
  graphics->setColor(0xFF00FF);
  // A fill covers one column and one row more than its arguments say, so 0 x 0 paints the single
  // pixel (0, 0), here in the key colour.
  graphics->fillRect(0, 0, 0, 0);
  graphics->setColor(0xFFFFFF);
  // Starting at x = 1 leaves column 0 alone. It keeps the key pixel in row 0 and stays 0 in the
  // rows below, as the expected picture spells out.
  graphics->fillRect(1, 0, kWidth, kHeight);
  shown->flushGraphics();
  std::vector<uint16_t> expected(kWidth * kHeight, 0xFFFF);
  for (int32_t y = 1; y < kHeight; ++y) expected[y * kWidth] = 0;
  expected[0] = displaykit::kColourKey;
  EXPECT_EQ(lumakit_test::pixelsOf(backBuffer()), expected) << "every pixel, the key included";
  EXPECT_EQ(device.GetContext()->target, nullptr);

  display->setCurrent(nullptr);
  // The colour is still white, so this fill changes column 0 of the offscreen surface. If
  // present() copied it, the back buffer would no longer match the last frame.
  graphics->fillRect(0, 0, kWidth, kHeight);
  DDisplay::present();
  EXPECT_EQ(lumakit_test::pixelsOf(backBuffer()), expected) << "no current displayable";
}

TEST_F(DisplayTest, PresentWithoutADisplayDoesNothing) {
  // This holds because the teardown of each earlier test releases its display.
  EXPECT_EQ(DDisplay::instance, nullptr);
  DDisplay::present();
}

}  // namespace
