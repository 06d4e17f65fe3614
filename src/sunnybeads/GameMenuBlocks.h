// The free building blocks the menu builders share: the numbers of the "img/Menu" skin, the
// sounds that actions carry, the menu entry pattern and the vertical entry layout. The blocks
// that need the game's images (buttons, screens, boxes) are members of Game
// (GameMenuBlocks.cpp).
#pragma once

#include <cstdint>

#include "GUIAction.h"
#include "GUIWidget.h"
#include "ImageFont.ptr"
#include "win/lang/DObject.h"
#include "win/lang/DString.h"
#include "win/microedition/lcdui/DImage.ptr"

namespace sunnybeads::menu {

// Animations of "img/Menu".
struct MenuAnimation {
  static constexpr int32_t kSoftKeyLabel = 0;
  static constexpr int32_t kButtonFocused = 1;
  static constexpr int32_t kButtonDisabled = 2;
  static constexpr int32_t kButton = 3;
  static constexpr int32_t kScrollArea = 4;
  static constexpr int32_t kSliderFocused = 5;
  static constexpr int32_t kFillFocused = 6;
  static constexpr int32_t kFillEnabled = 7;
  static constexpr int32_t kFillDisabled = 8;
  static constexpr int32_t kTopMark = 9;
  static constexpr int32_t kBottomMark = 10;
  static constexpr int32_t kLeftArrow = 11;
  static constexpr int32_t kRightArrow = 12;
  static constexpr int32_t kScrollTrack = 16;
  static constexpr int32_t kScrollDown = 17;
  static constexpr int32_t kScrollUp = 18;
  static constexpr int32_t kScrollThumb = 19;
};

// WidgetAnchor words: bits 0-1 horizontal (1 right, 2 centre), bits 2-3 vertical (4 bottom,
// 8 centre).
struct Anchor {
  static constexpr int32_t kTopCentre = 2;
  static constexpr int32_t kBottomCentre = 6;
  static constexpr int32_t kLeftMiddle = 8;
  static constexpr int32_t kRightMiddle = 9;
  static constexpr int32_t kCentre = 10;
  static constexpr int32_t kLeftTop = 0;
  static constexpr int32_t kJustifyTop = 3;
};

// Registry indices of the bitmap fonts.
struct FontIndex {
  static constexpr int32_t kMenu = 0;
  static constexpr int32_t kMenuRed = 1;
  static constexpr int32_t kGame = 2;
  static constexpr int32_t kScore = 3;
};

// State patterns of skins and of the "set state" action.
constexpr uint32_t kAnyState = 0;
constexpr int32_t kFocusAndPulse = 12;
constexpr int32_t kPulse = 8;

// The action with one sound: "snd/menu_move" for focus moves, "snd/menu_select" for choices.
gamelib::GUIActionPtr withSound(gamelib::GUIActionPtr action, int32_t soundId);
gamelib::GUIActionPtr withMoveSound(gamelib::GUIActionPtr action);
gamelib::GUIActionPtr withSelectSound(gamelib::GUIActionPtr action);

// The menu entry pattern without the entry's own action: the text key centred, the tab index,
// a tap focusing and pulsing the entry and fire pulsing it, both with the select sound.
void makeMenuEntry(const gamelib::GUIWidgetPtr& entry, zan::lang::DStringPtr textKey,
                   int32_t tabIndex);

// The font of the game library's registry, or null while the fonts are not loaded.
gamelib::ImageFontPtr registryFont(int32_t index);

// The picture through the game library, or null when it is missing or cannot be read (also
// while no archive is open): the menus go without it.
zan::microedition::lcdui::DImagePtr loadImageOrNull(const char16_t* name);

// The decimal text of the value.
zan::lang::DStringPtr decimal(int32_t value);

// The key as a framework string.
zan::lang::DStringPtr key(const char16_t* text);

// The list takes the up and down keys from the screen: they move the focus between its entries,
// with the move sound.
void moveFocusKeysToList(const gamelib::GUIWidgetPtr& screen, const gamelib::GUIWidgetPtr& list);

// The vertical entry layout: the entries centred as a column of the given pitch on a screen of
// that height, disabled entries taking no place.
void layOutVertically(const gamelib::GUIWidgetPtr* entries, int32_t count, int32_t step,
                      int32_t screenHeight);

}  // namespace sunnybeads::menu
