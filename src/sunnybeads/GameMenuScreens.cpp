// The screens built from the menu blocks: the high-score list, the level choice, help,
// settings, the choice of high-score table, and the language entry's flag.
#include <utility>

#include "GUIActionType.h"
#include "GUIAnimation.h"
#include "GUIEngine.h"
#include "GUIEventCode.h"
#include "GUIModalScreen.h"
#include "GUISlider.h"
#include "GUIVScrollBar.h"
#include "GUIWidget.h"
#include "Game.h"
#include "GameActionId.h"
#include "GameLib.h"
#include "GameMenuBlocks.h"
#include "HiscoreTable.h"
#include "ImageFont.h"
#include "ImageFontArray.h"
#include "ScreenCanvas.h"
#include "SkinPart.h"
#include "StringManager.h"
#include "WidgetState.h"
#include "win/lang/DStringBuffer.h"

namespace sunnybeads {

using gamelib::GUIActionType;
using gamelib::GUIEventCode;
using gamelib::GUIModalScreenPtr;
using gamelib::GUISlider;
using gamelib::GUIVScrollBar;
using gamelib::GUIVScrollBarPtr;
using gamelib::GUIWidget;
using gamelib::GUIWidgetPtr;
using gamelib::ScreenCanvas;
using gamelib::SkinPart;
using gamelib::WidgetState;
using zan::lang::DString;
using zan::lang::DStringPtr;
using namespace menu;

namespace {

// With a step of 8 the slider has nine positions, from 0 to 64.
constexpr int32_t kVolumeMaximum = 64;
constexpr int32_t kVolumeStep = 8;

// Shorthand for the frequent case of an action with no number and no objects.
void chainSimple(const GUIWidgetPtr& widget, int32_t code, int32_t type) {
  widget->chainAction(code, type, 0, nullptr, nullptr);
}

// Composes one marked-up line per table entry, the name aligned left and the score right. A null
// table gives an empty text.
DStringPtr hiscoreText(const HiscoreTable* table) {
  zan::lang::DStringBufferPtr text = new zan::lang::DStringBuffer();
  if (table == nullptr) return text->toString();
  // No score of 0 enters the table, so such an entry is one of the defaults: it shows the
  // default name of the language in use, not the one stored when the table was first made.
  DStringPtr defaultName;
  // Without a string table defaultName stays null, and the loop then falls back to the stored
  // names.
  if (gamelib::GameLib::stringManager) {
    // The name goes into mark-up, so it is escaped first; a markup character in it would otherwise
    // be read as part of a tag.
    defaultName = HiscoreTable::escapeForMarkup(
        gamelib::GameLib::stringManager->getString(new DString(u"EMPTY")));
  }
  for (int32_t i = 0; i < table->entryCount(); ++i) {
    text->append(u"<ALIGN ALIGN=LEFT>");
    // A score of 0 with a default name at hand takes that name; a score of 50 shows the name
    // stored with it.
    const bool placeholder = table->scoreAt(i) <= 0 && defaultName;
    text->append(placeholder ? defaultName : table->markupNameAt(i));
    text->append(u"<ALIGN ALIGN=RIGHT>");
    text->append(decimal(table->scoreAt(i)));
    text->append(u"<BR>");
  }
  return text->toString();
}

}  // namespace

// The text is composed once from the table as it stands, so scores entered later show up when the
// screen is built again.
GUIModalScreenPtr Game::createHiscoreScreen(bool arcadeScores) {
  GUIModalScreenPtr screen = createModalScreen(nullptr, key(u"BACK"), nullptr);
  chainSimple(screen, GUIEventCode::kSoftKey2, GUIActionType::kPopScreen);
  GUIWidgetPtr list = new GUIWidget(GUIWidget::kAnonymous);
  list->setSize(ScreenCanvas::screenWidth >> 1, ScreenCanvas::screenHeight);
  list->setAnchors(Anchor::kCentre, Anchor::kCentre);
  screen->addChild(list);
  // Both branches are converted to the common base pointer, because the conditional needs one
  // type. The local also holds the table while hiscoreText reads it through a raw pointer.
  zan::lang::DObjectPtr table =
      arcadeScores ? zan::lang::DObjectPtr(arcadeTable) : zan::lang::DObjectPtr(progressTable);
  list->setText(hiscoreText(zan::lang::dynamicCast<HiscoreTable>(table).rawGet()));
  // The font and the anchor are set on the text object, so they follow setText.
  list->getText()->setFont(registryFont(FontIndex::kGame));
  list->getText()->anchor = Anchor::kLeftMiddle;
  return screen;
}

// Builds one button per level with a BACK button after the last. The arcade and the progress
// choice differ in nothing but the range of action ids that the buttons fire.
GUIModalScreenPtr Game::createLevelScreen(bool arcadeGame) {
  GUIModalScreenPtr screen = createModalScreen(key(u"OK"), key(u"BACK"), nullptr);
  chainSimple(screen, GUIEventCode::kSoftKey2, GUIActionType::kPopScreen);
  chainSimple(screen, GUIEventCode::kShown, GameActionId::kLevelScreenShown);

  const int32_t width = ScreenCanvas::screenWidth, height = ScreenCanvas::screenHeight;
  GUIWidgetPtr list = new GUIWidget(kLevelListId);
  list->setSize(width, 2 * height / 3);
  list->setAnchors(Anchor::kCentre, Anchor::kCentre);
  moveFocusKeysToList(screen, list);
  screen->addChild(list);
  // The list takes the focus after it has joined the screen, as in createMainMenu, so that keys
  // reach it.
  list->setFocus(true);
  addScrollArrows(list);

  // More levels than the action ids can name would fire the ids of the next range.
  int32_t count = levelCount < 0 ? 0 : levelCount;
  // A negative level count was already turned into 0, which leaves a list with BACK alone.
  if (count > GameActionId::kLevelRange) count = GameActionId::kLevelRange;
  // The level is coded in the action id as an offset: the fifth button, i = 4, fires firstId + 4.
  const int32_t firstId = arcadeGame ? GameActionId::kArcadeLevel : GameActionId::kProgressLevel;
  const int32_t step = menuStep();
  for (int32_t i = 0; i < count; ++i) {
    // Widget ids run in step with the level index, so a level's button can be found by adding its
    // index to the first id.
    GUIWidgetPtr button = createMenuButton(new GUIWidget(kFirstLevelButtonId + i));
    makeMenuEntry(button, key(u"LEVEL_NUM"), i);
    // Players count from 1 while indices and ids count from 0, so index 0 reads as level 1. The
    // text exists once makeMenuEntry has set its key.
    button->getText()->setObject(key(u"%LEVEL_NUM%"), decimal(i + 1));
    chainSimple(button, GUIEventCode::kPulseSet, firstId + i);
    list->addChild(button);
    button->setPosition(0, i * step);
  }
  GUIWidgetPtr back = createMenuButton(nullptr);
  // The levels use the tab indices 0 to count - 1, so count puts BACK right behind them; its
  // position follows the same rule.
  makeMenuEntry(back, key(u"BACK"), count);
  chainSimple(back, GUIEventCode::kPulseSet, GUIActionType::kPopScreen);
  list->addChild(back);
  back->setPosition(0, count * step);
  list->setPadding(0, step >> 1, 0, step >> 1);

  // Runs after the buttons have been added, since it needs entries to choose from.
  list->focusFirst();
  chainSimple(list, GUIEventCode::kPointerHeld, GUIActionType::kTrackPress);
  return screen;
}

// Shows the help text in a fixed window with a scroll bar on its right. The keys arrive at the
// screen, but their scroll actions are aimed at the text.
GUIModalScreenPtr Game::createHelpScreen() {
  GUIModalScreenPtr screen = createModalScreen(key(u"OK"), key(u"DOWN"), nullptr);
  // Fire closes the screen here, because the second soft key, labelled DOWN, is taken by
  // scrolling.
  chainSimple(screen, GUIEventCode::kFire, GUIActionType::kPopScreen);

  const int32_t width = ScreenCanvas::screenWidth, height = ScreenCanvas::screenHeight;
  GUIWidgetPtr text = new GUIWidget(GUIWidget::kAnonymous);
  // Three quarters of the screen each way: 240 by 320 gives 180 by 240.
  text->setSize(width - (width >> 2), (3 * height) >> 2);
  text->setAnchors(Anchor::kCentre, Anchor::kCentre);
  text->setTextKey(key(u"HELP_STR"));
  text->getText()->lineBreaks = 1;
  text->getText()->anchor = Anchor::kJustifyTop;
  text->getText()->setFont(registryFont(FontIndex::kGame));
  screen->addChild(text);

  // Created with an empty rectangle; its real size depends on the track picture and the text's
  // height, and is set further down.
  GUIVScrollBarPtr bar = new GUIVScrollBar(text, 0, 0, 0, 0, GUIWidget::kAnonymous);
  bar->setLayer(GUIWidget::kDecorationLayer);
  const std::pair<GUIWidgetPtr, int32_t> parts[] = {
      {bar->getThumb(), MenuAnimation::kScrollThumb},
      {bar->getUpArrow(), MenuAnimation::kScrollUp},
      {bar->getDownArrow(), MenuAnimation::kScrollDown},
      {bar->getTrack(), MenuAnimation::kScrollTrack}};
  for (const auto& [part, animation] : parts) {
    part->addImageAnimation(SkinPart::kClientBackground, menuImages, animation, true, kAnyState,
                            kAnyState);
  }
  bar->setAnchors(Anchor::kRightMiddle, Anchor::kRightMiddle);
  const int32_t barWidth = menuAnimationWidth(MenuAnimation::kScrollTrack);
  // This is the height of the visible window set above, not the length of the whole help text, so
  // the bar spans exactly what is on screen.
  const int32_t textHeight = text->bounds().height;
  bar->setSize(barWidth, textHeight);
  // Anchored to the right edge and then moved in by half its width: a bar 12 wide shifts 6 to the
  // left.
  bar->setPosition(-(barWidth >> 1), 0);
  chainSimple(text, GUIEventCode::kPointerHeld, GUIActionType::kTrackPress);
  screen->addChild(bar);

  screen->bindTargetAction(text, GUIEventCode::kUp, GUIActionType::kScrollUp, 0, nullptr, nullptr);
  screen->bindTargetAction(text, GUIEventCode::kDown, GUIActionType::kScrollDown, 0, nullptr,
                           nullptr);
  // Half a window per press, 120 for a window of 240, so the lower half of the old view becomes
  // the upper half of the new one.
  screen->bindTargetAction(text, GUIEventCode::kSoftKey2, GUIActionType::kScrollDown,
                           textHeight >> 1, nullptr, nullptr);
  // The main menu builds this screen once and shows it again each time, so without this a second
  // visit would open where the last one stopped.
  screen->chainTargetAction(text, GUIEventCode::kShown, GUIActionType::kScrollToTop, 0, nullptr,
                            nullptr);
  return screen;
}

// Puts controls, the sound switch, two volume sliders and BACK in one column. The array index of
// each entry is also its tab index, so the two must be kept equal when an entry is added.
GUIModalScreenPtr Game::createSettingsScreen() {
  GUIModalScreenPtr screen = createModalScreen(key(u"OK"), key(u"BACK"), nullptr);
  chainSimple(screen, GUIEventCode::kSoftKey2, GUIActionType::kPopScreen);
  // Tied to the closing of the screen and not to a key, so that leaving by soft key or by the BACK
  // entry ends in the same action.
  chainSimple(screen, GUIEventCode::kClosed, GameActionId::kSettingsClosed);

  // Without a sound manager the entry reads as off.
  const bool soundOn = soundManager && soundManager->enabled != 0;
  constexpr int32_t kEntryCount = 5;
  GUIWidgetPtr entries[kEntryCount];
  entries[0] = createMenuButton(nullptr);
  makeMenuEntry(entries[0], key(u"CONTROLS"), 0);
  chainSimple(entries[0], GUIEventCode::kPulseSet, GameActionId::kControls);

  // The label is chosen once, from the state at build time; the id makes the entry reachable for a
  // later change of it.
  entries[1] = createMenuButton(new GUIWidget(kSoundEntryId));
  makeMenuEntry(entries[1], key(soundOn ? u"SOUND_ON" : u"SOUND_OFF"), 1);
  chainSimple(entries[1], GUIEventCode::kPulseSet, GameActionId::kSoundToggle);

  const int32_t buttonWidth = menuAnimationWidth(MenuAnimation::kButton);
  const int32_t buttonHeight = menuAnimationHeight(MenuAnimation::kButton);
  struct Volume {
    int32_t id;
    const char16_t* textKey;
    int32_t action;
  };
  // Row v becomes entry 2 + v, so sound takes place 2 and music place 3.
  const Volume volumes[] = {{kSoundVolumeId, u"SOUND_VOL", GUIActionType::kSetSoundVolume},
                            {kMusicVolumeId, u"MUSIC_VOL", GUIActionType::kSetMusicVolume}};
  for (int32_t v = 0; v < 2; ++v) {
    gamelib::GUISliderPtr slider = new GUISlider(volumes[v].id);
    // Given an existing widget, createMenuButton dresses that one, so its result is not needed;
    // with null the callers here use the widget it returns.
    createMenuButton(slider);
    slider->setSize(buttonWidth, buttonHeight);
    slider->setMinimum(0);
    slider->setMaximum(kVolumeMaximum);
    slider->setStep(kVolumeStep);
    slider->addImageAnimation(SkinPart::kClientBackground, menuImages,
                              MenuAnimation::kSliderFocused, false, WidgetState::kFocused,
                              WidgetState::kFocused);
    // Serves as the mask for the three fills below, which are told apart by these two bits: both
    // set, enabled alone, and neither. Each pattern must differ from the others under this mask
    // for one fill to apply.
    constexpr uint32_t kEnabledFocused = WidgetState::kEnabled | WidgetState::kFocused;
    slider->addImageAnimation(SkinPart::kSliderFill, menuImages, MenuAnimation::kFillFocused, false,
                              kEnabledFocused, kEnabledFocused);
    slider->addImageAnimation(SkinPart::kSliderFill, menuImages, MenuAnimation::kFillEnabled, false,
                              WidgetState::kEnabled, kEnabledFocused);
    slider->addImageAnimation(SkinPart::kSliderFill, menuImages, MenuAnimation::kFillDisabled,
                              false, kAnyState, kEnabledFocused);
    slider->setAnchors(Anchor::kTopCentre, Anchor::kTopCentre);
    makeMenuEntry(slider, key(volumes[v].textKey), 2 + v);
    // Tied to the change of value, so the volume follows while the slider is being moved and needs
    // no separate confirmation.
    withSelectSound(
        slider->chainAction(GUIEventCode::kValueChanged, volumes[v].action, 0, nullptr, nullptr));
    entries[2 + v] = slider;
  }

  entries[4] = createMenuButton(new GUIWidget(kSettingsBackId));
  makeMenuEntry(entries[4], key(u"BACK"), 4);
  chainSimple(entries[4], GUIEventCode::kPulseSet, GUIActionType::kPopScreen);

  for (const GUIWidgetPtr& entry : entries) screen->addChild(entry);
  // Runs when the array is complete, since the column is centred by the number of enabled entries.
  layOutVertically(entries, kEntryCount, menuStep(), ScreenCanvas::screenHeight);
  chainSimple(screen, GUIEventCode::kShown, GameActionId::kSettingsShown);
  entries[0]->setFocus(true);
  return screen;
}

// Offers the two tables and BACK. The first two entries fire game actions instead of pushing a
// ready-made screen; a score screen built this early would keep showing the scores of that moment.
GUIModalScreenPtr Game::createHiscoreModeScreen() {
  GUIModalScreenPtr screen = createModalScreen(key(u"OK"), key(u"BACK"), nullptr);
  chainSimple(screen, GUIEventCode::kSoftKey2, GUIActionType::kPopScreen);
  struct Entry {
    const char16_t* textKey;
    int32_t action;
  };
  // The action field takes game ids and GUI action types alike, which lets BACK share the loop
  // with the other two.
  const Entry table[] = {{u"PROGRESS_GAME", GameActionId::kProgressHiscores},
                         {u"ARCADE_GAME", GameActionId::kArcadeHiscores},
                         {u"BACK", GUIActionType::kPopScreen}};
  constexpr int32_t kEntryCount = 3;
  GUIWidgetPtr entries[kEntryCount];
  for (int32_t i = 0; i < kEntryCount; ++i) {
    entries[i] = createMenuButton(nullptr);
    makeMenuEntry(entries[i], key(table[i].textKey), i);
    chainSimple(entries[i], GUIEventCode::kPulseSet, table[i].action);
    screen->addChild(entries[i]);
  }
  layOutVertically(entries, kEntryCount, menuStep(), ScreenCanvas::screenHeight);
  entries[0]->setFocus(true);
  return screen;
}

// Gives the entry the current language's flag and name. Without an entry, or before the language
// arrays are loaded, the text stays as it is.
void Game::updateLanguageFlag(GUIWidgetPtr entry) {
  if (!entry || !languageNames || !languageCodes) return;
  // The engine's textRevision is used as the index into both language arrays, so names and codes
  // must be in the same order and the value must lie within them.
  const int32_t language = gamelib::GUIEngine::getInstance()->textRevision;
  // The mark-up refers to the picture by the name FLAG between percent signs; the setObject call
  // at the end must use the same name to fill it.
  entry->setText(
      DString::concat(u"<VALIGN ALIGN=VCENTER><ANIM SRC=%FLAG%> ", languageNames->get(language)));
  zan::microedition::lcdui::DImagePtr flag =
      zan::lang::staticCast<zan::microedition::lcdui::DImage>(
          gamelib::GameLib::loadImage(DString::concat(u"lang_", languageCodes->get(language))));
  // Without its picture the flag's name stays in the text, which shows the language is missing
  // its flag rather than failing.
  gamelib::GUIAnimationPtr animation;
  if (flag) animation = new gamelib::GUIAnimation(flag);
  // Set after setText, on the text that now holds the placeholder, and also with a null animation,
  // so that an earlier language's flag does not remain under this name.
  entry->getText()->setObject(key(u"%FLAG%"), animation);
}

}  // namespace sunnybeads
