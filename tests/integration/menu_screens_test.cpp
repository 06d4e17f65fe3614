// Every menu screen built with the real game.dat, in both languages and at both resolutions:
// the widget trees with their ids, keys, skins' layout, bound actions and their types.
#include <gtest/gtest.h>

#include "GUIEventCode.h"
#include "GUIMessageBox.h"
#include "GUISlider.h"
#include "GUIVScrollBar.h"
#include "GameActionId.h"
#include "HiscoreTable.h"
#include "ImageFontArray.h"
#include "integration/support/MenuHarness.h"

using namespace menu_test;
using gamelib::GUIActionType;
using gamelib::GUIEventCode;
using gamelib::GUIModalScreenPtr;
using gamelib::WidgetState;
using sunnybeads::Game;
using sunnybeads::GameActionId;

namespace {

// Compared with the soundId of a menu entry's tap and fire actions, of the language buttons' first
// pulse action and of the sliders' value change.
constexpr int32_t kMenuSelectSound = 9;
constexpr int32_t kMenuMoveSound = 8;

// Each constant is a type and parameter pair in the form that chainTypes and menuChainTypes yield,
// so a one-action chain can be compared whole. The parameter 12 is 8 plus 4: a tap sets the bit
// that fire sets and one more.
const TypeParameter kTapPulses{GUIActionType::kSetState, 12};
const TypeParameter kFirePulses{GUIActionType::kSetState, 8};
const TypeParameter kPop{GUIActionType::kPopScreen, 0};

// The tests compare rawGet() of the result, so they ask for the very same font object and not for
// one that merely looks alike.
gamelib::ImageFontPtr registryFont(int32_t i) {
  return gamelib::ImageFont::registry()->get(i);
}

// The chain of the event without the widget's own handlers in front of it (a slider follows
// the pointer through one).
std::vector<GUIActionPtr> menuChain(const GUIWidgetPtr& entry, int32_t code) {
  // A local copy of the chain, so leaving out the leading handlers does not touch the widget.
  std::vector<GUIActionPtr> all = chain(entry, code);
  auto own = all.begin();
  // The end test has to come first, since a chain that is empty or holds nothing but handlers
  // would otherwise be read past its end. The loop stops at the first other action, so a callback
  // further down the chain stays in the result.
  while (own != all.end() && (*own)->getType() == GUIActionType::kNone &&
         (*own)->getCallback() != nullptr) {
    ++own;
  }
  // The braces build a new vector from the iterator range, which is empty when the loop ran to the
  // end.
  return {own, all.end()};
}

// Gives the chain as plain pairs, so that one comparison covers the number of actions, their
// order, types and parameters.
std::vector<TypeParameter> menuChainTypes(const GUIWidgetPtr& entry, int32_t code) {
  std::vector<TypeParameter> out;
  for (const GUIActionPtr& a : menuChain(entry, code)) {
    out.push_back({a->getType(), a->getParameter()});
  }
  return out;
}

// The menu entry pattern: a tap focuses and pulses, fire pulses, both with the select sound.
void expectMenuEntry(const GUIWidgetPtr& entry, int32_t tabIndex) {
  EXPECT_EQ(entry->getTabIndex(), tabIndex);
  // These two assertions also guard the [0] below. A fatal failure leaves only this helper, and
  // the calling test goes on with its next statement.
  ASSERT_EQ(menuChainTypes(entry, GUIEventCode::kPointerPressed), std::vector{kTapPulses});
  ASSERT_EQ(menuChainTypes(entry, GUIEventCode::kFire), std::vector{kFirePulses});
  EXPECT_EQ(menuChain(entry, GUIEventCode::kPointerPressed)[0]->soundId, kMenuSelectSound);
  EXPECT_EQ(menuChain(entry, GUIEventCode::kFire)[0]->soundId, kMenuSelectSound);
  ASSERT_TRUE(entry->getText());
  EXPECT_EQ(entry->getText()->anchor, 10);
}

// The first action on pulse, and its object when it pushes a screen.
TypeParameter pulseAction(const GUIWidgetPtr& entry) {
  // The size is checked with EXPECT because a fatal assertion cannot be used in a function that
  // returns a value. An empty chain therefore yields a default pair, which callers compare like
  // any other result.
  std::vector<TypeParameter> c = chainTypes(entry, GUIEventCode::kPulseSet);
  EXPECT_EQ(c.size(), 1u);
  return c.empty() ? TypeParameter{} : c[0];
}

// Answers null when nothing is bound to the pulse or when its first action is not a push. The cast
// is unchecked, so it relies on the pushed object being a widget.
GUIWidgetPtr pushedScreen(const GUIWidgetPtr& entry) {
  std::vector<GUIActionPtr> c = chain(entry, GUIEventCode::kPulseSet);
  if (c.empty() || c[0]->getType() != GUIActionType::kPushScreen) return nullptr;
  return zan::lang::staticCast<GUIWidget>(c[0]->getObject());
}

// Pass null for a side that has no key: its label must then have an empty string key, and its text
// is not compared.
void expectSoftKeys(MenuHarness& h, const GUIModalScreenPtr& screen, const char* left,
                    const char* right) {
  GUIWidgetPtr l = screen->getLeftSoftKeyLabel(), r = screen->getRightSoftKeyLabel();
  EXPECT_EQ(keyOf(l), left ? left : "");
  EXPECT_EQ(keyOf(r), right ? right : "");
  if (left) {
    EXPECT_EQ(textOf(l), h.stringOf(left));
  }
  if (right) {
    EXPECT_EQ(textOf(r), h.stringOf(right));
  }
}

// Soft key 1 sends fire to the top screen (after whatever the builder chained before).
void expectSoftKey1IsFire(const GUIWidgetPtr& screen) {
  // Only the last action is compared, so the builder is free to chain others ahead of it. The
  // assertion before it keeps back() off an empty chain.
  std::vector<TypeParameter> c = chainTypes(screen, GUIEventCode::kSoftKey1);
  ASSERT_FALSE(c.empty());
  EXPECT_EQ(c.back(), (TypeParameter{GUIActionType::kBroadcastToTop, GUIEventCode::kFire}));
}

// Adds nothing to the shared fixture but gives these tests a suite name of their own, which TEST_P
// and the instantiation at the end both need.
class MenuScreensTest : public MenuTest {};

}  // namespace

