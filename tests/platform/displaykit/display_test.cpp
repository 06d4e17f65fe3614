// The display device headless and in an SDL window (dummy video driver), and the frame dump.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "common/SurfacePixels.h"
#include "common/TempFolder.h"
#include "displaykit/DisplayKit.h"
#include "displaykit/detail/WindowPresenter.h"
#include "platform/displaykit/support/HostWindowTest.h"
#include "platform/displaykit/support/ShownPixels.h"
#include "wince/WinCE.h"
#include "wince/WindowTesting.h"

using namespace displaykit;

namespace {

using test_support::paint;
using test_support::pixelsOf;
using test_support::ShownAt;

// The pitch counts bytes, not pixels: 240 pixels of two bytes make 480. The context has no target
// until SetRenderTarget is called, even though the back buffer already exists.
TEST(DisplayDeviceTest, WithoutAWindowTheBackBufferHasTheAskedSize) {
  DisplayDevice device(nullptr, DisplayParameters{240, 320, 0, 1});
  Display* display = device.GetDisplay();
  ASSERT_NE(display, nullptr);
  EXPECT_NE(display->BeginScene(), 0);
  Surface* backBuffer = display->GetBackBuffer();
  ASSERT_NE(backBuffer, nullptr);
  EXPECT_EQ(backBuffer->width, 240);
  EXPECT_EQ(backBuffer->height, 320);
  EXPECT_EQ(backBuffer->pitch, 480);
  EXPECT_EQ(device.GetParameters().swapMode, 1);
  EXPECT_EQ(device.GetContext()->target, nullptr);
  display->Swap(0);
}

// A refused size shows only as a null display; the constructor itself does not report it. Both
// sides negative is a case of its own because their product is positive (-240 x -320 = 76800), so
// a check of the area alone would accept it. The INT32_MAX pair covers sizes whose product
// overflows 32 bits.
TEST(DisplayDeviceTest, RefusedSizesGiveNoDisplay) {
  const DisplayParameters refused[] = {{0, 320, 0, 1},
                                       {240, 0, 0, 1},
                                       {-240, -320, 0, 1},
                                       {kMaxSurfaceSide + 1, 320, 0, 1},
                                       {INT32_MAX, INT32_MAX, 0, 1}};
  for (const auto& parameters : refused) {
    DisplayDevice device(nullptr, parameters);
    EXPECT_EQ(device.GetDisplay(), nullptr) << parameters.width << "x" << parameters.height;
  }
}

// What the framework does for every frame: target the back buffer, blit the off-screen
// surface whole with key -1, swap, drop the target.
TEST(DisplayDeviceTest, PresentingCopiesEveryPixelOfTheOffscreenSurface) {
  DisplayDevice device(nullptr, DisplayParameters{3, 2, 0, 1});
  Display* display = device.GetDisplay();
  // The surface carries no colour key, so the kColourKey pixel at the start of the frame must be
  // copied like any other. Were the key honoured, that pixel would keep the back buffer's old
  // content.
  auto offscreen = MakeKeyedSurface(Surface::Create(3, 2), kNoColourKey);
  const std::vector<uint16_t> frame = {kColourKey, 0xFFFF, 0x0001, 0x07E0, 0xF800, 0x0000};
  paint(*offscreen->surface, frame);
  ASSERT_NE(display->BeginScene(), 0);
  Surface* backBuffer = display->GetBackBuffer();
  // Drawing goes through the device's context, so the target must be set before the blit; the
  // rectangle spans the whole back buffer and clips nothing.
  device.SetRenderTarget(backBuffer, Rect{0, 0, backBuffer->width, backBuffer->height});
  Blit(device.GetContext(), 0, 0, offscreen.get(), nullptr);
  display->Swap(0);
  device.ReleaseRenderTarget();
  EXPECT_EQ(pixelsOf(*backBuffer), frame);
  // With the target released the fill has nowhere to draw. The back buffer keeping its frame shows
  // that the context no longer points at it.
  FillRect(device.GetContext(), 0, 0, 3, 2, 0x1234);
  EXPECT_EQ(pixelsOf(*backBuffer), frame);
}

// Without a presenter the mapping is the identity, and negative points pass through unclamped.
TEST(DisplayDeviceTest, WithoutAWindowDevicePixelsAreWindowPixels) {
  const Presentation presentation = CurrentPresentation();
  EXPECT_EQ(presentation.scale, 1);
  const DevicePoint point = windowToDevice(17, -3);
  EXPECT_EQ(point.x, 17);
  EXPECT_EQ(point.y, -3);
}

// ---- In a window ----

TEST(WindowPresenterTest, ScaleIsTheLargestWholeFactorThatFitsAndAtLeastOne) {
  // The factor is the smaller of the two whole quotients. For 240 x 320 in 1920 x 1080 these are 8
  // and 3, so 3; one pixel less than 960 in width drops 4 to 3. An area smaller than the screen
  // would give 0 and is raised to 1, and a screen side of 0 also gives 1 instead of dividing by
  // zero.
  const struct {
    int32_t screenWidth, screenHeight, areaWidth, areaHeight, scale;
  } cases[] = {{240, 320, 1920, 1080, 3}, {240, 320, 960, 1280, 4}, {240, 320, 959, 1280, 3},
               {480, 640, 1920, 1200, 1}, {240, 320, 200, 200, 1},  {0, 320, 1920, 1080, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(WholeScaleToFit(c.screenWidth, c.screenHeight, c.areaWidth, c.areaHeight), c.scale)
        << c.areaWidth << "x" << c.areaHeight;
  }
}

// Gives each test its own small window under the video subsystem. Presenters are locals of the
// test bodies, so they are gone before TearDown destroys the window they draw in.
class SdlVideo : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window_ = SDL_CreateWindow("display test", 0, 0, kScreenWidth, kScreenHeight, 0);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    // GoogleTest runs TearDown even after a fatal failure in SetUp, so the window may still be
    // null here.
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  static constexpr int kScreenWidth = 64;
  static constexpr int kScreenHeight = 48;
  SDL_Window* window_ = nullptr;
};

// Paints the whole window white, as something covering it would.
void Cover(SDL_Window* window) {
  // SDL does not allow a window's surface to be used together with a renderer on the same window,
  // so an existing renderer has to do the painting.
  if (SDL_Renderer* renderer = SDL_GetRenderer(window)) {
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    SDL_RenderClear(renderer);
    return;
  }
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  // A fatal check in a helper leaves only the helper; the calling test goes on and must check for
  // the white itself.
  ASSERT_NE(surface, nullptr);
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 255, 255, 255));
}

