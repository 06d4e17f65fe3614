// A bitmap font stand-in for the custom-controls library's table of font calls, with a record
// of the texts drawn, and the screen size the library lays its controls out on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ScreenCanvas.h"
#include "win/lang/DString.h"

namespace stand_in_font {

// Every unit is kGlyphWidth pixels wide; every line kFontHeight high.
constexpr int32_t kGlyphWidth = 6;
constexpr int32_t kFontHeight = 10;

inline int32_t fixedHeight(int32_t) {
  return kFontHeight;
}
inline int32_t fixedWidth(int32_t, zan::lang::DStringPtr text) {
  return kGlyphWidth * text->length();
}

// A text the library drew, where and with which anchor.
struct DrawnText {
  std::string text;
  int32_t x;
  int32_t y;
  int32_t anchor;
};
// What the tests' drawing calls recorded since they last cleared it.
inline std::vector<DrawnText> drawn;

inline void useScreen(int32_t width, int32_t height) {
  gamelib::ScreenCanvas::screenWidth = width;
  gamelib::ScreenCanvas::screenHeight = height;
}

}  // namespace stand_in_font
