// The waits of the window thread: the splash wait that keeps taking the window's events, and the
// pacing of PeekMessage, on the clocks a replay and the tests use.
#include <SDL.h>
#include <gtest/gtest.h>

#include "support/WindowTestWindow.h"
#include "wince/WinCE.h"
#include "wince/WindowTesting.h"

namespace {

class WindowWaitTest : public windowtest::WindowTest {
 protected:
  void TearDown() override {
    wince::setNextStepDue(0);
    wince::useRealClock();
    WindowTest::TearDown();
  }

  void pushWindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = wince::testing::DesktopWindowId(window);
    event.window.event = static_cast<Uint8>(id);
    SDL_PushEvent(&event);
  }
};

// Under a replay's clock the wait reads the clock exactly as a busy wait on it does, so the
// rest of the run sees the same times (and the same random seed) as before.
TEST_F(WindowWaitTest, UnderTheVirtualClockTheWaitReadsTheClockAsABusyWaitDoes) {
  for (uint64_t wait : {0u, 1u, 2000u}) {
    wince::useVirtualClock(5000, 1);
    const uint64_t start = wince::tickCount64();
    while (wince::tickCount64() - start < wait) {
    }
    const uint64_t busyEnd = wince::tickCount64();

    wince::useVirtualClock(5000, 1);
    const uint64_t waitStart = wince::tickCount64();
    EXPECT_TRUE(wince::waitUntil(waitStart + wait));
    EXPECT_EQ(wince::tickCount64(), busyEnd) << wait;
  }
}

TEST_F(WindowWaitTest, UnderAClockSetByHandTheWaitEndsAtOnce) {
  wince::useManualClock(100);
  EXPECT_TRUE(wince::waitUntil(1000000));
  EXPECT_EQ(wince::tickCount64(), 100u);
}

TEST_F(WindowWaitTest, AWaitEndsEarlyWhenTheWindowIsClosedAndLeavesTheCloseQueued) {
  pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  EXPECT_FALSE(wince::waitUntil(wince::tickCount64() + 600000));
  MSG message;
  ASSERT_TRUE(PeekMessage(&message, nullptr, WM_CLOSE, WM_CLOSE, PM_REMOVE));
  EXPECT_EQ(message.hwnd, window);
}

TEST_F(WindowWaitTest, AWaitEndsEarlyForAPostedQuit) {
  PostQuitMessage(3);
  EXPECT_FALSE(wince::waitUntil(wince::tickCount64() + 600000));
  MSG message;
  EXPECT_EQ(GetMessage(&message, nullptr, 0, 0), 0);
}

// What comes during a wait is queued for later, in order, not handed to the procedure.
TEST_F(WindowWaitTest, KeysDuringAWaitAreQueuedForLater) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.windowID = wince::testing::DesktopWindowId(window);
  key.key.keysym.sym = SDLK_SPACE;
  SDL_PushEvent(&key);
  EXPECT_TRUE(wince::waitUntil(wince::tickCount64() + 1));
  EXPECT_TRUE(windowtest::received().empty());
  const std::vector<MSG> taken = drain();
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0].message, WM_KEYDOWN);
}

// Whatever shows the picture is asked to show it again when the window loses it, also while the
// window is inactive or a wait runs; a plain move or a key leaves it alone.
TEST_F(WindowWaitTest, TheWindowsPictureIsShownAgainWhenTheWindowNeedsIt) {
  int repaints = 0;
  ASSERT_TRUE(wince::setWindowRepaint(window, [&repaints] { ++repaints; }));
  const struct {
    SDL_WindowEventID event;
    int repaints;
  } cases[] = {{SDL_WINDOWEVENT_EXPOSED, 1},    {SDL_WINDOWEVENT_SIZE_CHANGED, 1},
               {SDL_WINDOWEVENT_RESTORED, 1},   {SDL_WINDOWEVENT_DISPLAY_CHANGED, 1},
               {SDL_WINDOWEVENT_SHOWN, 1},      {SDL_WINDOWEVENT_MOVED, 0},
               {SDL_WINDOWEVENT_FOCUS_LOST, 0}, {SDL_WINDOWEVENT_EXPOSED, 1}};
  for (const auto& c : cases) {
    repaints = 0;
    pushWindowEvent(c.event);
    drain();
    EXPECT_EQ(repaints, c.repaints) << static_cast<int>(c.event);
  }
  // Inactive now (focus lost above): an expose still repaints, while GetMessage waits.
  repaints = 0;
  pushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
  PostMessage(window, WM_USER, 0, 0);
  MSG message;
  ASSERT_EQ(GetMessage(&message, nullptr, 0, 0), 1);
  EXPECT_EQ(repaints, 1);
  // And during a wait.
  repaints = 0;
  pushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
  EXPECT_TRUE(wince::waitUntil(wince::tickCount64() + 1));
  EXPECT_EQ(repaints, 1);
  EXPECT_TRUE(wince::setWindowRepaint(window, nullptr));
  pushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
  drain();
  EXPECT_FALSE(wince::setWindowRepaint(reinterpret_cast<HWND>(0x4), nullptr));
}

// A polling loop wakes once per step: what is queued is handed out at once, and with nothing
// queued PeekMessage sleeps once until the step is due (or an event comes) and then reads the
// desktop's events once.
TEST_F(WindowWaitTest, PeekMessageWaitsOnceAndReadsEventsOncePerWakeUp) {
  PostMessage(window, WM_USER, 0, 0);
  const wince::testing::WaitCounts before = wince::testing::WaitCountsSoFar();
  MSG message;
  ASSERT_TRUE(PeekMessage(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, static_cast<UINT>(WM_USER));
  const wince::testing::WaitCounts queued = wince::testing::WaitCountsSoFar();
  EXPECT_EQ(queued.waits, before.waits);
  EXPECT_EQ(queued.eventReads, before.eventReads);

  const uint64_t due = wince::tickCount64() + 5;
  wince::setNextStepDue(due);
  EXPECT_FALSE(PeekMessage(&message, nullptr, 0, 0, PM_REMOVE));
  const wince::testing::WaitCounts waited = wince::testing::WaitCountsSoFar();
  EXPECT_EQ(waited.waits, queued.waits + 1);
  EXPECT_EQ(waited.eventReads, queued.eventReads + 1);
  EXPECT_GE(wince::tickCount64(), due) << "the wait ends only once the step is due";
}

// Under the virtual clock PeekMessage neither sleeps nor reads the clock.
TEST_F(WindowWaitTest, PeekMessageLeavesTheVirtualClockAlone) {
  wince::useVirtualClock(7000, 1);
  wince::setNextStepDue(9000);
  const uint64_t before = wince::tickCount64();
  MSG message;
  EXPECT_FALSE(PeekMessage(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(wince::tickCount64(), before + 1);
}

}  // namespace
