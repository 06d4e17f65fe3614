// The picture in a window of the window stand-in: it fills the window at the largest size with
// its aspect, F11 and Alt+Enter switch desktop fullscreen, the stylus maps through whatever is
// shown, and presenting only what changed shows what presenting the whole frame would (SDL's
// dummy video driver: the window surface is plain memory).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/SurfacePixels.h"
#include "displaykit/DisplayKit.h"
#include "displaykit/detail/WindowPresenter.h"
#include "platform/displaykit/support/HostWindowTest.h"
#include "platform/displaykit/support/ShownPixels.h"
#include "wince/Owners.h"
#include "wince/WinCE.h"
#include "wince/WindowTesting.h"

using namespace displaykit;

namespace {

using test_support::paint;
using test_support::ShownAt;

// Two fixtures share this file. Tests on the first queue SDL input for the host window, drain the
// messages, and then compare the picture's geometry, the shown pixels and the device point a press
// lands on. Queued input takes effect while messages are drained, so a test drains before it looks
// at the outcome. Tests on the second attach presenters straight to bare SDL windows and check the
// surfaces, against each other or against pixels computed from the frame.
class HostWindowFill : public test_support::HostWindowTest {
 protected:
  HostWindowFill() : HostWindowTest(kWidth, kHeight) {}

  void SetUp() override {
    HostWindowTest::SetUp();
    // A failed ASSERT leaves just the base SetUp, not this one. Without the check the next line
    // could use a presenter that was never made.
    if (HasFatalFailure()) return;
    ASSERT_FALSE(presenter_->UsesRenderer());
    // Discards what creating and showing the window queued, so that later drains hold what the
    // test itself caused.
    Drain();
  }

  // Queues one key event and returns at once; SDL copies the event, so the local may go out of
  // scope. The window id ties the event to the host window.
  void PushKey(Uint32 type, SDL_Keycode key, Uint16 modifiers) {
    SDL_Event event{};
    event.type = type;
    event.key.windowID = wince::testing::DesktopWindowId(window_);
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    SDL_PushEvent(&event);
  }
  // Both events carry the modifiers, as if Alt were held until the key is up.
  void Tap(SDL_Keycode key, Uint16 modifiers = KMOD_NONE) {
    PushKey(SDL_KEYDOWN, key, modifiers);
    PushKey(SDL_KEYUP, key, modifiers);
  }

  std::vector<MSG> Drain() { return test_support::DrainMessages(); }
  // Every waiting message is dispatched, but those outside first to last, both included, are
  // dropped from the result. They are gone afterwards, so a test cannot ask for them with a second
  // call.
  std::vector<MSG> DrainOnly(UINT first, UINT last) {
    std::vector<MSG> kept;
    for (const MSG& message : Drain()) {
      if (message.message >= first && message.message <= last) kept.push_back(message);
    }
    return kept;
  }

  // Where a press at a window pixel lands in device pixels; false when it is nobody's.
  bool PressAt(int x, int y, wince::DevicePoint& device) {
    wince::testing::PushLeftButton(window_, true, x, y);
    // The release follows at once, so no button stays held into the next press.
    wince::testing::PushLeftButton(window_, false, x, y);
    const std::vector<MSG> presses = DrainOnly(WM_LBUTTONDOWN, WM_LBUTTONDOWN);
    // No button message means that the press fell beside the picture; device is left as it was.
    if (presses.empty()) return false;
    // The message packs x into the low word of lParam and y into the high word.
    device = {LOWORD(presses[0].lParam), HIWORD(presses[0].lParam)};
    return true;
  }

  // SDL's desktop fullscreen flag contains the SDL_WINDOW_FULLSCREEN bit, so this holds for that
  // mode too.
  bool Fullscreen() const { return (SDL_GetWindowFlags(Desktop()) & SDL_WINDOW_FULLSCREEN) != 0; }