// Calls no set-up itself: it reads the engine as the fixture leaves it, with the sound question as
// the single open screen.
TEST_P(MenuScreensTest, InitGuiHandsTheEngineItsServicesNamesAndTheSoundQuestion) {
  GUIEngine& e = harness_->engine();
  EXPECT_EQ(e.getStringManager().rawGet(), gamelib::GameLib::stringManager.rawGet());
  EXPECT_EQ(e.getDefaultFont().rawGet(), registryFont(0).rawGet());
  // The revision equals the index of the language under test.
  EXPECT_EQ(e.textRevision, GetParam().language);
  // This name is asked for in lower case and the following ones in upper case, and each has to be
  // found.
  EXPECT_EQ(e.getObject(text("%font_menu%")).rawGet(), registryFont(0).rawGet());
  EXPECT_EQ(e.getObject(text("%FONT_MENU_RED%")).rawGet(), registryFont(1).rawGet());
  EXPECT_EQ(e.getObject(text("%FONT_SCORE%")).rawGet(), registryFont(3).rawGet());
  EXPECT_TRUE(e.getObject(text("%LOGO%")));

  ASSERT_EQ(e.screenCount(), 1);
  GUIWidgetPtr question = e.topScreen();
  std::vector<GUIWidgetPtr> content = children(question);
  ASSERT_EQ(content.size(), 1u);
  EXPECT_EQ(keyOf(content[0]), "ENABLE_SOUND");
  EXPECT_EQ(textOf(content[0]), harness_->stringOf("ENABLE_SOUND"));
  std::vector<GUIActionPtr> yes = chain(question, GUIEventCode::kSoftKey1);
  std::vector<GUIActionPtr> no = chain(question, GUIEventCode::kSoftKey2);
  // Both sizes are asserted because the lines below index up to 2. The action that switches the
  // sound comes before the one that opens the menu.
  ASSERT_EQ(yes.size(), 3u);
  ASSERT_EQ(no.size(), 3u);
  EXPECT_EQ(yes[1]->getType(), GameActionId::kSoundOn);
  EXPECT_EQ(no[1]->getType(), GameActionId::kSoundOff);
  EXPECT_EQ(yes[2]->getType(), GUIActionType::kPushScreen);
  // Both answers must push the same menu object, so a single main menu exists whichever key is
  // pressed.
  EXPECT_EQ(yes[2]->getObject().rawGet(), no[2]->getObject().rawGet());
  GUIWidgetPtr menu = zan::lang::staticCast<GUIWidget>(yes[2]->getObject());
  EXPECT_EQ(chainTypes(menu, GUIEventCode::kShown),
            (std::vector<TypeParameter>{{GameActionId::kMainMenuShown, 0}}));
}

