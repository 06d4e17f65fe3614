// The main menu and the in-game menu: one scrolling list of eleven entries, built with the
// screens its entries open. The in-game variant adds "CONTINUE" and "RESTART_LEVEL" at the top.
#include <utility>

#include "GUIActionType.h"
#include "GUIEventCode.h"
#include "GUIMessageBox.h"
#include "GUIModalScreen.h"
#include "GUIWidget.h"
#include "Game.h"
#include "GameActionId.h"
#include "GameMenuBlocks.h"
#include "ImageFont.h"
#include "ImageFontArray.h"
#include "ScreenCanvas.h"
#include "SkinPart.h"
#include "WidgetState.h"

namespace sunnybeads {

using gamelib::GUIActionType;
using gamelib::GUIEventCode;
using gamelib::GUIModalScreenPtr;
using gamelib::GUIWidget;
using gamelib::GUIWidgetPtr;
using gamelib::ScreenCanvas;
using gamelib::SkinPart;
using gamelib::WidgetState;
using zan::lang::DObjectPtr;
using namespace menu;

namespace {

// What an entry opens or fires when pulsed.
enum class Opens {
  // The pulse fires the row's own gameAction; the other kinds push a screen and leave that field
  // unread.
  kGameAction,
  kLevelChoice,
  kSettings,
  kHiscoreMode,
  kHelp,
  kMoreGames,
  kAbout,
  kExitQuestion
};

// One row of the menu table. The text key picks the building path, and opens decides in a later
// pass whether a pulse pushes a screen or fires gameAction.
struct MenuEntry {
  const char16_t* textKey;  // null: the language entry
  Opens opens;
  int32_t gameAction;
};

// Positions in kEntries, and also in the list's content layer, because createMainMenu adds the
// entries in table order. Moving a row in the table means changing these numbers with it.
constexpr int32_t kContinueEntry = 0;
constexpr int32_t kRestartEntry = 1;
constexpr int32_t kProgressEntry = 2;
constexpr int32_t kLanguageEntry = 4;
constexpr int32_t kEntryCount = 11;

// The row order is both the tab order and the order from top to bottom. The two in-game rows must
// stay at 0 and 1, since refreshInGameEntries uses those positions for its array of wanted states
// too.
constexpr MenuEntry kEntries[kEntryCount] = {
    {u"CONTINUE", Opens::kGameAction, GameActionId::kContinue},
    {u"RESTART_LEVEL", Opens::kGameAction, GameActionId::kRestartLevel},
    {u"PROGRESS_GAME", Opens::kGameAction, GameActionId::kProgressGame},
    {u"ARCADE_GAME", Opens::kLevelChoice, 0},
    {nullptr, Opens::kGameAction, GameActionId::kLanguageNext},
    {u"SETTINGS", Opens::kSettings, 0},
    {u"HIGHSCORES", Opens::kHiscoreMode, 0},
    {u"HELP", Opens::kHelp, 0},
    {u"MORE_GAMES", Opens::kMoreGames, 0},
    {u"ABOUT", Opens::kAbout, 0},
    {u"EXIT", Opens::kExitQuestion, 0},
};

// An arrow beside the language entry, outside its frame, that steps the language on a press.
void addLanguageArrow(const GUIWidgetPtr& entry, const gamelib::ImageManagerPtr& images,
                      int32_t animation, int32_t anchorInParent, int32_t ownAnchor,
                      int32_t action) {
  GUIWidgetPtr arrow = new GUIWidget(GUIWidget::kAnonymous);
  arrow->setFitToSkin(true);
  arrow->setLayer(GUIWidget::kDecorationLayer);
  arrow->addImageAnimation(SkinPart::kClientBackground, images, animation, true, kAnyState,
                           kAnyState);
  // The two anchors name opposite sides: the left arrow's right middle meets the entry's left
  // middle, so the arrow ends where the entry begins.
  arrow->setAnchors(anchorInParent, ownAnchor);
  // The press steps the language directly, without a detour through the entry's pulse.
  arrow->chainAction(GUIEventCode::kPointerPressed, action, 0, nullptr, nullptr);
  entry->addChild(arrow);
}

// Every enabled entry one step below the one before it; hidden ones take no place.
void placeEnabledEntries(const GUIWidgetPtr& list, int32_t step) {
  zan::util::DVectorPtr entries = list->childrenOf(GUIWidget::kContentLayer);
  int32_t y = 0;
  for (int32_t i = 0; i < entries->size(); ++i) {
    GUIWidgetPtr entry = zan::lang::staticCast<GUIWidget>(entries->elementAt(i));
    // A skipped entry keeps its old position and y does not advance. With the first two entries
    // disabled, PROGRESS_GAME lands at 0 and ARCADE_GAME at one step.
    if (!entry->hasState(WidgetState::kEnabled)) continue;
    entry->setPosition(0, y);
    y += step;
  }
}

}  // namespace

// Brings CONTINUE and RESTART_LEVEL of the existing in-game menu in line with canContinue and
// canRestartLevel, without rebuilding the menu. Does nothing while there is no such menu.
void Game::refreshInGameEntries() {
  if (!inGameMenu) return;
  GUIWidgetPtr language = inGameMenu->findChild(kLanguageEntryId, true);
  // The list has no id of its own, so it is reached as the parent of the language entry, which has
  // one.
  GUIWidgetPtr list = language ? language->getParent() : GUIWidgetPtr();
  if (!list) return;
  zan::util::DVectorPtr entries = list->childrenOf(GUIWidget::kContentLayer);
  // Both positions, 0 and 1, are read below, so at least two entries are needed.
  if (entries->size() <= kRestartEntry) return;
  // Indexed by entry position, so the order here must follow kContinueEntry and kRestartEntry.
  const bool wanted[] = {canContinue(), canRestartLevel()};
  bool changed = false;
  for (int32_t i : {kContinueEntry, kRestartEntry}) {
    GUIWidgetPtr entry = zan::lang::staticCast<GUIWidget>(entries->elementAt(i));
    const bool shown = wanted[i];
    if (entry->hasState(WidgetState::kEnabled) == shown) continue;
    // The focus is taken away before the entry is hidden, so that a hidden entry is not left
    // holding it; focusFirst below gives it to another.
    if (!shown && entry->hasState(WidgetState::kFocused)) entry->setFocus(false);
    entry->setStateNow(WidgetState::kVisible | WidgetState::kEnabled, shown);
    changed = true;
  }
  // With nothing changed the layout is left alone, and the player keeps the entry that was in
  // focus.
  if (!changed) return;
  // The order matters: the entries move first, the content rectangle is then computed from their
  // new places, and the focus is set last.
  placeEnabledEntries(list, menuStep());
  list->computeContentRect();
  list->focusFirst();
}

// Builds the list and its entries, hides those that do not apply, lays out the rest, and in a last
// pass ties each entry's pulse to a screen or an action. The screens behind the entries are
// created here, along with the menu, so reopening one shows the same object again and not a fresh
// one.
GUIModalScreenPtr Game::createMainMenu(bool inGame) {
  if (inGame && playObserver != nullptr) playObserver->inGameMenuBuilt();
  GUIModalScreenPtr screen = createModalScreen(key(u"OK"), key(u"EXIT"), nullptr);
  screen->chainAction(GUIEventCode::kShown, GameActionId::kMainMenuShown, 0, nullptr, nullptr);
  // One question box serves two ways out: the second soft key here and the EXIT entry at the end
  // of the table.
  GUIModalScreenPtr exitQuestion =
      createQuestionBox(key(u"EXIT_GAME"), GUIActionType::kExit, -1, nullptr, nullptr);
  screen->chainAction(GUIEventCode::kSoftKey2, GUIActionType::kPushScreen, 0, exitQuestion,
                      nullptr);

  const int32_t width = ScreenCanvas::screenWidth, height = ScreenCanvas::screenHeight;
  // A page is a quarter of the screen and the list is five eighths of it: at a height of 320 the
  // list shows 200 and a page moves 80, so part of the old view stays in sight.
  const int32_t pageStep = height >> 2;
  GUIWidgetPtr list = new GUIWidget(GUIWidget::kAnonymous);
  list->setSize(width, (5 * height) >> 3);
  list->setAnchors(Anchor::kCentre, Anchor::kCentre);
  addScrollArrows(list);
  moveFocusKeysToList(screen, list);
  list->chainAction(GUIEventCode::kPointerPressed, GUIActionType::kTrackPress, 0, nullptr, nullptr);
  list->chainAction(GUIEventCode::kPageUp, GUIActionType::kScrollUp, pageStep, nullptr, nullptr);
  list->chainAction(GUIEventCode::kPageDown, GUIActionType::kScrollDown, pageStep, nullptr,
                    nullptr);
  screen->addChild(list);
  // Focused once it has its parent, so the screen's key pass runs down to the list.
  list->setFocus(true);

  GUIWidgetPtr entries[kEntryCount];
  for (int32_t i = 0; i < kEntryCount; ++i) {
    const MenuEntry& spec = kEntries[i];
    if (spec.textKey == nullptr) {
      // The id lets refreshInGameEntries find this entry, and through it the list.
      entries[i] = createMenuButton(new GUIWidget(kLanguageEntryId));
      makeMenuEntry(entries[i], nullptr, i);
      entries[i]->setText(key(u"LANG"));
      // Set by hand because makeMenuEntry got no text key for this entry and the text came
      // afterwards.
      entries[i]->getText()->anchor = Anchor::kCentre;
      addLanguageArrow(entries[i], menuImages, MenuAnimation::kLeftArrow, Anchor::kLeftMiddle,
                       Anchor::kRightMiddle, GameActionId::kLanguagePrevious);
      addLanguageArrow(entries[i], menuImages, MenuAnimation::kRightArrow, Anchor::kRightMiddle,
                       Anchor::kLeftMiddle, GameActionId::kLanguageNext);
      // The left and right keys do the same as the two arrows. Choosing the entry itself steps
      // forward, through the kLanguageNext in its table row.
      entries[i]->chainAction(GUIEventCode::kLeft, GameActionId::kLanguagePrevious, 0, nullptr,
                              nullptr);
      entries[i]->chainAction(GUIEventCode::kRight, GameActionId::kLanguageNext, 0, nullptr,
                              nullptr);
    } else {
      entries[i] = createMenuButton(nullptr);
      makeMenuEntry(entries[i], key(spec.textKey), i);
    }
    list->addChild(entries[i]);
  }
  // The main menu also holds the two in-game entries, merely hidden, so the position constants fit
  // both variants.
  if (!inGame) {
    for (int32_t i : {kContinueEntry, kRestartEntry}) {
      entries[i]->setStateNow(WidgetState::kVisible | WidgetState::kEnabled, false);
    }
  }
  // With a single language there is nothing to switch to. This has to happen before the layout
  // below, or the hidden entry would leave a gap.
  if (languageCodes && languageCodes->length() == 1) {
    entries[kLanguageEntry]->setStateNow(WidgetState::kVisible | WidgetState::kEnabled, false);
  }
  entries[kProgressEntry]->getText()->setFont(registryFont(FontIndex::kMenuRed));

  const int32_t step = menuStep();
  list->setPadding(0, step >> 1, 0, step >> 1);
  placeEnabledEntries(list, step);
  list->focusFirst();

  for (int32_t i = 0; i < kEntryCount; ++i) {
    const MenuEntry& spec = kEntries[i];
    // Stays null for a plain game action, which is how the code after the switch tells the two
    // cases apart.
    DObjectPtr opened;
    switch (spec.opens) {
      case Opens::kGameAction:
        break;
      case Opens::kLevelChoice:
        // True makes the level buttons fire ids from the arcade range.
        opened = createLevelScreen(true);
        break;
      case Opens::kSettings:
        opened = createSettingsScreen();
        break;
      case Opens::kHiscoreMode:
        opened = createHiscoreModeScreen();
        break;
      case Opens::kHelp:
        opened = createHelpScreen();
        break;
      case Opens::kMoreGames:
        opened = createMoreGamesScreen();
        break;
      case Opens::kAbout:
        opened = createMessageBox(key(u"ABOUT_INFO"), key(u"OK"), GUIActionType::kNone, nullptr,
                                  GUIActionType::kNone);
        break;
      case Opens::kExitQuestion:
        opened = exitQuestion;
        break;
    }
    if (opened) {
      // Tap and fire both pulse the entry through makeMenuEntry, so this one action on the pulse
      // serves both.
      entries[i]->chainAction(GUIEventCode::kPulseSet, GUIActionType::kPushScreen, 0, opened,
                              nullptr);
    } else {
      entries[i]->chainAction(GUIEventCode::kPulseSet, spec.gameAction, 0, nullptr, nullptr);
    }
  }
  return screen;
}

}  // namespace sunnybeads