  static constexpr int kWidth = 240;
  static constexpr int kHeight = 320;
};

TEST_F(HostWindowFill, AThousandBySixHundredWindowIsFilledToItsHeight) {
  SDL_SetWindowSize(Desktop(), 1000, 600);
  // Lets the window take in its new size before the geometry is read.
  Drain();
  // 600 / 320 = 1.875 times: 450 x 600, centred.
  const wince::PictureGeometry picture = wince::windowPicture(window_);
  EXPECT_EQ(picture.offsetX, 275);
  EXPECT_EQ(picture.offsetY, 0);
  EXPECT_EQ(wince::shownWidthOf(picture), 450);
  EXPECT_EQ(wince::shownHeightOf(picture), 600);
  // The picture covers the columns 275 to 275 + 450 - 1 = 724. The probes take two opposite
  // corners, a point inside, and the first black column on either side.
  const struct {
    int x, y;
    uint16_t shown;
  } probes[] = {{275, 0, kRed}, {724, 599, kRed}, {500, 300, kRed}, {274, 300, 0}, {725, 300, 0}};
  for (const auto& probe : probes) {
    EXPECT_EQ(ShownAt(Desktop(), probe.x, probe.y), probe.shown) << probe.x << "," << probe.y;
  }

  // A press maps to (x - 275) / 1.875 and y / 1.875, rounded down. So 290 gives 15 / 1.875 = 8,
  // 276 gives 0.53 and thus 0, 277 gives 1.07 and thus 1, and 724 gives 239.47 and thus 239.
  // Presses on the black bars reach nobody.
  const struct {
    int x, y;
    bool inside;
    int deviceX, deviceY;
  } presses[] = {
      {275, 0, true, 0, 0},    {724, 599, true, 239, 319}, {500, 300, true, 120, 160},
      {290, 15, true, 8, 8},   {276, 1, true, 0, 0},       {277, 2, true, 1, 1},
      {274, 300, false, 0, 0}, {725, 300, false, 0, 0},    {0, 0, false, 0, 0},
      {999, 599, false, 0, 0},
  };
  for (const auto& press : presses) {
    SCOPED_TRACE(::testing::Message() << press.x << "," << press.y);
    wince::DevicePoint device{-1, -1};
    ASSERT_EQ(PressAt(press.x, press.y, device), press.inside);
    if (press.inside) {
      EXPECT_EQ(device.x, press.deviceX);
      EXPECT_EQ(device.y, press.deviceY);
    }
  }
}

TEST_F(HostWindowFill, FullscreenOnAndOffKeepsThePictureAndTheStylusInPlace) {
  int windowedWidth = 0;
  int windowedHeight = 0;
  SDL_GetWindowSize(Desktop(), &windowedWidth, &windowedHeight);
  const wince::PictureGeometry windowed = wince::windowPicture(window_);
  wince::DevicePoint device{-1, -1};
  // The last shown column and row, hence the - 1. They must map to the last device pixel, where an
  // error in scale or offset shows most.
  const int lastX = windowed.offsetX + wince::shownWidthOf(windowed) - 1;
  const int lastY = windowed.offsetY + wince::shownHeightOf(windowed) - 1;
  ASSERT_TRUE(PressAt(lastX, lastY, device));
  EXPECT_EQ(device.x, kWidth - 1);
  EXPECT_EQ(device.y, kHeight - 1);

  // Each way to switch is used both to enter and to leave fullscreen, with either Alt key and with
  // the keypad's Enter.
  const struct {
    SDL_Keycode key;
    Uint16 modifiers;
  } switches[] = {{SDLK_F11, KMOD_NONE}, {SDLK_RETURN, KMOD_LALT}, {SDLK_KP_ENTER, KMOD_RALT}};
  for (const auto& on : switches) {
    SCOPED_TRACE(SDL_GetKeyName(on.key));
    Tap(on.key, on.modifiers);
    // Draining carries out the switch, and the empty result shows that the program saw neither the
    // press nor the release.
    EXPECT_TRUE(DrainOnly(WM_KEYDOWN, WM_KEYUP).empty());
    ASSERT_TRUE(Fullscreen());
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(Desktop(), &width, &height);
    const wince::PictureGeometry full = wince::windowPicture(window_);
    // The desktop's size is not known in advance, so the expected place is computed from the size
    // the window really got.
    const wince::PictureGeometry expected = wince::placePicture(kWidth, kHeight, width, height);
    EXPECT_EQ(full.offsetX, expected.offsetX);
    EXPECT_EQ(full.offsetY, expected.offsetY);
    EXPECT_EQ(wince::shownWidthOf(full), expected.shownWidth);
    EXPECT_EQ(wince::shownHeightOf(full), expected.shownHeight);
    EXPECT_EQ(ShownAt(Desktop(), full.offsetX, full.offsetY), kRed);
    ASSERT_TRUE(PressAt(full.offsetX + expected.shownWidth / 2,
                        full.offsetY + expected.shownHeight / 2, device));
    EXPECT_EQ(device.x, kWidth / 2);
    EXPECT_EQ(device.y, kHeight / 2);
    // Esc is the program's, in fullscreen too.
    Tap(SDLK_ESCAPE);
    const std::vector<MSG> escape = DrainOnly(WM_KEYDOWN, WM_KEYUP);
    // One key down and one key up. Fullscreen must survive Escape, which is passed on and not
    // taken as a way out.
    ASSERT_EQ(escape.size(), 2u);
    EXPECT_EQ(escape[0].wParam, static_cast<WPARAM>(VK_ESCAPE));
    EXPECT_TRUE(Fullscreen());

    Tap(on.key, on.modifiers);
    EXPECT_TRUE(DrainOnly(WM_KEYDOWN, WM_KEYUP).empty());
    ASSERT_FALSE(Fullscreen());
    SDL_GetWindowSize(Desktop(), &width, &height);
    EXPECT_EQ(width, windowedWidth);
    EXPECT_EQ(height, windowedHeight);
    const wince::PictureGeometry back = wince::windowPicture(window_);
    EXPECT_EQ(back.offsetX, windowed.offsetX);
    EXPECT_EQ(back.offsetY, windowed.offsetY);
    EXPECT_EQ(wince::shownWidthOf(back), wince::shownWidthOf(windowed));
    EXPECT_EQ(wince::shownHeightOf(back), wince::shownHeightOf(windowed));
    // The point from before the switch can be used again because the window's size and the
    // picture's place have just been found unchanged.
    ASSERT_TRUE(PressAt(lastX, lastY, device));
    EXPECT_EQ(device.x, kWidth - 1);
    EXPECT_EQ(device.y, kHeight - 1);
  }
  // Enter without Alt stays the program's.
  Tap(SDLK_RETURN);
  const std::vector<MSG> enter = DrainOnly(WM_KEYDOWN, WM_KEYUP);
  ASSERT_EQ(enter.size(), 2u);
  EXPECT_EQ(enter[0].wParam, static_cast<WPARAM>(VK_RETURN));
  EXPECT_FALSE(Fullscreen());
}

TEST_F(HostWindowFill, AHeldSwitchKeySwitchesOnceAndItsRepeatsAndReleaseStayUnseen) {
  PushKey(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT);
  SDL_Event repeat{};
  repeat.type = SDL_KEYDOWN;
  repeat.key.windowID = wince::testing::DesktopWindowId(window_);
  // Marks the event as auto-repeat from a held key, not as a new press.
  repeat.key.repeat = 1;
  repeat.key.keysym.sym = SDLK_RETURN;
  repeat.key.keysym.mod = KMOD_LALT;
  SDL_PushEvent(&repeat);
  repeat.key.keysym.mod = KMOD_NONE;  // Alt let go first
  SDL_PushEvent(&repeat);
  PushKey(SDL_KEYUP, SDLK_RETURN, KMOD_NONE);
  // Covers the first press, both repeats and the release. The second repeat and the release carry
  // no Alt, so judged by their modifiers alone they would look like a plain Enter meant for the
  // program.
  EXPECT_TRUE(DrainOnly(WM_KEYDOWN, WM_KEYUP).empty());
  // Had the repeat with Alt switched as well, the window would be back out of fullscreen here.
  EXPECT_TRUE(Fullscreen());
  // Any switch key undoes any other: F11 leaves the fullscreen that Alt+Enter entered.
  Tap(SDLK_F11);
  Drain();
  EXPECT_FALSE(Fullscreen());
}

// ---- Presenting what changed ----

// Two windows of one size: one is shown each frame as it changes, the other is shown each frame
// whole; their window surfaces must agree pixel for pixel.
class ChangedParts : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // Bound by reference, so each window is stored in the array as soon as it exists. If a later
    // step fails, TearDown destroys the ones made and skips the null entries.
    for (SDL_Window*& window : windows_) {
      window = SDL_CreateWindow("changed parts", 0, 0, kWidth, kHeight, 0);
      ASSERT_NE(window, nullptr) << SDL_GetError();
    }
  }
  void TearDown() override {
    for (SDL_Window* window : windows_) {
      if (window != nullptr) SDL_DestroyWindow(window);
    }
    // SDL counts the starts of a subsystem, so this balances the one in SetUp.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // The first pixel where the two window surfaces differ, as "x,y"; empty when none.
  std::string FirstDifference() const {
    // Fetched anew on each call, because resizing a window invalidates the surface it had.
    SDL_Surface* changed = SDL_GetWindowSurface(windows_[0]);
    SDL_Surface* whole = SDL_GetWindowSurface(windows_[1]);
    // These texts are not empty, so a comparison that could not be made fails the test too.
    if (changed == nullptr || whole == nullptr) return "no window surface";
    if (changed->w != whole->w || changed->h != whole->h) return "sizes differ";
    for (int y = 0; y < changed->h; ++y) {
      // The pitch is in bytes and may exceed the width times four, so the row's address is found
      // before the cast to 32 bit pixels.
      const auto* a = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(changed->pixels) +
                                                        y * changed->pitch);
      const auto* b = reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(whole->pixels) +
                                                        y * whole->pitch);
      for (int x = 0; x < changed->w; ++x) {
        if (a[x] != b[x]) return std::to_string(x) + "," + std::to_string(y);
      }
    }
    return "";
  }

  static constexpr int kWidth = 24;
  static constexpr int kHeight = 16;
  SDL_Window* windows_[2] = {nullptr, nullptr};
};