TEST_F(SdlVideo, BackBufferIsShownScaledAtTheScreensTopLeft) {
  // A back buffer smaller than the screen: 2 x 1 of a 64 x 48 screen.
  auto presenter = WindowPresenter::Attach(window_, 2, 1);
  ASSERT_TRUE(presenter) << SDL_GetError();
  // The scale depends on the desktop the test runs on, so it is read back and the later positions
  // are computed from it.
  const int32_t scale = presenter->GetPresentation().scale;
  ASSERT_GE(scale, 1);
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  // Attaching resizes the window to the screen's size times the scale. The 64 x 48 screen counts
  // here, not the 2 x 1 back buffer.
  EXPECT_EQ(width, kScreenWidth * scale);
  EXPECT_EQ(height, kScreenHeight * scale);
  EXPECT_EQ(CurrentPresentation().scale, scale);

  auto backBuffer = Surface::Create(2, 1);
  paint(*backBuffer, {0xF800, 0x07FF});
  presenter->Show(*backBuffer);
  // The probes sit on both sides of each edge: scale - 1 is the last window pixel of the first
  // column, scale the first of the second. Column 2 * scale and row scale lie on the screen but
  // past the back buffer, so they are black.
  const struct {
    int x, y;
    uint16_t pixel;
  } probes[] = {{0, 0, 0xF800},         {scale - 1, scale - 1, 0xF800},
                {scale, 0, 0x07FF},     {2 * scale - 1, 0, 0x07FF},
                {2 * scale, 0, 0x0000}, {0, scale, 0x0000}};
  for (const auto& probe : probes) {
    EXPECT_EQ(ShownAt(window_, probe.x, probe.y), probe.pixel) << probe.x << "," << probe.y;
  }

  // Row 1 is outside the one-row back buffer but still a valid screen position; the mapping does
  // not clamp to the buffer.
  const DevicePoint inside = windowToDevice(2 * scale - 1, scale);
  EXPECT_EQ(inside.x, 1);
  EXPECT_EQ(inside.y, 1);
  // The division rounds down. Cutting toward zero would turn -1 into column 0 at any scale above
  // 1, and a point beside the picture would count as inside.
  const DevicePoint left = windowToDevice(-1, 0);
  EXPECT_EQ(left.x, -1);
  // The current presentation is shared state that the presenter sets while it lives; destroying it
  // brings back the windowless scale of 1.
  presenter.reset();
  EXPECT_EQ(CurrentPresentation().scale, 1);
}