// The screens are closed and the flag is set before initGui runs again, so the top screen is the
// one this call opened. The flag has to be set first because initGui chooses the opening screen.
TEST_P(MenuScreensTest, FirstRunWithTwoLanguagesOpensOnTheLanguageChoice) {
  harness_->engine().closeScreens();
  game().languageNotChosen = 1;
  game().initGui(0);
  GUIWidgetPtr start = harness_->engine().topScreen();
  ASSERT_TRUE(start);
  expectSoftKeys(*harness_, zan::lang::staticCast<gamelib::GUIModalScreen>(start), "OK", nullptr);
  std::vector<GUIWidgetPtr> buttons = children(start);
  ASSERT_EQ(buttons.size(), 2u);
  const char* names[] = {"English", "Deutsch"};
  // The distance from one button to the next is the height plus a quarter of it. With a height of
  // 24 the step is 30, and on a screen 320 high the two buttons start at (320 - 60) >> 1 = 130 and
  // at 160.
  const int32_t h = game().menuAnimationHeight(3), step = h + (h >> 2);
  GUIActionPtr question;
  for (int32_t i = 0; i < 2; ++i) {
    const GUIWidgetPtr& b = buttons[static_cast<size_t>(i)];
    EXPECT_EQ(b->getId(), -1);
    EXPECT_EQ(b->getTabIndex(), i);
    EXPECT_EQ(keyOf(b), "");
    EXPECT_EQ(textOf(b), names[i]);
    EXPECT_EQ(b->bounds().y, ((GetParam().height - 2 * step) >> 1) + i * step);
    EXPECT_EQ(chainTypes(b, GUIEventCode::kPointerPressed), std::vector{kTapPulses});
    EXPECT_EQ(chainTypes(b, GUIEventCode::kFire), std::vector{kFirePulses});
    EXPECT_EQ(chainTypes(b, GUIEventCode::kSoftKey1), std::vector{kFirePulses});
    // The order matters: the language is set first, then the start screen is popped, and only then
    // is the sound question pushed. A pop after the push would take the question off again.
    std::vector<GUIActionPtr> pulse = chain(b, GUIEventCode::kPulseSet);
    ASSERT_EQ(pulse.size(), 3u);
    // The index of the language is carried in the action type, as an offset from kLanguage, and
    // not in the parameter.
    EXPECT_EQ(pulse[0]->getType(), GameActionId::kLanguage + i);
    EXPECT_EQ(pulse[0]->soundId, kMenuSelectSound);
    EXPECT_EQ(pulse[1]->getType(), GUIActionType::kPopScreen);
    EXPECT_EQ(pulse[2]->getType(), GUIActionType::kPushScreen);
    // Keeps the first button's push action, so the comparison below has its effect in the second
    // round: both languages must lead to the same question object.
    if (i == 0) question = pulse[2];
    EXPECT_EQ(pulse[2]->getObject().rawGet(), question->getObject().rawGet());
  }
  EXPECT_TRUE(buttons[0]->hasState(WidgetState::kFocused));
  GUIWidgetPtr sound = zan::lang::staticCast<GUIWidget>(question->getObject());
  EXPECT_EQ(keyOf(children(sound)[0]), "ENABLE_SOUND");
}