TEST_F(ChangedParts, PresentingWhatChangedShowsWhatTheWholeFrameWould) {
  std::vector<uint16_t> frame(kWidth * kHeight);
  // The product is shifted and then cut to 16 bits, which scatters the values: pixel 0 is 0x0000
  // and pixel 1 is 0x6EF3. Neighbours differ strongly, so a pixel drawn in the wrong place shows
  // up.
  for (size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<uint16_t>(i * 2654435761u >> 7);
  const std::vector<uint16_t> first = frame;
  // Refers to the frame itself, so the steps write through it, and it stays usable when the whole
  // vector is assigned.
  auto pixel = [&frame](int x, int y) -> uint16_t& { return frame[y * kWidth + x]; };
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  // The steps build on one another, each changing the frame that the one before left. The XORs
  // with a nonzero value guarantee that the pixel really changes.
  const Step steps[] = {
      {"one pixel inside", [&] { pixel(11, 7) ^= 0xFFFF; }},
      {"two rows far apart, far columns",
       [&] {
         pixel(1, 2) ^= 0x1234;
         pixel(20, 12) ^= 0x4321;
       }},
      {"the bottom-right corner", [&] { pixel(kWidth - 1, kHeight - 1) ^= 0x0F0F; }},
      {"the top-left corner", [&] { pixel(0, 0) ^= 0xF0F0; }},
      {"a strip of one row",
       [&] {
         for (int x = 3; x < 19; ++x) pixel(x, 9) = 0x07E0;
       }},
      {"every pixel",
       [&] {
         // ~ works on int after promotion; the cast brings the value back to 16 bits.
         for (uint16_t& value : frame) value = static_cast<uint16_t>(~value);
       }},
      {"back to the first frame", [&] { frame = first; }},
  };
  // The smaller of the two ratios sets the scale. At 79 x 50 they are 3.29 and 3.125, so the
  // picture is 75 x 50; at 48 x 80 they are 2 and 5, so it is 48 x 32 and 48 rows stay free.
  const struct {
    int width, height;
  } sizes[] = {{3 * kWidth, 3 * kHeight},          // a whole multiple: pixels repeated
               {3 * kWidth + 7, 3 * kHeight + 2},  // in between: scaled smoothly
               {2 * kWidth, 5 * kHeight}};         // the width decides, rows to spare
  // Into the window surface, and through a (software) renderer the window already has.
  for (const bool ownRenderer : {false, true}) {
    for (const auto& size : sizes) {
      SCOPED_TRACE(::testing::Message()
                   << size.width << "x" << size.height << (ownRenderer ? ", own renderer" : ""));
      frame = first;
      // Declared before the presenters, so that when an ASSERT leaves early the presenters are
      // destroyed first, while their renderers still exist.
      wince::SdlRendererPtr renderers[2];
      std::unique_ptr<WindowPresenter> presenters[2];
      auto backBuffer = Surface::Create(kWidth, kHeight);
      paint(*backBuffer, frame);
      for (int i = 0; i < 2; ++i) {
        // The presenter takes its screen size from the window when it is attached, so the window
        // first gets the frame's size and is enlarged afterwards.
        SDL_SetWindowSize(windows_[i], kWidth, kHeight);
        if (ownRenderer) {
          // SDL's software renderer draws into the window surface, so FirstDifference can compare
          // the two windows in this mode as well.
          renderers[i].reset(SDL_CreateRenderer(windows_[i], -1, SDL_RENDERER_SOFTWARE));
          ASSERT_TRUE(renderers[i]) << SDL_GetError();
        }
        presenters[i] = WindowPresenter::Attach(windows_[i], kWidth, kHeight);
        ASSERT_TRUE(presenters[i]);
        // Makes sure that the round tests the intended path and not the other one twice.
        ASSERT_EQ(presenters[i]->UsesRenderer(), ownRenderer);
        SDL_SetWindowSize(windows_[i], size.width, size.height);
        ASSERT_TRUE(presenters[i]->Show(*backBuffer));
      }
      presenters[0]->ShowAgain();
      for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        paint(*backBuffer, frame);
        // The first window gets each step through Show alone, so anything it wrongly leaves
        // undrawn stays visible as a difference from the second.
        ASSERT_TRUE(presenters[0]->Show(*backBuffer));
        presenters[1]->Show(*backBuffer);
        presenters[1]->ShowAgain();  // the whole frame, whatever changed
        EXPECT_EQ(FirstDifference(), "");
      }
      for (int i = 0; i < 2; ++i) {
        presenters[i].reset();  // its texture belongs to the renderer
        renderers[i].reset();
      }
    }
  }
}