TEST_F(SdlVideo, AWindowWithARendererKeepsIt) {
  // The presenter has to draw with a renderer it finds on the window and must not destroy it, so
  // the creator still owns it after the inner scope and destroys it here.
  SDL_Renderer* own = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  ASSERT_NE(own, nullptr) << SDL_GetError();
  {
    auto presenter = WindowPresenter::Attach(window_, 4, 4);
    ASSERT_TRUE(presenter);
    EXPECT_EQ(SDL_GetRenderer(window_), own);
  }
  EXPECT_EQ(SDL_GetRenderer(window_), own);
  SDL_DestroyRenderer(own);
}

TEST_F(SdlVideo, AFrameEqualToTheLastPresentedIsNotPresentedAgain) {
  auto presenter = WindowPresenter::Attach(window_, 2, 1);
  ASSERT_TRUE(presenter);
  // A frame is compared with the last one presented, not with all earlier ones: the fifth step
  // repeats the first frame and is presented again. 0x07FF and 0x07FE differ in one bit of blue,
  // so the comparison has to be exact. A skipped frame leaves the counter alone.
  const struct {
    std::vector<uint16_t> frame;
    bool presented;
    uint64_t presentedFrames;
  } steps[] = {{{0xF800, 0x07FF}, true, 1}, {{0xF800, 0x07FF}, false, 1},
               {{0xF800, 0x07FE}, true, 2}, {{0xF800, 0x07FE}, false, 2},
               {{0xF800, 0x07FF}, true, 3}, {{0xFFFF, 0x0000}, true, 4}};
  auto backBuffer = Surface::Create(2, 1);
  for (const auto& step : steps) {
    paint(*backBuffer, step.frame);
    EXPECT_EQ(presenter->Show(*backBuffer), step.presented) << step.presentedFrames;
    EXPECT_EQ(presenter->PresentedFrames(), step.presentedFrames);
  }
  const int32_t scale = presenter->GetPresentation().scale;
  EXPECT_EQ(ShownAt(window_, 0, 0), 0xFFFF);
  EXPECT_EQ(ShownAt(window_, scale, 0), 0x0000);
  // A back buffer of another size than the texture's is not shown.
  auto other = Surface::Create(3, 1);
  // The refusal comes back as false, the same answer as for an unchanged frame, so the result
  // alone does not tell the two apart.
  EXPECT_FALSE(presenter->Show(*other));
}

// Every RGB565 value reaches the window unchanged through the 32-bit texture.
TEST_F(SdlVideo, ChannelsSurviveTheConversionToTheWindowsFormat) {
  auto presenter = WindowPresenter::Attach(window_, 4, 1);
  ASSERT_TRUE(presenter);
  // The values strain the widening to 8 bits and back: 0x0821 has only the lowest bit of each
  // channel, 0x8410 only the highest, and 0x7BEF all bits but the highest. A conversion that
  // rounds wrongly would shift one of them by a step.
  const std::vector<uint16_t> frame = {0x0821, 0x8410, 0x7BEF, kColourKey};
  auto backBuffer = Surface::Create(4, 1);
  paint(*backBuffer, frame);
  ASSERT_TRUE(presenter->Show(*backBuffer));
  const int32_t scale = presenter->GetPresentation().scale;
  for (int x = 0; x < 4; ++x) EXPECT_EQ(ShownAt(window_, x * scale, 0), frame[x]) << x;
}