// Both forms of the menu hold the same eleven children in the same order. Outside a game the first
// two are hidden but not left out, so the indices used here hold for both.
TEST_P(MenuScreensTest, MainMenuListsElevenEntriesWithTheirActions) {
  for (bool inGame : {false, true}) {
    SCOPED_TRACE(inGame ? "in-game menu" : "main menu");
    GUIModalScreenPtr menu = game().createMainMenu(inGame);
    expectSoftKeys(*harness_, menu, "OK", "EXIT");
    expectSoftKey1IsFire(menu);
    // The screen itself must not bind up and down, as the list inside it moves the focus with its
    // own actions, checked below.
    EXPECT_FALSE(menu->getAction(GUIEventCode::kDown));
    EXPECT_FALSE(menu->getAction(GUIEventCode::kUp));
    std::vector<GUIWidgetPtr> content = children(menu);
    ASSERT_EQ(content.size(), 1u);
    GUIWidgetPtr list = content[0];
    EXPECT_EQ(list->bounds().width, GetParam().width);
    // Five eighths of the screen height, multiplied before the shift: 320 gives 1600 >> 3 = 200.
    EXPECT_EQ(list->bounds().height, (5 * GetParam().height) >> 3);
    EXPECT_TRUE(list->hasState(WidgetState::kFocused));
    EXPECT_EQ(chain(list, GUIEventCode::kDown)[0]->getType(), GUIActionType::kFocusNext);
    EXPECT_EQ(chain(list, GUIEventCode::kDown)[0]->soundId, kMenuMoveSound);
    EXPECT_EQ(chain(list, GUIEventCode::kUp)[0]->getType(), GUIActionType::kFocusPrevious);
    EXPECT_EQ(children(list, 1).size(), 4u);  // scroll areas and marks

    std::vector<GUIWidgetPtr> entries = children(list);
    ASSERT_EQ(entries.size(), 11u);
    // The keys stand in the order of the entries. "LANG" merely holds its place, since the loop
    // takes another branch for entry 4 and does not read it.
    const char* keys[] = {"CONTINUE",   "RESTART_LEVEL", "PROGRESS_GAME", "ARCADE_GAME",
                          "LANG",       "SETTINGS",      "HIGHSCORES",    "HELP",
                          "MORE_GAMES", "ABOUT",         "EXIT"};
    const int32_t step = game().menuStep();
    // Advances for shown entries only, so a hidden one must leave no gap. In the main menu entry 2
    // is expected at 0 and entry 3 at one step; in the in-game menu they are at two and three
    // steps.
    int32_t y = 0;
    for (int32_t i = 0; i < 11; ++i) {
      const GUIWidgetPtr& entry = entries[static_cast<size_t>(i)];
      SCOPED_TRACE(i);
      expectMenuEntry(entry, i);
      // The language entry is found by its id and shows a text that changes, so its id is checked
      // instead of a string key. Its left and right keys must do the same as a tap on the two
      // arrows, which lie in layer 1.
      if (i == 4) {
        EXPECT_EQ(entry->getId(), Game::kLanguageEntryId);
        EXPECT_EQ(chainTypes(entry, GUIEventCode::kLeft),
                  (std::vector<TypeParameter>{{GameActionId::kLanguagePrevious, 0}}));
        EXPECT_EQ(chainTypes(entry, GUIEventCode::kRight),
                  (std::vector<TypeParameter>{{GameActionId::kLanguageNext, 0}}));
        std::vector<GUIWidgetPtr> arrows = children(entry, 1);
        ASSERT_EQ(arrows.size(), 2u);
        EXPECT_EQ(chainTypes(arrows[0], GUIEventCode::kPointerPressed),
                  (std::vector<TypeParameter>{{GameActionId::kLanguagePrevious, 0}}));
        EXPECT_EQ(chainTypes(arrows[1], GUIEventCode::kPointerPressed),
                  (std::vector<TypeParameter>{{GameActionId::kLanguageNext, 0}}));
      } else {
        EXPECT_EQ(entry->getId(), -1);
        EXPECT_EQ(keyOf(entry), keys[i]);
        EXPECT_EQ(textOf(entry), harness_->stringOf(keys[i]));
      }
      const bool shown = inGame || i >= 2;
      EXPECT_EQ(entry->hasState(WidgetState::kVisible | WidgetState::kEnabled), shown);
      if (shown) {
        EXPECT_EQ(entry->bounds().y, y);
        y += step;
      }
    }
    EXPECT_EQ(entries[2]->getText()->getFont().rawGet(), registryFont(1).rawGet());
    // The focus starts on the first entry that is shown: entry 0 in a game, entry 2 otherwise. The
    // list's own record of its focused child has to agree with that entry's state.
    EXPECT_TRUE(entries[inGame ? 0 : 2]->hasState(WidgetState::kFocused));
    EXPECT_EQ(list->getFocusedChild().rawGet(), entries[inGame ? 0 : 2].rawGet());

    EXPECT_EQ(pulseAction(entries[0]), (TypeParameter{GameActionId::kContinue, 0}));
    EXPECT_EQ(pulseAction(entries[1]), (TypeParameter{GameActionId::kRestartLevel, 0}));
    EXPECT_EQ(pulseAction(entries[2]), (TypeParameter{GameActionId::kProgressGame, 0}));
    // A pulse on the language entry steps to the next language, the same action as its right key.
    EXPECT_EQ(pulseAction(entries[4]), (TypeParameter{GameActionId::kLanguageNext, 0}));
    // The remaining entries, those that open a screen instead of sending an action to the game.
    for (int32_t i : {3, 5, 6, 7, 8, 9, 10}) {
      EXPECT_EQ(pulseAction(entries[static_cast<size_t>(i)]).first, GUIActionType::kPushScreen)
          << i;
      EXPECT_TRUE(pushedScreen(entries[static_cast<size_t>(i)])) << i;
    }
    // The level choice of the arcade game, settings, table choice, help, about, exit question.
    EXPECT_EQ(
        chainTypes(children(children(pushedScreen(entries[3]))[0])[0], GUIEventCode::kPulseSet)[0]
            .first,
        GameActionId::kArcadeLevel);
    // The first child of each pushed screen identifies it by its string key, which shows that the
    // entry leads to the right screen.
    EXPECT_EQ(keyOf(children(pushedScreen(entries[5]))[0]), "CONTROLS");
    EXPECT_EQ(keyOf(children(pushedScreen(entries[6]))[0]), "PROGRESS_GAME");
    EXPECT_EQ(keyOf(children(pushedScreen(entries[7]))[0]), "HELP_STR");
    // The checked cast comes first because the unchecked one below would treat a widget of another
    // type as a message box.
    GUIWidgetPtr about = pushedScreen(entries[9]);
    ASSERT_TRUE(zan::lang::dynamicCast<gamelib::GUIMessageBox>(about));
    EXPECT_EQ(keyOf(zan::lang::staticCast<gamelib::GUIMessageBox>(about)->getTextWidget()),
              "ABOUT_INFO");
    GUIWidgetPtr exitQuestion = pushedScreen(entries[10]);
    EXPECT_EQ(keyOf(children(exitQuestion)[0]), "EXIT_GAME");
    std::vector<GUIActionPtr> softKey2 = chain(menu, GUIEventCode::kSoftKey2);
    ASSERT_EQ(softKey2.size(), 1u);
    // The right soft key and the last entry must share one question object, so both ways out ask
    // the same thing.
    EXPECT_EQ(softKey2[0]->getObject().rawGet(), exitQuestion.rawGet());
    // Either answer closes the question before its own action runs; the left soft key then exits.
    EXPECT_EQ(chainTypes(exitQuestion, GUIEventCode::kSoftKey1),
              (std::vector<TypeParameter>{kPop, {GUIActionType::kExit, 0}}));
    EXPECT_EQ(chainTypes(exitQuestion, GUIEventCode::kSoftKey2),
              (std::vector<TypeParameter>{kPop, {-1, 0}}));
  }
}

