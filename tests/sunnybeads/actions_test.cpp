/*
 * Fires menu actions at a game and checks what each one changes: language, sound, settings, links,
 * high scores and the screen stack. An action carries an id, optionally the widget it came from
 * and a piece of data; ranges such as the languages put an index into the id. The fixture's fire()
 * delivers a single action, while the last test chains several on one widget to check their order.
 * Results are read from the game, the engine and the stored settings, so a test can tell a change
 * in memory from one that was also saved.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "GUIActionType.h"
#include "GUIEventCode.h"
#include "GameActionId.h"
#include "LinkOpenerChoice.h"
#include "WidgetState.h"
#include "sunnybeads/support/ActionPassFixture.h"
#include "win/microedition/rms/DRecordStore.h"

using namespace sunnybeads;
using gamelib::GUIActionType;
using gamelib::GUIEventCode;
using gamelib::GUIWidget;
using gamelib::GUIWidgetPtr;
using gamelib::WidgetState;
using zan::lang::DString;

namespace {

// Adds a small settings screen and a way to look at its entries to the shared fixture.
class ActionsTest : public test::ActionPassFixture {
 protected:
  // The settings screen as the action pass finds it: the sound entry and two sliders.
  static GUIWidgetPtr settingsScreen() {
    GUIWidgetPtr screen = new GUIWidget(GUIWidget::kAnonymous);
    for (int32_t id : {0, 1, 2}) screen->addChild(new GUIWidget(id));
    return screen;
  }
  static bool enabled(const GUIWidgetPtr& screen, int32_t id) {
    // Reads the pending state, which is where a handler's request to enable or disable a widget
    // shows up.
    return screen->findChild(id, false)->hasPendingState(WidgetState::kEnabled);
  }
};

TEST_F(ActionsTest, LanguageChoiceLoadsTheTableThenSetsTheRevisionAndStoresIt) {
  // The id is kLanguage plus the language's index, and the same index ends up in textRevision and
  // in the store: 1 for the table whose word is "Ja".
  fire(GameActionId::kLanguage + 1);
  EXPECT_EQ(word(), u"Ja");
  // The engine and the library must hold the very same string manager, so the raw pointers are
  // compared.
  EXPECT_EQ(engine->getStringManager().rawGet(), gamelib::GameLib::stringManager.rawGet());
  EXPECT_EQ(engine->textRevision, 1);
  EXPECT_EQ(game->loadLanguageId(), 1);
}

TEST_F(ActionsTest, ALanguageWhoseTableFailsChangesNothing) {
  // Switches to language 1 first; otherwise an unchanged state could not be told from a reset to
  // the default.
  fire(GameActionId::kLanguage + 1);
  fire(GameActionId::kLanguage + 2);  // damaged table
  EXPECT_EQ(word(), u"Ja");
  EXPECT_EQ(engine->textRevision, 1);
  EXPECT_EQ(game->loadLanguageId(), 1);
  // Replacing the code in the list makes the lookup itself fail, a different path from the damaged
  // table above.
  game->languageCodes->set(2, new DString(u"missing"));
  fire(GameActionId::kLanguage + 2);  // no table at all
  EXPECT_EQ(word(), u"Ja");
  EXPECT_EQ(engine->textRevision, 1);
  EXPECT_EQ(game->loadLanguageId(), 1);
}

TEST_F(ActionsTest, LanguageIdsBeyondTheListedLanguagesDoNothing) {
  // Three languages are listed, so index 3 is the first one beyond them; the next line tries the
  // last id of the range. Neither may reach the store, which still reports that no language was
  // saved.
  fire(GameActionId::kLanguage + 3);
  fire(GameActionId::kLanguage + GameActionId::kLanguageRange - 1);
  EXPECT_EQ(word(), u"Yes");
  EXPECT_EQ(engine->textRevision, 0);
  EXPECT_EQ(game->loadLanguageId(), Game::kNoLanguageId);
}

TEST_F(ActionsTest, PreviousAndNextLanguageFormARing) {
  // The number of names sets the size of the ring. With two, previous from 0 wraps to 1 and next
  // from 1 wraps to 0, so the damaged third table is not reached.
  game->languageNames = names({u"English", u"Deutsch"});
  fire(GameActionId::kLanguagePrevious);
  EXPECT_EQ(engine->textRevision, 1);
  EXPECT_EQ(word(), u"Ja");
  fire(GameActionId::kLanguageNext);
  EXPECT_EQ(engine->textRevision, 0);
  EXPECT_EQ(word(), u"Yes");
  EXPECT_EQ(game->loadLanguageId(), 0);
}

TEST_F(ActionsTest, WithOneLanguageBothStepsKeepItAndStillStoreIt) {
  // With a single name each step lands on 0 again, yet the store goes from no language to 0.
  game->languageNames = names({u"English"});
  fire(GameActionId::kLanguageNext);
  EXPECT_EQ(engine->textRevision, 0);
  EXPECT_EQ(game->loadLanguageId(), 0);
  fire(GameActionId::kLanguagePrevious);
  EXPECT_EQ(engine->textRevision, 0);
}

TEST_F(ActionsTest, AnArrowOfTheLanguageEntryUpdatesItsParentEntry) {
  game->languageNames = names({u"English", u"Deutsch"});
  GUIWidgetPtr entry = new GUIWidget(Game::kLanguageEntryId);
  // The arrow is the source of the action but has no text of its own to update; the handler has to
  // go up to the parent, which is recognised by kLanguageEntryId.
  GUIWidgetPtr arrow = new GUIWidget(GUIWidget::kAnonymous);
  entry->addChild(arrow);
  fire(GameActionId::kLanguageNext, arrow);
  ASSERT_TRUE(entry->getText());
  EXPECT_NE(textOf(entry->getText()->getString()).find(u"Deutsch"), std::u16string::npos);
}

TEST_F(ActionsTest, MainMenuShownFindsTheLanguageEntryAnywhereBelow) {
  // The entry sits two levels down, so a search of the menu's direct children would miss it.
  GUIWidgetPtr menu = new GUIWidget(GUIWidget::kAnonymous);
  GUIWidgetPtr column = new GUIWidget(GUIWidget::kAnonymous);
  GUIWidgetPtr entry = new GUIWidget(Game::kLanguageEntryId);
  menu->addChild(column);
  column->addChild(entry);
  fire(GameActionId::kMainMenuShown, menu);
  ASSERT_TRUE(entry->getText());
  EXPECT_NE(textOf(entry->getText()->getString()).find(u"English"), std::u16string::npos);
}

TEST_F(ActionsTest, SoundAnswersSetTheEnabledFlag) {
  // The fixture starts with the sound off, so switching it on comes first to show a real change.
  fire(GameActionId::kSoundOn);
  EXPECT_EQ(game->soundManager->enabled, 1);
  fire(GameActionId::kSoundOff);
  EXPECT_EQ(game->soundManager->enabled, 0);
}

TEST_F(ActionsTest, SettingsShownReflectTheSoundAndToggleSwitchesIt) {
  GUIWidgetPtr settings = settingsScreen();
  fire(GameActionId::kSettingsShown, settings);
  // The text key is compared, not the translated text, so the result does not depend on the
  // language.
  EXPECT_EQ(textOf(settings->findChild(0, false)->getText()->getKey()), u"SOUND_OFF");
  EXPECT_FALSE(enabled(settings, 1));
  EXPECT_FALSE(enabled(settings, 2));

  // The toggle is fired from the sound entry, yet the two sliders beside it have to follow the
  // flag as well.
  fire(GameActionId::kSoundToggle, settings->findChild(0, false));
  EXPECT_EQ(game->soundManager->enabled, 1);
  EXPECT_EQ(textOf(settings->findChild(0, false)->getText()->getKey()), u"SOUND_ON");
  EXPECT_TRUE(enabled(settings, 1));
  EXPECT_TRUE(enabled(settings, 2));

  fire(GameActionId::kSoundToggle, settings->findChild(0, false));
  EXPECT_EQ(game->soundManager->enabled, 0);
  EXPECT_EQ(textOf(settings->findChild(0, false)->getText()->getKey()), u"SOUND_OFF");
  EXPECT_FALSE(enabled(settings, 1));
}

TEST_F(ActionsTest, SettingsClosedWritesTheSettingsStore) {
  game->highestLevel = 3;
  fire(GameActionId::kSettingsClosed);
  // Clears the value in memory so that loadSettings can only get the 3 back from the store.
  game->highestLevel = 0;
  game->loadSettings();
  EXPECT_EQ(game->highestLevel, 3);
}

TEST_F(ActionsTest, ControlsOpenTheKeyBindingScreen) {
  fire(GameActionId::kControls);
  EXPECT_EQ(game->screenMode, 5);
}

TEST_F(ActionsTest, AnOpenedLinkEndsTheProgram) {
  // The fixture's opener records addresses in opened instead of starting anything. Success ends
  // the application.
  fire(GameActionId::kOpenLink, nullptr, new DString(u"https://games.example/"));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "https://games.example/");
  EXPECT_FALSE(application->isAlive());
}

TEST_F(ActionsTest, ARefusedLinkSaysSoAndTheProgramStays) {
  // A file address is turned down before the opener is called, which is why opened stays empty.
  fire(GameActionId::kOpenLink, nullptr, new DString(u"file:///etc/passwd"));
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(application->isAlive());
  EXPECT_TRUE(topShows(u"LINK_FAILED"));
}

TEST_F(ActionsTest, AnOpenerThatFailsKeepsTheProgram) {
  // Here the address is acceptable but the opener reports failure; the player gets the same
  // message as for a refused address.
  wince::setUrlOpener([](const std::string&) { return false; });
  fire(GameActionId::kOpenLink, nullptr, new DString(u"https://games.example/"));
  EXPECT_TRUE(application->isAlive());
  EXPECT_TRUE(topShows(u"LINK_FAILED"));
}

TEST_F(ActionsTest, TheRecordingOpenerWritesEachOpenedLinkAndTheProgramEnds) {
  wince_test::ScopedEnv opener("SUNNYBEADS_OPENER");
  // The variable has to be set before the next call, which looks at it to decide whether the
  // recording opener is installed.
  opener.set((root / "links.txt").string());
  sunnybeads::useRecordingOpenerWhenAsked();
  // The refused ftp address goes first: it must leave the program running and add no line, so the
  // file ends up with the https address alone.
  fire(GameActionId::kOpenLink, nullptr, new DString(u"ftp://games.example/"));
  EXPECT_TRUE(application->isAlive());
  fire(GameActionId::kOpenLink, nullptr, new DString(u"https://games.example/a"));
  EXPECT_FALSE(application->isAlive());
  std::ifstream in(root / "links.txt");
  std::stringstream lines;
  lines << in.rdbuf();
  EXPECT_EQ(lines.str(), "https://games.example/a\n");
}

TEST_F(ActionsTest, ALinkWithoutTextDoesNothing) {
  // No data is passed, and the handler must stop before both the opener and the failure message.
  fire(GameActionId::kOpenLink);
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(application->isAlive());
  EXPECT_EQ(engine->screenCount(), 0);
}

TEST_F(ActionsTest, HighScoreChoicesPushTheirTable) {
  fire(GameActionId::kArcadeHiscores);
  fire(GameActionId::kProgressHiscores);
  EXPECT_EQ(engine->screenCount(), 2);
}

TEST_F(ActionsTest, TheGapsBetweenTheRangesDoNothing) {
  // With every level reached, an id wrongly taken for a level choice would not be held back by the
  // level lock.
  game->highestLevel = kLevelCount;
  for (int32_t type : {0x10066, 0x1025B, 0x10450, 0, -1}) {
    SCOPED_TRACE(type);
    fire(type);
    EXPECT_EQ(engine->screenCount(), 0);
    EXPECT_EQ(engine->textRevision, 0);
    EXPECT_EQ(game->screenMode, 0);
  }
}

TEST_F(ActionsTest, AChainIsHandledInOrderWithinOnePass) {
  // The start screen's language button: the language, then its pop, then the next question.
  GUIWidgetPtr start = new GUIWidget(GUIWidget::kAnonymous);
  GUIWidgetPtr question = new GUIWidget(GUIWidget::kAnonymous);
  question->setTextKey(new DString(u"ENABLE_SOUND"));
  engine->pushScreen(start);
  // Puts the start screen in place before the chain is triggered.
  game->processActions();
  // All three actions hang on the same event and run in the order they were added. The stack goes
  // from one screen to none and back to one, so the count alone proves little and the top screen
  // is checked too.
  start->chainAction(GUIEventCode::kPulseSet, GameActionId::kLanguage + 1, 0, nullptr, nullptr);
  start->chainAction(GUIEventCode::kPulseSet, GUIActionType::kPopScreen, 0, nullptr, nullptr);
  start->chainAction(GUIEventCode::kPulseSet, GUIActionType::kPushScreen, 0, question, nullptr);
  trigger(start, GUIEventCode::kPulseSet);
  EXPECT_EQ(engine->textRevision, 1);
  EXPECT_EQ(engine->screenCount(), 1);
  EXPECT_TRUE(topShows(u"ENABLE_SOUND"));
  // The question's text must come from the table loaded by the first action of this same pass.
  EXPECT_EQ(textOf(question->getText()->getString()), stringOf(u"ENABLE_SOUND"));
}

}  // namespace
