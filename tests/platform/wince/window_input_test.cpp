/*
 * Checks how SDL events turn into window messages for keys, stylus, activation and closing. The
 * fixture pushes made-up events into SDL's queue under the window's desktop id, and drainOnly then
 * pumps, dispatches and filters the resulting messages. Stylus tests must set the window picture
 * first, because it defines how desktop pixels map to device pixels. A separate test checks how
 * the scale of that picture is chosen.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>

#include "support/WindowTestWindow.h"
#include "wince/WinCE.h"
#include "wince/WindowTesting.h"

namespace {

class WindowInputTest : public windowtest::WindowTest {
 protected:
  // Events carry SDL's own window id, not the HWND, so each push helper looks it up to address the
  // test window.
  Uint32 windowId() { return wince::testing::DesktopWindowId(window); }

  void pushKey(Uint32 type, SDL_Keycode key, bool repeat) {
    SDL_Event event{};
    event.type = type;
    event.key.windowID = windowId();
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
  }

  void pushButton(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.windowID = windowId();
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
  }

  void pushMotion(int x, int y, bool held) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = windowId();
    // The state field tells whether the left button is down during the move, independent of any
    // button event pushed before.
    event.motion.state = held ? SDL_BUTTON_LMASK : 0;
    event.motion.x = x;
    event.motion.y = y;
    SDL_PushEvent(&event);
  }

  void pushWindowEvent(Uint8 change) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = windowId();
    event.window.event = change;
    SDL_PushEvent(&event);
  }

  // The messages of one kind that are waiting now.
  std::vector<MSG> drainOnly(UINT first, UINT last) {
    // drain() empties the whole queue, so messages outside first..last are dispatched and then
    // lost to the test. Ask for everything of interest in one range.
    std::vector<MSG> kept;
    for (const MSG& message : drain()) {
      if (message.message >= first && message.message <= last) kept.push_back(message);
    }
    return kept;
  }
};

struct KeyCase {
  SDL_Keycode key;
  UINT code;
};

// F1 to F24 count up from 0x70, so F8 is 0x77 and F24 is 0x87, except F5, F6, F7 and F10, which
// have codes of their own from 0xC1 to 0xC4. Both Enter keys share 0x0D, and the left or right
// Shift, Ctrl and Alt keys give the code without a side, while the two GUI keys stay distinct.
constexpr KeyCase kKeyCases[] = {
    {SDLK_SPACE, 32},        {SDLK_0, '0'},
    {SDLK_9, '9'},           {SDLK_a, 'A'},
    {SDLK_m, 'M'},           {SDLK_z, 'Z'},
    {SDLK_LEFT, 0x25},       {SDLK_UP, 0x26},
    {SDLK_RIGHT, 0x27},      {SDLK_DOWN, 0x28},
    {SDLK_RETURN, 0x0D},     {SDLK_KP_ENTER, 0x0D},
    {SDLK_ESCAPE, 0x1B},     {SDLK_F1, 0x70},
    {SDLK_F2, 0x71},         {SDLK_F3, 0x72},
    {SDLK_F4, 0x73},         {SDLK_F8, 0x77},
    {SDLK_F9, 0x78},         {SDLK_KP_5, 101},
    {SDLK_F12, 0x7B},        {SDLK_F13, 0x7C},
    {SDLK_F24, 0x87},        {SDLK_F5, 0xC1},
    {SDLK_F6, 0xC2},         {SDLK_F7, 0xC3},
    {SDLK_F10, 0xC4},        {SDLK_BACKSPACE, 8},
    {SDLK_TAB, 9},           {SDLK_LSHIFT, 16},
    {SDLK_RCTRL, 17},        {SDLK_LALT, 18},
    {SDLK_PAUSE, 19},        {SDLK_CAPSLOCK, 20},
    {SDLK_PAGEUP, 33},       {SDLK_PAGEDOWN, 34},
    {SDLK_END, 35},          {SDLK_HOME, 36},
    {SDLK_INSERT, 45},       {SDLK_DELETE, 46},
    {SDLK_LGUI, 0x5B},       {SDLK_RGUI, 0x5C},
    {SDLK_APPLICATION, 93},  {SDLK_KP_0, 96},
    {SDLK_KP_1, 97},         {SDLK_KP_9, 105},
    {SDLK_KP_MULTIPLY, 106}, {SDLK_KP_PLUS, 107},
    {SDLK_KP_MINUS, 109},    {SDLK_KP_PERIOD, 110},
    {SDLK_KP_DIVIDE, 111},   {SDLK_NUMLOCKCLEAR, 144},
    {SDLK_SCROLLLOCK, 145},
};

TEST_F(WindowInputTest, KeysArriveAsVirtualKeysWithPressRepeatAndRelease) {
  for (const KeyCase& entry : kKeyCases) {
    SCOPED_TRACE(SDL_GetKeyName(entry.key));
    pushKey(SDL_KEYDOWN, entry.key, false);
    pushKey(SDL_KEYDOWN, entry.key, true);
    // The release ends this key's turn, so no key is left held when the next entry starts.
    pushKey(SDL_KEYUP, entry.key, false);
    std::vector<MSG> keys = drainOnly(WM_KEYDOWN, WM_KEYUP);
    // This has to stop the test on a wrong count, because the checks below index all three
    // entries.
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].message, WM_KEYDOWN);
    EXPECT_EQ(keys[0].wParam, entry.code);
    EXPECT_EQ(keys[0].lParam & kKeyWasDownBit, 0);
    EXPECT_EQ(keys[0].hwnd, window);
    EXPECT_EQ(keys[1].message, WM_KEYDOWN);
    EXPECT_EQ(keys[1].wParam, entry.code);
    EXPECT_NE(keys[1].lParam & kKeyWasDownBit, 0);
    EXPECT_EQ(keys[2].message, WM_KEYUP);
    EXPECT_EQ(keys[2].wParam, entry.code);
    EXPECT_NE(keys[2].lParam & kKeyReleasedBit, 0);
  }
}

TEST_F(WindowInputTest, KeysWithoutAVirtualKeyGiveNothing) {
  // Zero means that no virtual key exists, and such a press must produce no message instead of one
  // with code 0.
  EXPECT_EQ(wince::virtualKeyOfSdlKey(SDLK_AUDIOMUTE), 0u);
  pushKey(SDL_KEYDOWN, SDLK_AUDIOMUTE, false);
  EXPECT_TRUE(drainOnly(WM_KEYDOWN, WM_KEYUP).empty());
}

TEST(WindowPictureTest, TheScaleIsTheLargestWholeNumberThatFits) {
  struct Case {
    int deviceWidth, deviceHeight, desktopWidth, desktopHeight, scale;
  };
  // The smaller of the two whole quotients decides: 1024 / 240 gives 4 and 768 / 320 gives 2, so
  // the scale is 2. On 200 x 200 both quotients are 0 and the scale stays at 1, while 720 x 960 is
  // an exact fit at 3.
  const Case cases[] = {
      {240, 320, 1024, 768, 2}, {240, 320, 1920, 1080, 3}, {240, 320, 3840, 2160, 6},
      {240, 320, 200, 200, 1},  {480, 640, 1920, 1080, 1}, {240, 320, 720, 960, 3},
  };
  for (const Case& entry : cases) {
    wince::PictureGeometry picture = wince::fitPicture(entry.deviceWidth, entry.deviceHeight,
                                                       entry.desktopWidth, entry.desktopHeight);
    EXPECT_EQ(picture.scale, entry.scale) << entry.desktopWidth << "x" << entry.desktopHeight;
    EXPECT_EQ(picture.offsetX, 0);
    // The picture's width stays in device pixels; the scale is not multiplied in.
    EXPECT_EQ(picture.width, entry.deviceWidth);
  }
}

TEST_F(WindowInputTest, TheStylusIsTheLeftButtonInDevicePixels) {
  // At scale 3 positions are divided and rounded down: (30, 61) becomes (10, 20) and (47, 92)
  // becomes (15, 30).
  ASSERT_TRUE(wince::setWindowPicture(window, {3, 0, 0, 240, 320}));
  pushButton(SDL_MOUSEBUTTONDOWN, 30, 61);
  pushMotion(45, 90, true);
  pushButton(SDL_MOUSEBUTTONUP, 47, 92);
  // WM_LBUTTONDOWN lies between these two message numbers, so this range covers the whole stroke
  // in its order.
  std::vector<MSG> stylus = drainOnly(WM_MOUSEMOVE, WM_LBUTTONUP);
  ASSERT_EQ(stylus.size(), 3u);
  EXPECT_EQ(stylus[0].message, WM_LBUTTONDOWN);
  EXPECT_EQ(stylus[0].lParam, MAKELPARAM(10, 20));
  EXPECT_EQ(stylus[1].message, WM_MOUSEMOVE);
  EXPECT_EQ(stylus[1].wParam, MK_LBUTTON);
  EXPECT_EQ(stylus[1].lParam, MAKELPARAM(15, 30));
  EXPECT_EQ(stylus[2].message, WM_LBUTTONUP);
  EXPECT_EQ(stylus[2].lParam, MAKELPARAM(15, 30));
}

TEST_F(WindowInputTest, APressBesideThePictureIsDroppedButDragsAndReleasesAreClamped) {
  // At scale 2 the picture covers 480 x 640 desktop pixels, so x = 480 is the first column beside
  // it and the press is dropped. The drag to (600, -5) is clamped to (239, 0) and the release at
  // (700, 900) to (239, 319), even though no press was reported.
  ASSERT_TRUE(wince::setWindowPicture(window, {2, 0, 0, 240, 320}));
  pushButton(SDL_MOUSEBUTTONDOWN, 480, 10);
  pushMotion(600, -5, true);
  pushButton(SDL_MOUSEBUTTONUP, 700, 900);
  std::vector<MSG> stylus = drainOnly(WM_MOUSEMOVE, WM_LBUTTONUP);
  ASSERT_EQ(stylus.size(), 2u);
  EXPECT_EQ(stylus[0].message, WM_MOUSEMOVE);
  EXPECT_EQ(stylus[0].lParam, MAKELPARAM(239, 0));
  EXPECT_EQ(stylus[1].message, WM_LBUTTONUP);
  EXPECT_EQ(stylus[1].lParam, MAKELPARAM(239, 319));
}

TEST_F(WindowInputTest, MovesWaitingTogetherBecomeTheLatestAndMovesWithoutTheButtonSaySo) {
  ASSERT_TRUE(wince::setWindowPicture(window, {1, 0, 0, 240, 320}));
  pushMotion(1, 1, true);
  pushMotion(2, 2, true);
  pushMotion(3, 3, true);
  // The button state differs from the three moves before, so this one is not merged with them;
  // merging would hide that the stylus was lifted.
  pushMotion(4, 4, false);
  std::vector<MSG> moves = drainOnly(WM_MOUSEMOVE, WM_MOUSEMOVE);
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_EQ(moves[0].lParam, MAKELPARAM(3, 3));
  EXPECT_EQ(moves[0].wParam, MK_LBUTTON);
  EXPECT_EQ(moves[1].wParam, 0u);
}

TEST_F(WindowInputTest, ActivationIsReportedOnlyWhenItChanges) {
  // The window starts active, so the first event changes nothing. The first loss gives message 0,
  // the restore gives message 1 and the last minimise gives message 2. A window counts as active
  // only when it has the focus and is not minimised, which is why regaining the focus while
  // minimised stays silent.
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);  // already active
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);     // still inactive
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);  // still minimised
  pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  std::vector<MSG> changes = drainOnly(WM_ACTIVATE, WM_ACTIVATE);
  ASSERT_EQ(changes.size(), 3u);
  // The low word of wParam holds the activation state, with zero for inactive.
  EXPECT_EQ(static_cast<int16_t>(LOWORD(changes[0].wParam)), 0);
  EXPECT_NE(static_cast<int16_t>(LOWORD(changes[1].wParam)), 0);
  EXPECT_EQ(static_cast<int16_t>(LOWORD(changes[2].wParam)), 0);
}

TEST_F(WindowInputTest, ClosingTheWindowAsksOnce) {
  pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  // SDL also sends a quit event when its last window is closed, so both can wait together and must
  // add up to a single WM_CLOSE.
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  std::vector<MSG> closes = drainOnly(WM_CLOSE, WM_CLOSE);
  ASSERT_EQ(closes.size(), 1u);
  EXPECT_EQ(closes[0].hwnd, window);
  EXPECT_NE(wince::testing::DesktopWindowOf(window), nullptr);  // the program decides
}

// SDL turns SIGTERM and SIGINT into its quit event, which the window gets as a close.
TEST_F(WindowInputTest, TerminationSignalsCloseTheWindow) {
  for (int signalNumber : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signalNumber);
    struct sigaction current {};
    // With a null new action this only reads the present handler. Under the default action raise()
    // would end the test process, and an ignored signal would never bring a close.
    ASSERT_EQ(sigaction(signalNumber, nullptr, &current), 0);
    if (current.sa_handler == SIG_DFL || current.sa_handler == SIG_IGN) {
      // The skip returns from the whole test, so signals later in the list are not tried either.
      GTEST_SKIP() << "SDL installed no handler for the signal";
    }
    ASSERT_EQ(raise(signalNumber), 0);
    std::vector<MSG> closes = drainOnly(WM_CLOSE, WM_CLOSE);
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0].hwnd, window);
  }
}

}  // namespace
