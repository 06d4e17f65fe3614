/*
 * Drives one test window through the message calls and checks both what the queue hands out and
 * what the window procedure was called with. Posted messages wait until they are taken and
 * dispatched, sent ones reach the procedure directly, and quit and paint messages come after the
 * posted ones. Comparing the drained messages with received() tells these routes apart. A test
 * that destroys the fixture's window sets the member to nullptr afterwards, because the handle is
 * no longer valid.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "support/WindowTestWindow.h"
#include "wince/WinCE.h"
#include "wince/WindowTesting.h"

using windowtest::Received;
using windowtest::received;

namespace {

// Numbers from WM_USER upwards are free for a program's own use, so these cannot be confused with
// system messages.
constexpr UINT kFirst = WM_USER + 1;
constexpr UINT kSecond = WM_USER + 2;
constexpr UINT kThird = WM_USER + 3;

class WindowMessagesTest : public windowtest::WindowTest {};

TEST_F(WindowMessagesTest, PostedMessagesArriveInOrderAndPeekingLeavesThem) {
  PostMessage(window, kFirst, 1, 10);
  PostMessage(window, kSecond, 2, 20);
  PostMessage(window, kThird, 3, 30);
  MSG message;
  // PM_NOREMOVE leaves the message queued, which is why the drain below still finds all three.
  ASSERT_TRUE(PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(message.message, kFirst);
  std::vector<MSG> taken = drain();
  ASSERT_EQ(taken.size(), 3u);
  EXPECT_EQ(taken[0].message, kFirst);
  EXPECT_EQ(taken[1].message, kSecond);
  EXPECT_EQ(taken[2].message, kThird);
  EXPECT_EQ(taken[2].wParam, 3u);
  EXPECT_EQ(taken[2].lParam, 30);
  EXPECT_EQ(taken[2].hwnd, window);
  // Draining dispatches as well as collects, so the procedure has seen the same three in the same
  // order.
  EXPECT_EQ(received(),
            (std::vector<Received>{
                {window, kFirst, 1, 10}, {window, kSecond, 2, 20}, {window, kThird, 3, 30}}));
  EXPECT_FALSE(PeekMessage(&message, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(WindowMessagesTest, PeekingByRangeSkipsOtherMessages) {
  PostMessage(window, kFirst, 0, 0);
  PostMessage(window, kThird, 0, 0);
  MSG message;
  // Both ends of the range are included, so kThird to kThird admits that one message and passes
  // over the older kFirst. A range of 0 to 0 means no filter.
  ASSERT_TRUE(PeekMessage(&message, nullptr, kThird, kThird, PM_REMOVE));
  EXPECT_EQ(message.message, kThird);
  ASSERT_TRUE(PeekMessage(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, kFirst);
}

TEST_F(WindowMessagesTest, GetMessageAnswersOneForMessagesAndZeroForQuitAfterThem) {
  // Quit is asked for first but must wait for the posted message. It ends a message loop by making
  // GetMessage answer 0, with the exit code 7 in wParam.
  PostQuitMessage(7);
  PostMessage(window, kFirst, 0, 0);
  MSG message;
  EXPECT_EQ(GetMessage(&message, nullptr, 0, 0), 1);
  EXPECT_EQ(message.message, kFirst);
  EXPECT_EQ(GetMessage(&message, nullptr, 0, 0), 0);
  EXPECT_EQ(message.message, WM_QUIT);
  EXPECT_EQ(message.wParam, 7u);
  // A missing message structure is an error, answered with -1 and not with the 0 that means quit.
  EXPECT_EQ(GetMessage(nullptr, nullptr, 0, 0), -1);
}

TEST_F(WindowMessagesTest, GetMessageWakesForAnSdlEvent) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.windowID = wince::testing::DesktopWindowId(window);
  // No message is posted here, so GetMessage has to translate the SDL key event itself to have
  // something to return.
  event.key.keysym.sym = SDLK_SPACE;
  SDL_PushEvent(&event);
  MSG message;
  ASSERT_EQ(GetMessage(&message, nullptr, 0, 0), 1);
  EXPECT_EQ(message.message, WM_KEYDOWN);
}

TEST_F(WindowMessagesTest, SendMessageCallsTheProcedureAtOnce) {
  PostMessage(window, kFirst, 0, 0);
  SendMessage(window, kSecond, 5, 6);
  // kSecond is recorded although kFirst was posted earlier and is still waiting. The drain then
  // finds only kFirst, because a sent message never enters the queue.
  EXPECT_EQ(received(), (std::vector<Received>{{window, kSecond, 5, 6}}));
  std::vector<MSG> taken = drain();
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0].message, kFirst);
}

TEST_F(WindowMessagesTest, DestroyWindowSendsDestroyAndForgetsTheWindow) {
  PostMessage(window, kFirst, 0, 0);
  ASSERT_TRUE(DestroyWindow(window));
  EXPECT_EQ(received(), (std::vector<Received>{{window, WM_DESTROY, 0, 0}}));
  // The message posted before the destruction went away with the window and is not delivered to a
  // dead handle.
  EXPECT_TRUE(drain().empty());
  EXPECT_EQ(wince::testing::DesktopWindowOf(window), nullptr);
  EXPECT_FALSE(PostMessage(window, kFirst, 0, 0));
  EXPECT_FALSE(DestroyWindow(window));
  window = nullptr;
}

TEST_F(WindowMessagesTest, DefaultProcedureDestroysAWindowOnClose) {
  EXPECT_EQ(DefWindowProc(window, WM_CLOSE, 0, 0), 0);
  EXPECT_EQ(received(), (std::vector<Received>{{window, WM_DESTROY, 0, 0}}));
  EXPECT_EQ(wince::testing::DesktopWindowOf(window), nullptr);
  window = nullptr;
}

TEST_F(WindowMessagesTest, UpdateWindowPaintsOnlyWhenPaintingIsDue) {
  // Showing the window is what makes painting due.
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  EXPECT_EQ(received(), (std::vector<Received>{{window, WM_PAINT, 0, 0}}));
  UpdateWindow(window);  // validated by the first paint
  EXPECT_EQ(received().size(), 1u);
}

TEST_F(WindowMessagesTest, PaintingComesAfterPostedMessages) {
  ShowWindow(window, SW_SHOW);
  PostMessage(window, kFirst, 0, 0);
  MSG message;
  ASSERT_TRUE(PeekMessage(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, kFirst);
  ASSERT_TRUE(PeekMessage(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, WM_PAINT);
  PAINTSTRUCT paint;
  // The WM_PAINT was taken but never dispatched, so this pair is what validates the window.
  // Without it painting would still be due and the last peek would find another message.
  BeginPaint(window, &paint);
  EndPaint(window, &paint);
  EXPECT_FALSE(PeekMessage(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE));
}

TEST_F(WindowMessagesTest, TheWindowShowsTheDeviceScreenEnlargedByItsScale) {
  SDL_Window* sdl = wince::testing::DesktopWindowOf(window);
  ASSERT_NE(sdl, nullptr);
  EXPECT_EQ(wince::testing::DesktopWindowOf(nullptr), nullptr);
  wince::PictureGeometry picture = wince::windowPicture(window);
  SDL_Rect desktop;
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &desktop), 0);
  // The expected scale is worked out from the usable desktop, so the test holds on any screen
  // size.
  EXPECT_EQ(picture.scale, wince::fitPicture(240, 320, desktop.w, desktop.h).scale);
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(sdl, &width, &height);
  EXPECT_EQ(width, 240 * picture.scale);
  EXPECT_EQ(height, 320 * picture.scale);
  // The client area stays in device pixels whatever the scale: at 3 the SDL window is 720 by 960,
  // and this is still 240 by 320.
  RECT client;
  ASSERT_TRUE(GetClientRect(window, &client));
  EXPECT_EQ(client.right, 240);
  EXPECT_EQ(client.bottom, 320);
}

TEST_F(WindowMessagesTest, ClassesRegisterOnceAndStayWhileTheirWindowsExist) {
  WNDCLASS again{};
  again.lpfnWndProc = windowtest::recordingProcedure;
  again.lpszClassName = windowtest::kClass;
  // The fixture's class already has this name, so a second registration answers 0. Unregistering
  // fails too while the window exists.
  EXPECT_EQ(RegisterClass(&again), 0);
  EXPECT_FALSE(UnregisterClass(windowtest::kClass, nullptr));
  EXPECT_EQ(CreateWindow(u"NoSuchClass", u"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
            nullptr);
}

TEST_F(WindowMessagesTest, CreationSendsCreateAndFailsWhenTheProcedureRefuses) {
  windowtest::createAnswer = -1;
  HWND refused = CreateWindow(windowtest::kClass, u"refused", 0, 0, 0, 10, 10, nullptr, nullptr,
                              nullptr, nullptr);
  // Put back at once, before the checks, so that windows created later are not refused as well.
  windowtest::createAnswer = 0;
  EXPECT_EQ(refused, nullptr);
  ASSERT_EQ(received().size(), 2u);
  EXPECT_EQ(received()[0].message, WM_CREATE);
  // A refused window still gets WM_DESTROY, so a procedure can release what it set up in
  // WM_CREATE.
  EXPECT_EQ(received()[1].message, WM_DESTROY);
}

TEST_F(WindowMessagesTest, FindWindowFindsTheWindowOfThisProcess) {
  EXPECT_EQ(FindWindow(windowtest::kClass, windowtest::kTitle), window);
  // A null title matches on the class alone.
  EXPECT_EQ(FindWindow(windowtest::kClass, nullptr), window);
  EXPECT_TRUE(SetForegroundWindow(reinterpret_cast<HWND>(reinterpret_cast<uintptr_t>(window) | 1)));
}

}  // namespace
