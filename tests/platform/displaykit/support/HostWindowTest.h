// A window of the window stand-in with the display kit's presenter attached, showing one red
// frame of the given size: the fixture of the tests that present through the stand-in's window.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "common/SurfacePixels.h"
#include "displaykit/DisplayKit.h"
#include "displaykit/detail/WindowPresenter.h"
#include "wince/WinCE.h"
#include "wince/WindowTesting.h"

namespace test_support {

// SetUp registers a window class, creates a visible window of it, attaches a presenter and shows a
// back buffer painted red. A derived fixture passes the size in and has to run this SetUp before
// it touches the window, the presenter or the buffer. TearDown undoes the steps in reverse.
inline LRESULT PlainProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(window, message, wParam, lParam);
}

class HostWindowTest : public ::testing::Test {
 protected:
  static constexpr uint16_t kRed = 0xF800;

  HostWindowTest(int width, int height) : width_(width), height_(height) {}

  void SetUp() override {
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = PlainProcedure;
    windowClass.lpszClassName = kClassName;
    ASSERT_NE(RegisterClass(&windowClass), 0);
    window_ = CreateWindow(kClassName, u"Presenter", WS_VISIBLE, 0, 0, width_, height_, nullptr,
                           nullptr, nullptr, nullptr);
    ASSERT_NE(window_, nullptr);
    presenter_ =
        displaykit::WindowPresenter::AttachToHostWindow(window_, width_, height_, width_, height_);
    ASSERT_TRUE(presenter_);
    backBuffer_ = displaykit::Surface::Create(width_, height_);
    paint(*backBuffer_, std::vector<uint16_t>(static_cast<size_t>(width_ * height_), kRed));
    presenter_->Show(*backBuffer_);
  }
  void TearDown() override {
    // The presenter goes before the window it draws into, and the class goes last, once no window
    // uses it.
    presenter_.reset();
    // TearDown also runs after SetUp has stopped early, when there may be no window yet.
    if (window_ != nullptr) DestroyWindow(window_);
    UnregisterClass(kClassName, nullptr);
  }

  SDL_Window* Desktop() const { return wince::testing::DesktopWindowOf(window_); }

  HWND window_ = nullptr;
  std::unique_ptr<displaykit::WindowPresenter> presenter_;
  std::unique_ptr<displaykit::Surface> backBuffer_;

 private:
  static constexpr const char16_t* kClassName = u"HostWindowTest";
  int width_;
  int height_;
};

}  // namespace test_support