// The one-item lists replace those of the game before the menu is built, because the entry's
// visibility is decided while building.
TEST_P(MenuScreensTest, WithOneLanguageTheLanguageEntryTakesNoPlace) {
  game().languageCodes = gamelib::StringManager::split(text("en"), u';');
  game().languageNames = gamelib::StringManager::split(text("English"), u';');
  std::vector<GUIWidgetPtr> entries = children(children(game().createMainMenu(false))[0]);
  // The entry stays in the list at index 4, only hidden and unable to take the focus, so the
  // indices of the later entries do not shift.
  EXPECT_FALSE(entries[4]->hasState(WidgetState::kVisible));
  EXPECT_FALSE(entries[4]->isFocusable());
  // Entries 0 and 1 are hidden outside a game and entry 4 is hidden here, so entries 2 and 3 take
  // 0 and one step, and entry 5 follows at two steps instead of three.
  EXPECT_EQ(entries[5]->bounds().y, 2 * game().menuStep());
}

TEST_P(MenuScreensTest, LanguageEntryShowsTheFlagAndNameOfTheLanguageInUse) {
  GUIWidgetPtr menu = game().createMainMenu(false);
  // The entry lies inside the list and not directly in the menu, hence the search with true. The
  // level list, a direct child of its screen, is found with false.
  GUIWidgetPtr entry = menu->findChild(Game::kLanguageEntryId, true);
  ASSERT_TRUE(entry);
  // A freshly built entry still holds this placeholder. Whoever shows the menu has to call
  // updateLanguageFlag to get the flag and the name.
  EXPECT_EQ(textOf(entry), "LANG");
  game().updateLanguageFlag(entry);
  const std::string name = GetParam().language == 0 ? "English" : "Deutsch";
  EXPECT_EQ(textOf(entry), "<VALIGN ALIGN=VCENTER><ANIM SRC=%FLAG%> " + name);
  // The markup names the flag in upper case and the lookup here is in lower case, so the text's
  // object names have to match regardless of case.
  zan::lang::DObjectPtr flag = entry->getText()->findObject(text("%flag%"));
  ASSERT_TRUE(zan::lang::dynamicCast<gamelib::GUIAnimation>(flag));
  EXPECT_EQ(zan::lang::staticCast<gamelib::GUIAnimation>(flag)->getKind(),
            gamelib::GUIAnimation::kImage);
}

