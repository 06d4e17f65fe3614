/*
 * Keeps the screen size and the surface graphics in file-local variables that the setters replace
 * and the getters read; until they are set, the size is 240 by 320 and the graphics null.
 */
#include "GUIScreen.h"

#include "GUIInput.h"

namespace gamelib {

namespace {

// The shipped default device screen.
constexpr int32_t kDefaultWidth = 240;
constexpr int32_t kDefaultHeight = 320;

int32_t screenWidth = kDefaultWidth;
int32_t screenHeight = kDefaultHeight;

// Created on the first call, so static initialisers elsewhere can use it in any order; the
// reference lets setGraphics assign to it.
zan::microedition::lcdui::DGraphicsPtr& screenGraphics() {
  static zan::microedition::lcdui::DGraphicsPtr graphics;
  return graphics;
}

}  // namespace

int32_t GUIScreen::width() {
  return screenWidth;
}
int32_t GUIScreen::height() {
  return screenHeight;
}
zan::microedition::lcdui::DGraphicsPtr GUIScreen::graphics() {
  return screenGraphics();
}
void GUIScreen::resetInput() {
  GUIInput::clearFlags();
}

void GUIScreen::setSize(int32_t width, int32_t height) {
  screenWidth = width;
  screenHeight = height;
}

void GUIScreen::setGraphics(zan::microedition::lcdui::DGraphicsPtr graphics) {
  screenGraphics() = std::move(graphics);
}

}  // namespace gamelib