TEST_F(SdlVideo, ShowAgainPresentsTheLastFrameOverWhateverCoveredIt) {
  auto presenter = WindowPresenter::Attach(window_, 2, 1);
  ASSERT_TRUE(presenter);
  // Before the first Show there is no frame to repeat, so the call must neither present nor count.
  presenter->ShowAgain();
  EXPECT_EQ(presenter->PresentedFrames(), 0u);  // nothing to show yet
  auto backBuffer = Surface::Create(2, 1);
  paint(*backBuffer, {0x001F, 0x001F});
  presenter->Show(*backBuffer);
  Cover(window_);
  // Proves that the cover is really visible; otherwise the last check could pass without ShowAgain
  // having drawn anything.
  ASSERT_EQ(ShownAt(window_, 0, 0), 0xFFFF);
  // The frame is unchanged, so Show would skip it. ShowAgain bypasses that comparison and raises
  // the count from 1 to 2.
  presenter->ShowAgain();
  EXPECT_EQ(presenter->PresentedFrames(), 2u);
  EXPECT_EQ(ShownAt(window_, 0, 0), 0x001F);
}

// A resized window is filled by the screen at the largest size with its aspect, centred on
// black, whether that size is a whole multiple or lies between two; window points map back
// through the same geometry.
TEST_F(SdlVideo, AResizedWindowIsFilledByTheScreenCentredOnBlack) {
  auto presenter = WindowPresenter::Attach(window_, kScreenWidth, kScreenHeight);
  ASSERT_TRUE(presenter);
  int minimumWidth = 0;
  int minimumHeight = 0;
  // The minimum window size equals the screen's size, which keeps a user's resize from pushing the
  // scale below 1.
  SDL_GetWindowMinimumSize(window_, &minimumWidth, &minimumHeight);
  EXPECT_EQ(minimumWidth, kScreenWidth);
  EXPECT_EQ(minimumHeight, kScreenHeight);
  auto backBuffer = Surface::Create(kScreenWidth, kScreenHeight);
  std::vector<uint16_t> green(kScreenWidth * kScreenHeight, 0x07E0);
  paint(*backBuffer, green);
  presenter->Show(*backBuffer);

  // In the first case the window is 203 x 149. The height allows 149 / 48 = 3.1 times, so the
  // width is 149 * 64 / 48 = 198 and the left bar (203 - 198) / 2 = 2, both cut to whole pixels;
  // the odd pixel goes to the right bar. The scale field holds only the whole part, so 12.5 times
  // is reported as 12 while the picture is still 800 wide.
  const struct {
    int windowWidth, windowHeight;
    int32_t offsetX, offsetY, width, height, scale;
  } cases[] = {
      {3 * kScreenWidth + 11, 3 * kScreenHeight + 5, 2, 0, 198, 149, 3},  // the height decides
      {3 * kScreenWidth, 3 * kScreenHeight + 16, 0, 8, 192, 144, 3},      // a whole multiple
      {1000, 600, 100, 0, 800, 600, 12},                                  // 12.5 times
      {kScreenWidth, 2 * kScreenHeight, 0, kScreenHeight / 2, kScreenWidth, kScreenHeight, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.windowWidth << "x" << c.windowHeight);
    SDL_SetWindowSize(window_, c.windowWidth, c.windowHeight);
    // The frame stays the same; ShowAgain takes up the window's new size and works out the
    // geometry anew. GetPresentation must therefore be read after it.
    presenter->ShowAgain();
    const Presentation shown = presenter->GetPresentation();
    EXPECT_EQ(shown.scale, c.scale);
    EXPECT_EQ(shown.offsetX, c.offsetX);
    EXPECT_EQ(shown.offsetY, c.offsetY);
    EXPECT_EQ(shown.width, c.width);
    EXPECT_EQ(shown.height, c.height);
    const int right = c.offsetX + c.width - 1;
    const int bottom = c.offsetY + c.height - 1;
    EXPECT_EQ(ShownAt(window_, c.offsetX, c.offsetY), 0x07E0);
    EXPECT_EQ(ShownAt(window_, right, bottom), 0x07E0);
    // A bar exists only where the picture leaves room, so each side is probed only if there is a
    // window pixel beyond the edge.
    if (c.offsetX > 0) {
      EXPECT_EQ(ShownAt(window_, c.offsetX - 1, c.offsetY), 0x0000);
    }
    if (c.offsetY > 0) {
      EXPECT_EQ(ShownAt(window_, c.offsetX, c.offsetY - 1), 0x0000);
    }
    if (right + 1 < c.windowWidth) {
      EXPECT_EQ(ShownAt(window_, right + 1, bottom), 0x0000);
    }
    if (bottom + 1 < c.windowHeight) {
      EXPECT_EQ(ShownAt(window_, right, bottom + 1), 0x0000);
    }
    const DevicePoint first = windowToDevice(c.offsetX, c.offsetY);
    EXPECT_EQ(first.x, 0);
    EXPECT_EQ(first.y, 0);
    // The mapping divides by the real size, not by the whole scale. In the first case the last
    // column is (199 - 2) * 64 / 198 = 63, whereas dividing by 3 would give 65, off the screen.
    const DevicePoint last = windowToDevice(right, bottom);
    EXPECT_EQ(last.x, kScreenWidth - 1);
    EXPECT_EQ(last.y, kScreenHeight - 1);
    // One pixel before the picture maps to -1 even when the offset is 0 and the point lies outside
    // the window.
    EXPECT_EQ(windowToDevice(c.offsetX - 1, c.offsetY).x, -1);
    EXPECT_EQ(windowToDevice(c.offsetX, c.offsetY - 1).y, -1);
  }
}