TEST_P(MenuScreensTest, LevelChoiceHasOneButtonPerLevelAndBack) {
  const int32_t n = game().levelCount;
  // With no level the list would hold only the back button, and the checks on level buttons would
  // pass without looking at one.
  ASSERT_GE(n, 1);
  for (bool arcade : {true, false}) {
    GUIModalScreenPtr screen = game().createLevelScreen(arcade);
    expectSoftKeys(*harness_, screen, "OK", "BACK");
    EXPECT_EQ(chainTypes(screen, GUIEventCode::kSoftKey2), std::vector{kPop});
    EXPECT_EQ(chainTypes(screen, GUIEventCode::kShown),
              (std::vector<TypeParameter>{{GameActionId::kLevelScreenShown, 0}}));
    GUIWidgetPtr list = screen->findChild(Game::kLevelListId, false);
    ASSERT_TRUE(list);
    // Multiplied before the division, so only the final result is rounded down: 320 gives 640 / 3
    // = 213.
    EXPECT_EQ(list->bounds().height, 2 * GetParam().height / 3);
    EXPECT_EQ(chainTypes(list, GUIEventCode::kPointerHeld),
              (std::vector<TypeParameter>{{GUIActionType::kTrackPress, 0}}));
    std::vector<GUIWidgetPtr> buttons = children(list);
    ASSERT_EQ(static_cast<int32_t>(buttons.size()), n + 1);
    const int32_t step = game().menuStep();
    // Runs to n inclusive, as the back button follows the n level buttons. Positions count from
    // the top of the list and not of the screen, so the first button is at 0.
    for (int32_t i = 0; i <= n; ++i) {
      const GUIWidgetPtr& b = buttons[static_cast<size_t>(i)];
      expectMenuEntry(b, i);
      EXPECT_EQ(b->bounds().y, i * step);
      if (i == n) {
        EXPECT_EQ(keyOf(b), "BACK");
        EXPECT_EQ(pulseAction(b), kPop);
        continue;
      }
      // Ids and action types count levels from 0, while the number shown counts from 1: button 0
      // has the id kFirstLevelButtonId and shows "1".
      EXPECT_EQ(b->getId(), Game::kFirstLevelButtonId + i);
      EXPECT_EQ(keyOf(b), "LEVEL_NUM");
      EXPECT_EQ(
          narrow(zan::lang::staticCast<DString>(b->getText()->findObject(text("%LEVEL_NUM%")))),
          std::to_string(i + 1));
      // The level travels as an offset in the action type and the parameter stays 0. Arcade and
      // journey use different bases, which is how the handler can tell them apart.
      EXPECT_EQ(pulseAction(b),
                (TypeParameter{
                    (arcade ? GameActionId::kArcadeLevel : GameActionId::kProgressLevel) + i, 0}));
    }
    EXPECT_TRUE(buttons[0]->hasState(WidgetState::kFocused));
  }
}

