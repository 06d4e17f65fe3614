/*
 * Passes the two screens' requests straight on to the game library's statics and keeps no copies,
 * so each call reads the state of that moment. The one piece of state held here is the font table,
 * which starts out pointing at the registry-backed functions in the anonymous namespace. Screen
 * size, texts, key names and images are plain forwards.
 */
#include "CustomControlsLibrary.h"

#include <utility>

#include "GameLib.h"
#include "ImageFont.h"
#include "ImageFontArray.h"
#include "InputState.h"
#include "ScreenCanvas.h"
#include "StringManager.h"
#include "win/microedition/lcdui/DCanvas.h"

using namespace zan::lang;
using zan::microedition::lcdui::DCanvas;
using zan::microedition::lcdui::DGraphicsPtr;
using zan::microedition::lcdui::DImage;
using zan::microedition::lcdui::DImagePtr;

namespace gamelib {

namespace {

// Looked up again on every call, so a font replaced in the registry takes effect at once. The
// callers below use the result unchecked: the index must name a registered font.
ImageFontPtr registryFont(int32_t index) {
  return ImageFont::registry()->get(index);
}

void setCurrentFont(int32_t index) {
  ImageFont::setCurrent(index);
}
int32_t fontHeight(int32_t index) {
  return registryFont(index)->getHeight();
}
int32_t fontStringWidth(int32_t index, DStringPtr text) {
  return registryFont(index)->stringWidth(std::move(text));
}
void fontDrawString(int32_t index, DGraphicsPtr graphics, DStringPtr text, int32_t x, int32_t y,
                    int32_t anchor) {
  registryFont(index)->drawString(std::move(graphics), std::move(text), x, y, anchor);
}

}  // namespace

CustomControlsLibrary::Fonts CustomControlsLibrary::fonts{&setCurrentFont, &fontHeight,
                                                          &fontStringWidth, &fontDrawString};

CustomControlsLibrary::Input CustomControlsLibrary::input() {
  // The values bind by position to the reference members of Input. The nine flags share one type,
  // so a swapped pair would still compile. Writing through the result changes InputState itself.
  return Input{InputState::left,        InputState::right,    InputState::up,
               InputState::down,        InputState::fire,     InputState::softKey1,
               InputState::softKey2,    InputState::anyKey,   InputState::pointerPressed,
               InputState::lastKeyCode, InputState::pointerX, InputState::pointerY};
}

void CustomControlsLibrary::resetInput() {
  ScreenCanvas::resetInput();
}

int32_t CustomControlsLibrary::screenWidth() {
  return ScreenCanvas::screenWidth;
}
int32_t CustomControlsLibrary::screenHeight() {
  return ScreenCanvas::screenHeight;
}

DStringPtr CustomControlsLibrary::getString(const char16_t* key) {
  return GameLib::stringManager->getString(new DString(key));
}

DStringPtr CustomControlsLibrary::keyName(int32_t keyCode) {
  return DCanvas::getKeyName(keyCode);
}

DintArrayPtr CustomControlsLibrary::defaultKeyCodes(int32_t action, int32_t count) {
  return DCanvas::getDefaultKeyCodes(action, count);
}

DImagePtr CustomControlsLibrary::loadImage(const char16_t* name) {
  // An object of another class also comes back as null here.
  return dynamicCast<DImage>(GameLib::loadImage(new DString(name)));
}

}  // namespace gamelib
