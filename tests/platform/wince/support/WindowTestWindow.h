// A registered class and one window whose procedure records every message it is handed, for
// the window stand-in's tests (run with SDL's dummy video driver).
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/RuntimeFolder.h"
#include "wince/WinCE.h"

namespace windowtest {

struct Received {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const Received&) const = default;
};

inline std::vector<Received>& received() {
  static std::vector<Received> log;
  return log;
}

// Records everything; WM_CREATE answers what the test asks, WM_PAINT validates the window,
// WM_CLOSE leaves the window alone (the test decides when it goes).
inline LRESULT createAnswer = 0;

inline LRESULT recordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  received().push_back({window, message, wParam, lParam});
  if (message == WM_CREATE) return createAnswer;
  if (message == WM_PAINT) return DefWindowProc(window, message, wParam, lParam);
  return 0;
}

inline constexpr const WCHAR* kClass = u"TestWindowClass";
inline constexpr const WCHAR* kTitle = u"Test Window";

using test_support::RuntimeFolder;

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = recordingProcedure;
    windowClass.lpszClassName = kClass;
    ASSERT_NE(RegisterClass(&windowClass), 0);
    window = CreateWindow(kClass, kTitle, WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr, nullptr,
                          nullptr);
    ASSERT_NE(window, nullptr);
    drain();
    received().clear();
  }

  void TearDown() override {
    if (window != nullptr) DestroyWindow(window);
    UnregisterClass(kClass, nullptr);
    received().clear();
  }

  // Every message waiting now, dispatched, in order; painting and the desktop's own
  // comings and goings are left out.
  std::vector<MSG> drain() {
    std::vector<MSG> taken;
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
      DispatchMessage(&message);
      if (message.message != WM_PAINT) taken.push_back(message);
    }
    return taken;
  }

  RuntimeFolder runtime;
  HWND window = nullptr;
};

}  // namespace windowtest
