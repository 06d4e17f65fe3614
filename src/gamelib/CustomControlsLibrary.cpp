#include "CustomControlsLibrary.h"

#include <array>
#include <string>
#include <utility>

#include "ResourceLookup.h"

using namespace zan::lang;
using zan::microedition::lcdui::DGraphicsPtr;
using zan::microedition::lcdui::DImage;
using zan::microedition::lcdui::DImagePtr;

namespace gamelib {

namespace {

// Stand-in storage of the input state and the screen size.
struct InputStorage {
  uint8_t left = 0;
  uint8_t right = 0;
  uint8_t up = 0;
  uint8_t down = 0;
  uint8_t fire = 0;
  uint8_t softKey1 = 0;
  uint8_t softKey2 = 0;
  uint8_t anyKey = 0;
  uint8_t pointerPressed = 0;
  int32_t lastKeyCode = 0;
  int32_t pointerX = 0;
  int32_t pointerY = 0;
};
InputStorage inputStorage;

constexpr int32_t kDefaultScreenWidth = 240;
constexpr int32_t kDefaultScreenHeight = 320;
int32_t storedScreenWidth = kDefaultScreenWidth;
int32_t storedScreenHeight = kDefaultScreenHeight;

void noCurrentFont(int32_t) {}
int32_t noHeight(int32_t) {
  return 0;
}
int32_t noWidth(int32_t, DStringPtr) {
  return 0;
}
void noDrawing(int32_t, DGraphicsPtr, DStringPtr, int32_t, int32_t, int32_t) {}

// The canvas's default key table: (key code, game action), in table order.
constexpr std::array<std::pair<int32_t, int32_t>, 23> kDefaultKeyTable{{
    {49, 5}, {50, 0},     {51, 6},     {52, 2},    {53, 4},     {54, 3},    {56, 1},  {55, 7},
    {57, 8}, {10003, 12}, {10004, 11}, {10000, 9}, {10001, 10}, {10002, 4}, {37, 2},  {39, 3},
    {38, 0}, {40, 1},     {-4, 13},    {13, 4},    {10, 4},     {-2, 14},   {-3, 15},
}};
constexpr int32_t kActionCount = 16;

struct NamedRange {
  int32_t first;
  int32_t last;
  const char16_t* names[12];
};

// Keys named one by one; digits, letters, numpad digits and F-keys follow patterns below.
constexpr std::array<NamedRange, 11> kNamedKeys{{
    {8, 9, {u"Backspace", u"Tab"}},
    {12, 13, {u"Clear", u"Enter"}},
    {16, 20, {u"Shift", u"Ctrl", u"Alt", u"Pause", u"Caps Lock"}},
    {27, 27, {u"Esc"}},
    {32,
     40,
     {u"Spacebar", u"Page Up", u"Page Down", u"End", u"Home", u"Left", u"Up", u"Right", u"Down"}},
    {45, 46, {u"Insert", u"Delete"}},
    {91, 93, {u"Win L", u"Win R", u"App"}},
    {106, 107, {u"Num*", u"Num+"}},
    {109, 111, {u"Num-", u"Num.", u"Num/"}},
    {144, 145, {u"Num Lock", u"Scroll Lock"}},
    {10000, 10004, {u"Soft L", u"Soft R", u"Action", u"#", u"*"}},
}};

DStringPtr patternedKeyName(int32_t code) {
  if (code >= '0' && code <= '9') return new DString(std::u16string(1, char16_t(code)));
  if (code >= 'A' && code <= 'Z') return new DString(std::u16string(1, char16_t(code)));
  if (code >= 96 && code <= 105) return DString::concat(new DString(u"Numpad"), code - 96);
  if (code >= 112 && code <= 123) return DString::concat(new DString(u"F"), code - 111);
  return nullptr;
}

}  // namespace

CustomControlsLibrary::Fonts CustomControlsLibrary::fonts{&noCurrentFont, &noHeight, &noWidth,
                                                          &noDrawing};
StringManagerPtr CustomControlsLibrary::stringManager;

CustomControlsLibrary::Input CustomControlsLibrary::input() {
  InputStorage& s = inputStorage;
  return Input{s.left,           s.right,       s.up,       s.down,
               s.fire,           s.softKey1,    s.softKey2, s.anyKey,
               s.pointerPressed, s.lastKeyCode, s.pointerX, s.pointerY};
}

void CustomControlsLibrary::resetInput() {
  Input in = input();
  for (uint8_t* flag : {&in.left, &in.right, &in.up, &in.down, &in.fire, &in.softKey1, &in.softKey2,
                        &in.anyKey, &in.pointerPressed}) {
    *flag = 0;
  }
}

int32_t CustomControlsLibrary::screenWidth() {
  return storedScreenWidth;
}
int32_t CustomControlsLibrary::screenHeight() {
  return storedScreenHeight;
}

void CustomControlsLibrary::setScreenSize(int32_t width, int32_t height) {
  storedScreenWidth = width;
  storedScreenHeight = height;
}

DStringPtr CustomControlsLibrary::getString(const char16_t* key) {
  if (!stringManager) return new DString(key);
  return stringManager->getString(new DString(key));
}

DStringPtr CustomControlsLibrary::keyName(int32_t keyCode) {
  for (const NamedRange& range : kNamedKeys) {
    if (keyCode >= range.first && keyCode <= range.last) {
      return new DString(range.names[keyCode - range.first]);
    }
  }
  if (DStringPtr name = patternedKeyName(keyCode)) return name;
  return DString::concat(new DString(u"KEY "), keyCode);
}

DintArrayPtr CustomControlsLibrary::defaultKeyCodes(int32_t action, int32_t count) {
  if (action < 0 || action >= kActionCount || count == 0) return nullptr;
  if (count < 0) {
    count = 0;
    for (const auto& [code, mapped] : kDefaultKeyTable) count += mapped == action ? 1 : 0;
    if (count == 0) return nullptr;
  }
  DintArrayPtr codes = new DintArray(count);
  int32_t filled = 0;
  for (int32_t i = 0; i < count; ++i) codes->elementAt(i) = -1;
  for (const auto& [code, mapped] : kDefaultKeyTable) {
    if (mapped == action && filled < count) codes->elementAt(filled++) = code;
  }
  return codes;
}

DImagePtr CustomControlsLibrary::loadImage(const char16_t* name) {
  return dynamicCast<DImage>(ResourceLookup::loadImage(new DString(name)));
}

}  // namespace gamelib
