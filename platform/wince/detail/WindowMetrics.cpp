/*
 * Answers screen size and display-setting queries from an environment variable and fixed defaults
 * rather than from a real display. The setting is parsed afresh on each size query, so nothing is
 * cached between calls.
 */
#include "wince/detail/WindowMetrics.h"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace {

constexpr int kDefaultWidth = 240;
constexpr int kDefaultHeight = 320;
constexpr int kSmallestSide = 16;
constexpr int kLargestSide = 4096;
constexpr WORD kDevModeSize = sizeof(DEVMODE);

struct ScreenSize {
  int width = kDefaultWidth;
  int height = kDefaultHeight;
};

bool readSide(std::string_view text, int& side) {
  int value = 0;
  auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that is not part of the number, so the end check is
  // what rejects the "640x" left over from "480x640x".
  if (failure != std::errc{} || end != text.data() + text.size()) return false;
  if (value < kSmallestSide || value > kLargestSide) return false;
  side = value;
  return true;
}

// SUNNYBEADS_SCREEN as WxH; anything else keeps the usual screen.
ScreenSize screenSize() {
  ScreenSize size;
  const char* setting = std::getenv("SUNNYBEADS_SCREEN");
  if (setting == nullptr) return size;
  std::string_view text(setting);
  size_t separator = text.find_first_of("xX");
  if (separator == std::string_view::npos) return size;
  ScreenSize asked;
  // Both sides are read into a separate value first, so "480x9" keeps 240 x 320 instead of mixing
  // into 480 x 320.
  if (readSide(text.substr(0, separator), asked.width) &&
      readSide(text.substr(separator + 1), asked.height)) {
    size = asked;
  }
  return size;
}

}  // namespace

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN:
      return screenSize().width;
    case SM_CYSCREEN:
      return screenSize().height;
    default:
      return 0;
  }
}

LONG ChangeDisplaySettingsEx(LPCWSTR, DEVMODE* mode, HWND, DWORD flags, void*) {
  // The caller must fill in dmSize beforehand; a larger record is accepted too.
  if (mode == nullptr || mode->dmSize < kDevModeSize) return DISP_CHANGE_BADPARAM;
  if ((flags & CDS_TEST) == 0) return DISP_CHANGE_BADMODE;
  if ((mode->dmFields & DM_DISPLAYORIENTATION) != 0) mode->dmDisplayOrientation = DMDO_0;
  if ((mode->dmFields & DM_ORIENTATION) != 0) mode->dmOrientation = 0;
  return DISP_CHANGE_SUCCESSFUL;
}