// In the window stand-in's window: the stand-in asks the presenter for the picture again when the
// window is exposed or resized, and maps the stylus through the geometry the presenter tells it.
class HostWindowPicture : public test_support::HostWindowTest {
 protected:
  HostWindowPicture() : HostWindowTest(kWidth, kHeight) {}

  // SDL_PushEvent takes a pointer to a non-const event, so the caller's event is copied first and
  // can be reused.
  void Push(const SDL_Event& event) {
    SDL_Event copy = event;
    SDL_PushEvent(&copy);
  }
  void PushWindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    // Events are matched to a window by SDL's window id, so the id of the desktop window behind
    // the handle is needed, not the handle.
    event.window.windowID = wince::testing::DesktopWindowId(window_);
    event.window.event = static_cast<Uint8>(id);
    Push(event);
  }
  std::vector<MSG> Drain() { return test_support::DrainMessages(); }

  static constexpr int kWidth = 24;
  static constexpr int kHeight = 32;
};

TEST_F(HostWindowPicture, AnExposePresentsTheLastFrameAgain) {
  // Empties the queue of events left from creating the window; an expose among them would
  // otherwise raise the count later on.
  Drain();
  const uint64_t before = presenter_->PresentedFrames();
  presenter_->Show(*backBuffer_);  // unchanged: not presented
  EXPECT_EQ(presenter_->PresentedFrames(), before);
  // The event only sits in the queue until Drain handles it. Handling it presents the stored frame
  // once, although the frame has not changed.
  PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
  Drain();
  EXPECT_EQ(presenter_->PresentedFrames(), before + 1);
  EXPECT_EQ(ShownAt(wince::testing::DesktopWindowOf(window_), 0, 0), 0xF800);
}

