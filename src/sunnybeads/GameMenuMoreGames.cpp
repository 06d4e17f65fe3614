// The more-games screen: three entries, each naming another game with an icon; choosing one
// pulses it and the pulse opens its link. The link texts are fetched when the screen is built.
#include "GUIActionType.h"
#include "GUIAnimation.h"
#include "GUIEventCode.h"
#include "GUIModalScreen.h"
#include "GUIWidget.h"
#include "Game.h"
#include "GameActionId.h"
#include "GameLib.h"
#include "GameMenuBlocks.h"
#include "ScreenCanvas.h"
#include "SkinPart.h"
#include "StringManager.h"
#include "win/lang/DString.h"

namespace sunnybeads {

using gamelib::GUIActionType;
using gamelib::GUIAnimation;
using gamelib::GUIAnimationPtr;
using gamelib::GUIEventCode;
using gamelib::GUIWidget;
using gamelib::GUIWidgetPtr;
using gamelib::ScreenCanvas;
using gamelib::SkinPart;
using zan::lang::DString;
using zan::lang::DStringPtr;
using namespace menu;

namespace {

constexpr int32_t kEntryCount = 3;
constexpr int32_t kEntryInset = 3;
// The focus bit of the widget state: kFocusAndPulse is 12, and taking away kPulse, 8, leaves 4.
constexpr uint32_t kFocusedBit = 4;
constexpr int32_t kFocusedFill = 0xE6D2A5;
constexpr int32_t kFocusedBorder = 0x186900;
// The icons of "img/Menu" for the entries; the first one's height limits the rows.
constexpr int32_t kEntryIcons[kEntryCount] = {14, 13, 15};

// Without a string table (a run without the game's data) the link reads as its key, as a
// missing key does.
DStringPtr linkText(int32_t entry) {
  // The entry number is appended to the key, giving MORE_GAME_URL0 to MORE_GAME_URL2.
  DStringPtr linkKey = DString::concat(key(u"MORE_GAME_URL"), entry);
  if (!gamelib::GameLib::stringManager) return linkKey;
  return gamelib::GameLib::stringManager->getString(linkKey);
}

}  // namespace

// A third of the list less one, so that three rows fit, but at most one and a half icon heights. A
// list of 280 with an icon of 40 gives min(92, 60) = 60; a list of 150 gives min(49, 60) = 49.
int32_t Game::moreGamesRowHeight(int32_t listHeight, int32_t iconHeight) {
  const int32_t row = listHeight / kEntryCount - 1;
  const int32_t limit = (3 * iconHeight) >> 1;
  return row < limit ? row : limit;
}

// Builds a list of fixed rows, sized once from the list's bounds and the first icon. Fire and tap
// set the pulse state, and the pulse action carries the link as its object.
gamelib::GUIModalScreenPtr Game::createMoreGamesScreen() {
  gamelib::GUIModalScreenPtr screen = createModalScreen(key(u"OK"), key(u"BACK"), nullptr);
  screen->chainAction(GUIEventCode::kSoftKey2, GUIActionType::kPopScreen, 0, nullptr, nullptr);

  const int32_t width = ScreenCanvas::screenWidth;
  GUIWidgetPtr list = new GUIWidget(GUIWidget::kAnonymous);
  // On a screen of 240 by 320 this makes 225 by 280.
  list->setSize(width - (width >> 4), (7 * ScreenCanvas::screenHeight) >> 3);
  list->setAnchors(Anchor::kCentre, Anchor::kCentre);
  withMoveSound(
      list->bindAction(GUIEventCode::kDown, GUIActionType::kFocusNext, 0, nullptr, nullptr));
  withMoveSound(
      list->bindAction(GUIEventCode::kUp, GUIActionType::kFocusPrevious, 0, nullptr, nullptr));
  screen->addChild(list);

  // Read after setSize, since the row height and width come from these bounds.
  const gamelib::GUIRect listBounds = list->getBounds();
  const int32_t rowHeight =
      moreGamesRowHeight(listBounds.height, menuAnimationHeight(kEntryIcons[0]));
  // A single box object is shared by the three entries, as it depends on nothing in a particular
  // row.
  GUIAnimationPtr focusedBox = new GUIAnimation(kFocusedFill, kFocusedBorder);
  for (int32_t i = 0; i < kEntryCount; ++i) {
    GUIWidgetPtr entry = new GUIWidget(GUIWidget::kAnonymous);
    entry->setTabIndex(i);
    entry->setBounds(0, i * rowHeight, listBounds.width, rowHeight);
    // The inset comes off both sides, hence twice: a row of 225 by 60 keeps 219 by 54 for its
    // text, clear of the focus border.
    entry->setClientRect(kEntryInset, kEntryInset, listBounds.width - 2 * kEntryInset,
                         rowHeight - 2 * kEntryInset, false);
    entry->setTextKey(DString::concat(key(u"MORE_GAME"), i));
    setTextLayout(entry, Anchor::kJustifyTop, FontIndex::kGame);
    putTextObject(entry, key(u"%ICON%"), new GUIAnimation(menuImages, kEntryIcons[i], true));
    // The colourless box has a pattern that fits any state; the box set next applies when the
    // focus bit is on, so the frame appears on the focused row.
    entry->addColorBox(SkinPart::kBackground, GUIAnimation::kNoColor, GUIAnimation::kNoColor,
                       kAnyState, kAnyState);
    entry->setAnimation(SkinPart::kBackground, focusedBox, kFocusedBit, kFocusedBit);
    // A tap can land on a row without the focus, so it sets focus and pulse together. Fire sets
    // the pulse alone.
    withSelectSound(entry->bindAction(GUIEventCode::kPointerPressed, GUIActionType::kSetState,
                                      kFocusAndPulse, nullptr, nullptr));
    withSelectSound(
        entry->bindAction(GUIEventCode::kFire, GUIActionType::kSetState, kPulse, nullptr, nullptr));
    // Looked up now and handed to the action, so a later change of language does not reach this
    // link until the screen is built again.
    DStringPtr link = linkText(i);
    entry->bindAction(GUIEventCode::kPulseSet, GameActionId::kOpenLink, 0, link, nullptr);
    list->addChild(entry);
  }
  list->focusFirst();
  return screen;
}

}  // namespace sunnybeads