TEST_P(MenuScreensTest, SettingsEntriesCarryTheIdsTheirHandlersLookFor) {
  for (bool soundOn : {false, true}) {
    // The sound state has to be in place before the screen is built, because the key of the second
    // entry is chosen from it at that moment.
    game().soundManager = new gamelib::SoundManager();
    game().soundManager->enabled = soundOn ? 1 : 0;
    GUIModalScreenPtr screen = game().createSettingsScreen();
    expectSoftKeys(*harness_, screen, "OK", "BACK");
    EXPECT_EQ(chainTypes(screen, GUIEventCode::kSoftKey2), std::vector{kPop});
    EXPECT_EQ(chainTypes(screen, GUIEventCode::kClosed),
              (std::vector<TypeParameter>{{GameActionId::kSettingsClosed, 0}}));
    EXPECT_EQ(chainTypes(screen, GUIEventCode::kShown),
              (std::vector<TypeParameter>{{GameActionId::kSettingsShown, 0}}));
    std::vector<GUIWidgetPtr> entries = children(screen);
    ASSERT_EQ(entries.size(), 5u);
    // Ids are not tab indices: the first entry has no id of its own (-1), so the ids 0 to 2 belong
    // to entries 1 to 3.
    const int32_t ids[] = {-1, 0, 1, 2, Game::kSettingsBackId};
    const char* keys[] = {"CONTROLS", soundOn ? "SOUND_ON" : "SOUND_OFF", "SOUND_VOL", "MUSIC_VOL",
                          "BACK"};
    const int32_t step = game().menuStep();
    for (int32_t i = 0; i < 5; ++i) {
      const GUIWidgetPtr& e = entries[static_cast<size_t>(i)];
      expectMenuEntry(e, i);
      EXPECT_EQ(e->getId(), ids[i]);
      EXPECT_EQ(keyOf(e), keys[i]);
      // The five entries are centred as one column. With a height of 320 and a step of 30 the
      // first is at (320 - 150) >> 1 = 85 and the last at 205.
      EXPECT_EQ(e->bounds().y, ((GetParam().height - 5 * step) >> 1) + i * step);
    }
    // The first entry carries -1, so a back entry with the same id could not be told from it in a
    // search by id.
    EXPECT_NE(ids[4], -1);
    for (int32_t id : {0, 1, 2}) {
      EXPECT_EQ(screen->findChild(id, false).rawGet(),
                entries[static_cast<size_t>(id + 1)].rawGet());
    }
    EXPECT_EQ(pulseAction(entries[0]), (TypeParameter{GameActionId::kControls, 0}));
    EXPECT_EQ(pulseAction(entries[1]), (TypeParameter{GameActionId::kSoundToggle, 0}));
    EXPECT_EQ(pulseAction(entries[4]), kPop);
    const int32_t volumeTypes[] = {GUIActionType::kSetSoundVolume, GUIActionType::kSetMusicVolume};
    for (int32_t v = 0; v < 2; ++v) {
      gamelib::GUISliderPtr slider =
          zan::lang::dynamicCast<gamelib::GUISlider>(entries[static_cast<size_t>(2 + v)]);
      ASSERT_TRUE(slider);
      // From 0 to 64 in steps of 8 the slider has nine positions, both ends included.
      EXPECT_EQ(slider->getMinimum(), 0);
      EXPECT_EQ(slider->getMaximum(), 64);
      EXPECT_EQ(slider->getStep(), 8);
      // Fire still pulses a slider like other entries, but nothing is bound to that pulse; the
      // volume follows the value change checked below.
      EXPECT_FALSE(slider->getAction(GUIEventCode::kPulseSet));
      // The slider's own pointer handler stays first, so a tap on the track still moves it.
      EXPECT_EQ(chain(slider, GUIEventCode::kPointerPressed)[0]->getCallback(),
                &gamelib::GUISlider::onPointer);
      std::vector<GUIActionPtr> changed = chain(slider, GUIEventCode::kValueChanged);
      ASSERT_EQ(changed.size(), 1u);
      EXPECT_EQ(changed[0]->getType(), volumeTypes[v]);
      EXPECT_EQ(changed[0]->soundId, kMenuSelectSound);
      EXPECT_EQ(slider->bounds().width, game().menuAnimationWidth(3));
      EXPECT_EQ(slider->bounds().height, game().menuAnimationHeight(3));
    }
    EXPECT_TRUE(entries[0]->hasState(WidgetState::kFocused));
  }
}

TEST_P(MenuScreensTest, HiscoreTableChoiceAndList) {
  GUIModalScreenPtr choice = game().createHiscoreModeScreen();
  expectSoftKeys(*harness_, choice, "OK", "BACK");
  std::vector<GUIWidgetPtr> entries = children(choice);
  ASSERT_EQ(entries.size(), 3u);
  const char* keys[] = {"PROGRESS_GAME", "ARCADE_GAME", "BACK"};
  const TypeParameter actions[] = {
      {GameActionId::kProgressHiscores, 0}, {GameActionId::kArcadeHiscores, 0}, kPop};
  for (int32_t i = 0; i < 3; ++i) {
    expectMenuEntry(entries[static_cast<size_t>(i)], i);
    EXPECT_EQ(keyOf(entries[static_cast<size_t>(i)]), keys[i]);
    EXPECT_EQ(pulseAction(entries[static_cast<size_t>(i)]), actions[i]);
  }
  EXPECT_TRUE(entries[0]->hasState(WidgetState::kFocused));

  sunnybeads::HiscoreTablePtr progress = new sunnybeads::HiscoreTable();
  progress->reset(text("hs-test"), 3, text("Nobody"));
  // The name holds a markup character on purpose. The list is one marked-up text, so the sign must
  // appear as &lt; there or it would be read as the start of a tag.
  progress->add(text("A<b"), 120);
  sunnybeads::HiscoreTablePtr arcade = new sunnybeads::HiscoreTable();
  arcade->reset(text("hsa-test"), 1, text("Nobody"));
  // Both tables have to be set before the list is built from them. The progress table has one real
  // line and two default ones, the arcade table a single default line.
  game().progressTable = progress;
  game().arcadeTable = arcade;
  for (bool arcadeScores : {false, true}) {
    GUIModalScreenPtr list = game().createHiscoreScreen(arcadeScores);
    expectSoftKeys(*harness_, list, nullptr, "BACK");
    EXPECT_EQ(chainTypes(list, GUIEventCode::kSoftKey2), std::vector{kPop});
    std::vector<GUIWidgetPtr> content = children(list);
    ASSERT_EQ(content.size(), 1u);
    EXPECT_EQ(keyOf(content[0]), "");
    EXPECT_EQ(content[0]->getText()->anchor, 8);
    EXPECT_EQ(content[0]->getText()->getFont().rawGet(), registryFont(2).rawGet());
    // A line of 0 points is a default one: it shows the default name of the language in use,
    // whatever name the table was made with.
    const std::string empty =
        "<ALIGN ALIGN=LEFT>" + harness_->stringOf("EMPTY") + "<ALIGN ALIGN=RIGHT>0<BR>";
    EXPECT_EQ(textOf(content[0]),
              arcadeScores ? empty
                           : "<ALIGN ALIGN=LEFT>A&lt;b<ALIGN ALIGN=RIGHT>120<BR>" + empty + empty);
  }
}