TEST_F(HostWindowPicture, AfterAResizeTheStylusMapsThroughTheCentredPicture) {
  // 2 x 24 + 7 by 2 x 32 + 4: the height decides, 51 x 68 (2.125 times) from (2, 0).
  SDL_SetWindowSize(wince::testing::DesktopWindowOf(window_), 2 * kWidth + 7, 2 * kHeight + 4);
  // The resize takes effect for the stylus only when its event is handled, so the geometry is read
  // after draining.
  Drain();
  const wince::PictureGeometry picture = wince::windowPicture(window_);
  EXPECT_EQ(picture.scale, 2);
  EXPECT_EQ(picture.offsetX, 2);
  EXPECT_EQ(picture.offsetY, 0);
  EXPECT_EQ(wince::shownWidthOf(picture), 51);
  EXPECT_EQ(wince::shownHeightOf(picture), 68);
  EXPECT_EQ(ShownAt(wince::testing::DesktopWindowOf(window_), 2, 0), 0xF800);
  EXPECT_EQ(ShownAt(wince::testing::DesktopWindowOf(window_), 1, 0), 0x0000);

  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.windowID = wince::testing::DesktopWindowId(window_);
  press.button.button = SDL_BUTTON_LEFT;
  // These positions tell the real ratio from the whole scale: dividing by 2 would give column 6
  // and row 8 instead of 5 and 7.
  press.button.x = 2 + 12;  // 12 * 24 / 51: column 5
  press.button.y = 16;      // 16 * 32 / 68: row 7
  Push(press);
  SDL_Event beside = press;
  beside.button.x = 1;  // left of the picture: nobody's
  Push(beside);
  std::vector<MSG> presses;
  // Other messages may arrive in the same drain, so only the presses are kept. The press in the
  // left bar must produce none, which leaves exactly one.
  for (const MSG& message : Drain()) {
    if (message.message == WM_LBUTTONDOWN) presses.push_back(message);
  }
  ASSERT_EQ(presses.size(), 1u);
  EXPECT_EQ(LOWORD(presses[0].lParam), 5);
  EXPECT_EQ(HIWORD(presses[0].lParam), 7);
}

// The display kit shows the picture in the window stand-in's window and tells the stand-in
// where it sits, so stylus positions map back through the scale that is really shown.
TEST(HostDisplayPicture, TheKitTellsTheWindowItsPictureGeometry) {
  WNDCLASS windowClass{};
  windowClass.lpfnWndProc = test_support::PlainProcedure;
  windowClass.lpszClassName = u"PictureTest";
  ASSERT_NE(RegisterClass(&windowClass), 0);
  HWND window = CreateWindow(u"PictureTest", u"Picture", WS_VISIBLE, 0, 0, 24, 32, nullptr, nullptr,
                             nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  // The desktop window may be larger than the 24 x 32 asked for, so its real size is read and the
  // expected scale is derived from it.
  const auto [windowWidth, windowHeight] = wince::testing::DesktopSizeOf(window);
  // A false geometry is stored first, so the later checks can pass only if attaching overwrites
  // it.
  wince::PictureGeometry stale;
  stale.scale = 7;
  stale.offsetX = 3;
  ASSERT_TRUE(wince::setWindowPicture(window, stale));
  {
    // The back buffer is 20 x 30 but the picture is reported as 24 x 32: the geometry describes
    // the screen, not the buffer.
    auto presenter = displaykit::WindowPresenter::AttachToHostWindow(window, 24, 32, 20, 30);
    ASSERT_TRUE(presenter);
    const wince::PictureGeometry picture = wince::windowPicture(window);
    EXPECT_EQ(picture.scale, presenter->GetPresentation().scale);
    EXPECT_EQ(picture.scale, std::min(windowWidth / 24, windowHeight / 32));
    EXPECT_EQ(picture.offsetX, 0);
    EXPECT_EQ(picture.width, 24);
    EXPECT_EQ(picture.height, 32);
    // The window is left as the stand-in made it.
    const auto [width, height] = wince::testing::DesktopSizeOf(window);
    EXPECT_EQ(width, windowWidth);
    EXPECT_EQ(height, windowHeight);
  }
  // The presenter's scope has ended by now, so nothing draws in the window any more. The class
  // goes last because Win32 refuses to unregister one that still has windows.
  DestroyWindow(window);
  UnregisterClass(u"PictureTest", nullptr);
}

// ---- Frame dump ----

class FrameDumpTest : public ::testing::Test {
 protected:
  // The folder is named before a test creates its device, and only named: the dump itself has to
  // create it.
  void SetUp() override { setenv("SUNNYBEADS_DUMP", folder_.c_str(), 1); }
  void TearDown() override {
    unsetenv("SUNNYBEADS_DUMP");
    unsetenv("SUNNYBEADS_DUMP_EVERY");
  }

  // Presents the frames in order, each painted whole with the one colour.
  void Present(const std::vector<uint16_t>& colours) {
    // Each call makes a new device, so its frames are presented from the start of a fresh run.
    DisplayDevice device(nullptr, DisplayParameters{3, 2, 0, 1});
    Display* display = device.GetDisplay();
    for (uint16_t colour : colours) {
      display->BeginScene();
      Surface* backBuffer = display->GetBackBuffer();
      device.SetRenderTarget(backBuffer, Rect{0, 0, backBuffer->width, backBuffer->height});
      FillRect(device.GetContext(), 0, 0, 3, 2, colour);
      display->Swap(0);
      device.ReleaseRenderTarget();
    }
  }

  std::set<std::string> Files() const {
    std::set<std::string> names;
    // Without any dump the folder does not exist, and iterating over it would throw; the check
    // turns that into an empty set.
    if (std::filesystem::is_directory(folder_)) {
      for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
        names.insert(entry.path().filename().string());
      }
    }
    return names;
  }

  uint16_t ColourOf(const std::string& file) const {
    // Pixel (2, 1) is the last of the 3 x 2 frame, so a file cut short would show here. A file
    // that fails to load is recorded as a failure and yields 0 instead of dereferencing null.
    auto image = LoadImageFile((folder_ / file).u16string());
    EXPECT_TRUE(image) << file;
    return image ? image->surface->At(2, 1) : 0;
  }

  test_support::TempFolder root_{"displaykit-dump"};
  // Built from root_, which must stay declared above it because members are initialised in order
  // of declaration.
  std::filesystem::path folder_ = root_.path() / "frames";
};