// At whole multiples every pixel of the frame is a block of its own colour, with nothing of it
// blended into its neighbours; a frame narrower than the screen leaves black beside it.
TEST_F(ChangedParts, AtWholeMultiplesEachPixelBecomesABlockOfItsColour) {
  constexpr int kFrameWidth = kWidth - 1;  // the last few pixels of a row take the plain path
  // One column narrower than the screen, so at scale 1 a single black column is left on the right.
  std::vector<uint16_t> frame(kFrameWidth * kHeight);
  for (size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<uint16_t>(i * 40503u + 7);
  auto backBuffer = Surface::Create(kFrameWidth, kHeight);
  paint(*backBuffer, frame);
  for (int scale = 1; scale <= 5; ++scale) {
    SCOPED_TRACE(::testing::Message() << "scale " << scale);
    SDL_SetWindowSize(windows_[0], kWidth, kHeight);  // the screen the presenter takes
    auto presenter = WindowPresenter::Attach(windows_[0], kFrameWidth, kHeight);
    ASSERT_TRUE(presenter);
    SDL_SetWindowSize(windows_[0], kWidth * scale, kHeight * scale);
    ASSERT_TRUE(presenter->Show(*backBuffer));
    // The blocks computed below rest on this exact scale; at any other they would report a flood
    // of wrong pixels.
    ASSERT_EQ(presenter->GetPresentation().scale, scale);
    int wrong = 0;
    for (int y = 0; y < kHeight * scale; ++y) {
      for (int x = 0; x < kWidth * scale; ++x) {
        // At scale 3 the frame covers 23 * 3 = 69 columns. Column 68 in row 4 comes from frame
        // column 22 and row 1, index 23 + 22 = 45, and columns 69 to 71 are black.
        const uint16_t expected =
            x < kFrameWidth * scale ? frame[(y / scale) * kFrameWidth + x / scale] : 0;
        // The count goes up for each wrong pixel, but just the first three are reported by place;
        // the check after the loops reports the total.
        if (ShownAt(windows_[0], x, y) != expected && ++wrong <= 3) {
          ADD_FAILURE() << "at " << x << "," << y;
        }
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

}  // namespace