TEST_P(MenuScreensTest, HelpScrollsItsTextWithKeysAndBar) {
  GUIModalScreenPtr help = game().createHelpScreen();
  expectSoftKeys(*harness_, help, "OK", "DOWN");
  // Fire closes the help because the right soft key, which goes back on other screens, pages down
  // here.
  EXPECT_EQ(chainTypes(help, GUIEventCode::kFire), std::vector{kPop});
  std::vector<GUIWidgetPtr> content = children(help);
  ASSERT_EQ(content.size(), 1u);
  GUIWidgetPtr textWidget = content[0];
  EXPECT_EQ(keyOf(textWidget), "HELP_STR");
  EXPECT_EQ(textWidget->getText()->lineBreaks, 1);
  EXPECT_EQ(textWidget->getText()->anchor, 3);
  // Kept for the checks below: the scroll bar must be as tall as the text, and a page is half of
  // it. A screen 320 high gives 240 and a page of 120.
  const int32_t textHeight = textWidget->bounds().height;
  EXPECT_EQ(textHeight, (3 * GetParam().height) >> 2);
  std::vector<GUIWidgetPtr> decoration = children(help, 1);
  ASSERT_EQ(decoration.size(), 1u);
  ASSERT_TRUE(zan::lang::dynamicCast<gamelib::GUIVScrollBar>(decoration[0]));
  EXPECT_EQ(decoration[0]->bounds().height, textHeight);
  EXPECT_EQ(chainTypes(help, GUIEventCode::kDown),
            (std::vector<TypeParameter>{{GUIActionType::kScrollDown, 0}}));
  EXPECT_EQ(chainTypes(help, GUIEventCode::kUp),
            (std::vector<TypeParameter>{{GUIActionType::kScrollUp, 0}}));
  EXPECT_EQ(chainTypes(help, GUIEventCode::kSoftKey2),
            (std::vector<TypeParameter>{{GUIActionType::kScrollDown, textHeight >> 1}}));
  // The action is bound to the screen but has to scroll the text widget, so its target is checked
  // as well.
  EXPECT_EQ(chain(help, GUIEventCode::kSoftKey2)[0]->getTarget().rawGet(), textWidget.rawGet());
  // Scrolling to the top comes last among the actions on showing, so a help screen opened again
  // starts at its beginning.
  EXPECT_EQ(chainTypes(help, GUIEventCode::kShown).back(),
            (TypeParameter{GUIActionType::kScrollToTop, 0}));
}

TEST_P(MenuScreensTest, MessageBoxSoftKeysCloseThenAct) {
  gamelib::GUIMessageBoxPtr box =
      game().createMessageBox(text("ABOUT_INFO"), text("OK"), 0, text("BACK"), 0x10463);
  // The codes given to createMessageBox become the types of the second action unchanged. The pop
  // comes first, so a screen opened by that action would not be the one taken off.
  EXPECT_EQ(chainTypes(box, GUIEventCode::kSoftKey1), (std::vector<TypeParameter>{kPop, {0, 0}}));
  EXPECT_EQ(chainTypes(box, GUIEventCode::kSoftKey2),
            (std::vector<TypeParameter>{kPop, {0x10463, 0}}));
  // Fire is passed on as the left soft key's event instead of repeating its actions, so both run
  // the same chain.
  EXPECT_EQ(chainTypes(box, GUIEventCode::kFire),
            (std::vector<TypeParameter>{{GUIActionType::kSendEvent, GUIEventCode::kSoftKey1}}));
  EXPECT_EQ(box->getTextWidget()->getText()->getFont().rawGet(), registryFont(2).rawGet());
}

// Runs each test once per setting; the tests read the language, width and height of the current
// one through GetParam().
INSTANTIATE_TEST_SUITE_P(Settings, MenuScreensTest, ::testing::ValuesIn(allSettings()), nameOf);