TEST_F(FrameDumpTest, ByDefaultOnlyFramesThatChangedAreWritten) {
  Present({0xF800, 0xF800, 0x001F, 0x001F, 0xF800});
  // File numbers count presented frames, not files written, so skipped frames leave gaps. Frame 5
  // has the colour of frame 1 but is written, since it differs from frame 4.
  EXPECT_EQ(Files(),
            (std::set<std::string>{"frame-000001.png", "frame-000003.png", "frame-000005.png"}));
  EXPECT_EQ(ColourOf("frame-000001.png"), 0xF800);
  EXPECT_EQ(ColourOf("frame-000003.png"), 0x001F);
}

TEST_F(FrameDumpTest, EveryNthFrameIsWrittenWhenAsked) {
  setenv("SUNNYBEADS_DUMP_EVERY", "2", 1);
  // All five frames are equal, so only the count can select them: with 2, the first frame and
  // every second one after it.
  Present({1, 1, 1, 1, 1});
  EXPECT_EQ(Files(),
            (std::set<std::string>{"frame-000001.png", "frame-000003.png", "frame-000005.png"}));
}

TEST_F(FrameDumpTest, AnUnreadableCountMeansFramesThatChanged) {
  // The text starts with a digit but is not a whole number, so it is ignored altogether and equal
  // frames are skipped as by default.
  setenv("SUNNYBEADS_DUMP_EVERY", "0x", 1);
  Present({7, 7, 7});
  EXPECT_EQ(Files(), (std::set<std::string>{"frame-000001.png"}));
}

TEST(PngWritingTest, WrittenSurfacesReadBackPixelForPixel) {
  const test_support::TempFolder folder("displaykit-write");
  const std::string path = (folder.path() / "frame.png").string();
  auto surface = Surface::Create(3, 2);  // odd width: the pitch has padding
  // The key colour is among the pixels and must come back as an ordinary opaque value.
  const std::vector<uint16_t> pixels = {0xFFFF, kColourKey, 0x0821, 0x0000, 0x8410, 0x7BEF};
  paint(*surface, pixels);
  ASSERT_TRUE(WritePngFile(*surface, path));
  auto back = LoadImageFile(std::filesystem::path(path).u16string());
  ASSERT_TRUE(back);
  EXPECT_EQ(pixelsOf(*back->surface), pixels);
  // The writer does not create missing folders; it reports the failure by returning false.
  EXPECT_FALSE(WritePngFile(*surface, (folder.path() / "no-such-folder/x/frame.png").string()));
}

}  // namespace
