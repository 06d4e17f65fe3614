// Taps and keys on the menus' entries queue the clones of the actions the entries are bound to,
// read off the GUI engine's queue before anything acts on the game's own ids.
#include <gtest/gtest.h>

#include "GUIEventCode.h"
#include "GUISlider.h"
#include "GameActionId.h"
#include "integration/support/MenuHarness.h"

using namespace menu_test;
using gamelib::GUIActionType;
using gamelib::GUIEventCode;
using gamelib::InputState;
using gamelib::WidgetState;
using sunnybeads::GameActionId;

namespace {

constexpr int32_t kNoSound = -1;
// A menu entry's pulse action carries this sound; on the start screen the language action carries
// it instead.
constexpr int32_t kSelectSound = 9;

class MenuActionsTest : public MenuTest {
 protected:
  // The widget pushed as the top screen, settled.
  void show(const GUIWidgetPtr& screen) {
    harness_->engine().closeScreens();
    harness_->engine().pushScreen(screen);
    harness_->settle();
    // Showing a screen can queue actions of its own; they are thrown away here, so a test's first
    // drain holds what its own event queued.
    harness_->drainQueue();
  }

  // The clones that one event on the entry queues, then those its pulse queues.
  std::pair<std::vector<Queued>, std::vector<Queued>> actOn(const GUIWidgetPtr& entry,
                                                            int32_t code) {
    const uint8_t point[GUIEventCode::kPointBytes] = {};
    // The event goes straight to the entry, without the engine's search for the widget under the
    // point; that path has its own test below.
    entry->handleEvent(code, false, point, code == GUIEventCode::kPointerPressed ? 8 : 0);
    std::vector<Queued> first;
    // The actions are kept and performed after the queue has been emptied. Performing them inside
    // the loop would put what they queue into the first list, and the state change could not be
    // told from the actions of its pulse.
    std::vector<GUIActionPtr> taken;
    while (GUIActionPtr a = harness_->engine().pollAction()) {
      // The object is compared by address, so an expectation names the very screen that is pushed.
      first.push_back({a->getType(), a->getParameter(), a->getObject().rawGet(), a->soundId});
      taken.push_back(a);
    }
    for (const GUIActionPtr& a : taken) harness_->engine().performAction(a);
    return {first, harness_->drainQueue()};
  }

  // An entry is chosen by a tap or by fire while focused: the pulse queues the expected clones.
  void expectChosen(const GUIWidgetPtr& entry, const std::vector<Queued>& expected) {
    // The tap comes first because it leaves the entry focused, which fire needs.
    for (int32_t code : {GUIEventCode::kPointerPressed, GUIEventCode::kFire}) {
      SCOPED_TRACE(code == GUIEventCode::kFire ? "fire" : "tap");
      auto [first, pulse] = actOn(entry, code);
      // 12 is 8 + 4: the tap has to focus the entry as well as pulse it, while fire finds it
      // focused already.
      const int32_t bits = code == GUIEventCode::kFire ? 8 : 12;
      ASSERT_FALSE(first.empty());
      EXPECT_EQ(first[0], (Queued{GUIActionType::kSetState, bits, nullptr, kSelectSound}));
      EXPECT_EQ(pulse, expected);
      EXPECT_TRUE(entry->hasState(WidgetState::kFocused));
      // The pulse has to run out before the second round, and what it queues on the way is
      // dropped.
      harness_->settle(2);
      harness_->drainQueue();
    }
  }

  static zan::lang::DObject* pushedObject(const GUIWidgetPtr& entry) {
    return entry->getAction(GUIEventCode::kPulseSet)->getObject().rawGet();
  }
};

}  // namespace

TEST_P(MenuActionsTest, InGameMenuEntriesQueueTheirActions) {
  GUIWidgetPtr menu = game().createMainMenu(true);
  show(menu);
  std::vector<GUIWidgetPtr> entries = children(children(menu)[0]);
  // The 0 at index 3 holds the place of an entry that opens a screen; the condition below never
  // uses it. Indices 0, 1, 2 and 4 send game actions, 3 and 5 to 10 push screens.
  const int32_t gameIds[] = {GameActionId::kContinue, GameActionId::kRestartLevel,
                             GameActionId::kProgressGame, 0, GameActionId::kLanguageNext};
  for (int32_t i = 0; i < 11; ++i) {
    SCOPED_TRACE(i);
    const GUIWidgetPtr& entry = entries[static_cast<size_t>(i)];
    if (i < 5 && i != 3) {
      expectChosen(entry, {{gameIds[i], 0, nullptr, kNoSound}});
    } else {
      zan::lang::DObject* screen = pushedObject(entry);
      // A null screen would match a clone without an object, so it is ruled out first.
      ASSERT_NE(screen, nullptr);
      expectChosen(entry, {{GUIActionType::kPushScreen, 0, screen, kNoSound}});
    }
  }
  // Left and right on the language entry, and a press on either arrow, step the language.
  // The keys act only on the focused entry.
  GUIWidgetPtr language = entries[4];
  auto [unfocused, unused0] = actOn(language, GUIEventCode::kLeft);
  EXPECT_TRUE(unfocused.empty());
  // The loop ended on the last entry, so the language entry has lost the focus and ignores keys
  // until it is given back. What the change of focus queues is drained before the key is sent.
  language->setFocus(true);
  harness_->settle(2);
  harness_->drainQueue();
  auto [left, unused1] = actOn(language, GUIEventCode::kLeft);
  EXPECT_EQ(left, (std::vector<Queued>{{GameActionId::kLanguagePrevious, 0, nullptr, kNoSound}}));
  auto [right, unused2] = actOn(language, GUIEventCode::kRight);
  EXPECT_EQ(right, (std::vector<Queued>{{GameActionId::kLanguageNext, 0, nullptr, kNoSound}}));
  std::vector<GUIWidgetPtr> arrows = children(language, 1);
  // An arrow queues its action at once, so it is looked for in the first list and not in the
  // pulse's.
  auto [leftArrow, unused3] = actOn(arrows[0], GUIEventCode::kPointerPressed);
  EXPECT_EQ(leftArrow,
            (std::vector<Queued>{{GameActionId::kLanguagePrevious, 0, nullptr, kNoSound}}));
  auto [rightArrow, unused4] = actOn(arrows[1], GUIEventCode::kPointerPressed);
  EXPECT_EQ(rightArrow, (std::vector<Queued>{{GameActionId::kLanguageNext, 0, nullptr, kNoSound}}));
}

TEST_P(MenuActionsTest, TheInGameMenuOffersContinueAndRestartOnlyWhenTheyCanAct) {
  // The menu is stored in the game because refreshInGameEntries takes no menu and has to find this
  // one itself.
  game().inGameMenu = game().createMainMenu(true);
  show(game().inGameMenu);
  std::vector<GUIWidgetPtr> entries = children(children(game().inGameMenu)[0]);
  const GUIWidgetPtr& continueEntry = entries[0];
  const GUIWidgetPtr& restartEntry = entries[1];
  const GUIWidgetPtr& journeyEntry = entries[2];
  // The distance between two entries is measured while both are shown, before the first refresh
  // can hide one of them.
  const int32_t step = journeyEntry->bounds().y - restartEntry->bounds().y;
  ASSERT_GT(step, 0);
  const struct {
    const char* what;
    uint8_t paused;
    int32_t gameState;
    bool continueShown, restartShown;
  } cases[] = {
      {"a game paused in play", 1, 0, true, true},
      {"a game lost behind the menu: its message to show", 1, 4, true, true},
      {"a level won behind the menu", 1, 6, true, false},
      {"the last level won behind the menu", 1, 7, true, false},
      {"a game over whose message is gone", 0, 4, false, false},
      {"a finished journey whose message is gone", 0, 7, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    game().paused = c.paused;
    game().gameState = c.gameState;
    game().refreshInGameEntries();
    harness_->settle(2);
    EXPECT_EQ(continueEntry->hasState(WidgetState::kVisible | WidgetState::kEnabled),
              c.continueShown);
    EXPECT_EQ(restartEntry->hasState(WidgetState::kVisible | WidgetState::kEnabled),
              c.restartShown);
    // Hidden entries take no place, and the first entry shown has the focus.
    const int32_t above = (c.continueShown ? 1 : 0) + (c.restartShown ? 1 : 0);
    // After a won level just the continue entry stands above, so this entry is at 1 * step; with
    // both hidden it is at 0.
    EXPECT_EQ(journeyEntry->bounds().y, above * step);
    const GUIWidgetPtr& first =
        c.continueShown ? continueEntry : (c.restartShown ? restartEntry : journeyEntry);
    EXPECT_TRUE(first->hasState(WidgetState::kFocused));
  }
}

TEST_P(MenuActionsTest, ATapOnTheScreenFocusesAndPulsesTheEntryUnderIt) {
  GUIWidgetPtr menu = game().createMainMenu(false);
  show(menu);
  GUIWidgetPtr arcade = children(children(menu)[0])[3];
  EXPECT_FALSE(arcade->hasState(WidgetState::kFocused));
  const GUIRect r = screenRect(arcade);
  InputState::pointerPressed = 1;
  // The previous position equals the present one, so the press does not look like a movement.
  InputState::pointerX = InputState::previousPointerX = r.x + r.width / 2;
  InputState::pointerY = InputState::previousPointerY = r.y + r.height / 2;
  harness_->engine().processInput();
  std::vector<Queued> queued = harness_->drainQueue();
  ASSERT_FALSE(queued.empty());
  EXPECT_EQ(queued[0], (Queued{GUIActionType::kSetState, 12, nullptr, kSelectSound}));
  // The input state is static and would otherwise still hold the press in the next test.
  InputState::pointerPressed = 0;
}

TEST_P(MenuActionsTest, SoftKeysOfTheMenuAndOfTheExitQuestion) {
  GUIWidgetPtr menu = game().createMainMenu(false);
  show(menu);
  // The question is taken from the menu's own action, so the push can be checked against that
  // object.
  GUIWidgetPtr exitQuestion =
      zan::lang::staticCast<GUIWidget>(menu->getAction(GUIEventCode::kSoftKey2)->getObject());
  menu->handleEvent(GUIEventCode::kSoftKey2, false, nullptr, 0);
  EXPECT_EQ(
      harness_->drainQueue(),
      (std::vector<Queued>{{GUIActionType::kPushScreen, 0, exitQuestion.rawGet(), kNoSound}}));
  menu->handleEvent(GUIEventCode::kSoftKey1, false, nullptr, 0);
  EXPECT_EQ(harness_->drainQueue(),
            (std::vector<Queued>{
                {GUIActionType::kBroadcastToTop, GUIEventCode::kFire, nullptr, kNoSound}}));
  show(exitQuestion);
  // Fire is not an answer itself: it is sent on as soft key 1, whose own actions are checked next.
  exitQuestion->handleEvent(GUIEventCode::kFire, false, nullptr, 0);
  EXPECT_EQ(harness_->drainQueue(),
            (std::vector<Queued>{
                {GUIActionType::kSendEvent, GUIEventCode::kSoftKey1, nullptr, kNoSound}}));
  // The queue is read and not performed, so kExit ends nothing and the question can be asked again
  // for the other key.
  exitQuestion->handleEvent(GUIEventCode::kSoftKey1, false, nullptr, 0);
  EXPECT_EQ(harness_->drainQueue(),
            (std::vector<Queued>{{GUIActionType::kPopScreen, 0, nullptr, kNoSound},
                                 {GUIActionType::kExit, 0, nullptr, kNoSound}}));
  exitQuestion->handleEvent(GUIEventCode::kSoftKey2, false, nullptr, 0);
  EXPECT_EQ(harness_->drainQueue(),
            (std::vector<Queued>{{GUIActionType::kPopScreen, 0, nullptr, kNoSound},
                                 {-1, 0, nullptr, kNoSound}}));
}

TEST_P(MenuActionsTest, TheSoundQuestionPopsActsAndPushesTheMainMenu) {
  GUIWidgetPtr question = harness_->engine().topScreen();
  // The chain of soft key 1 is pop, sound on, push, so two steps lead to the push and its object
  // is the main menu. Soft key 2 must push the same object.
  zan::lang::DObject* menu =
      question->getAction(GUIEventCode::kSoftKey1)->getNext()->getNext()->getObject().rawGet();
  show(question);
  question->handleEvent(GUIEventCode::kSoftKey1, false, nullptr, 0);
  EXPECT_EQ(harness_->drainQueue(),
            (std::vector<Queued>{{GUIActionType::kPopScreen, 0, nullptr, kNoSound},
                                 {GameActionId::kSoundOn, 0, nullptr, kNoSound},
                                 {GUIActionType::kPushScreen, 0, menu, kNoSound}}));
  question->handleEvent(GUIEventCode::kSoftKey2, false, nullptr, 0);
  EXPECT_EQ(harness_->drainQueue(),
            (std::vector<Queued>{{GUIActionType::kPopScreen, 0, nullptr, kNoSound},
                                 {GameActionId::kSoundOff, 0, nullptr, kNoSound},
                                 {GUIActionType::kPushScreen, 0, menu, kNoSound}}));
}

TEST_P(MenuActionsTest, StartScreenPickQueuesLanguagePopAndQuestion) {
  game().languageNotChosen = 1;
  GUIWidgetPtr start = game().createStartScreen();
  show(start);
  std::vector<GUIWidgetPtr> buttons = children(start);
  for (int32_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const GUIWidgetPtr& b = buttons[static_cast<size_t>(i)];
    // The third action of the chain, index 2, is the push. Its object is read from each button, so
    // the two need not share one question.
    zan::lang::DObject* question = chain(b, GUIEventCode::kPulseSet)[2]->getObject().rawGet();
    auto [first, pulse] = actOn(b, GUIEventCode::kPointerPressed);
    EXPECT_EQ(first, (std::vector<Queued>{{GUIActionType::kSetState, 12, nullptr, kNoSound}}));
    // Button 0 sends kLanguage and button 1 kLanguage + 1. The select sound comes with this
    // action, and the pulse action before it is silent.
    EXPECT_EQ(pulse, (std::vector<Queued>{{GameActionId::kLanguage + i, 0, nullptr, kSelectSound},
                                          {GUIActionType::kPopScreen, 0, nullptr, kNoSound},
                                          {GUIActionType::kPushScreen, 0, question, kNoSound}}));
    harness_->settle(2);
    harness_->drainQueue();
  }
}

TEST_P(MenuActionsTest, SubScreenEntriesQueueTheirActions) {
  GUIWidgetPtr settings = game().createSettingsScreen();
  show(settings);
  std::vector<GUIWidgetPtr> entries = children(settings);
  expectChosen(entries[0], {{GameActionId::kControls, 0, nullptr, kNoSound}});
  expectChosen(entries[1], {{GameActionId::kSoundToggle, 0, nullptr, kNoSound}});
  expectChosen(entries[4], {{GUIActionType::kPopScreen, 0, nullptr, kNoSound}});
  // A slider's new value asks for the volume, with the select sound.
  gamelib::GUISliderPtr slider = zan::lang::staticCast<gamelib::GUISlider>(entries[2]);
  // The action's parameter stays 0, not 16: it tells that the volume changed and does not carry
  // the value.
  slider->setValue(16);
  EXPECT_EQ(harness_->drainQueue(),
            (std::vector<Queued>{{GUIActionType::kSetSoundVolume, 0, nullptr, kSelectSound}}));

  GUIWidgetPtr choice = game().createHiscoreModeScreen();
  show(choice);
  std::vector<GUIWidgetPtr> modes = children(choice);
  expectChosen(modes[0], {{GameActionId::kProgressHiscores, 0, nullptr, kNoSound}});
  expectChosen(modes[1], {{GameActionId::kArcadeHiscores, 0, nullptr, kNoSound}});

  GUIWidgetPtr levels = game().createLevelScreen(false);
  show(levels);
  std::vector<GUIWidgetPtr> buttons = children(children(levels)[0]);
  expectChosen(buttons[0], {{GameActionId::kProgressLevel, 0, nullptr, kNoSound}});
  expectChosen(buttons[1], {{GameActionId::kProgressLevel + 1, 0, nullptr, kNoSound}});
  // The button that leaves is the last one, so back() finds it whatever the number of levels.
  expectChosen(buttons.back(), {{GUIActionType::kPopScreen, 0, nullptr, kNoSound}});
}

INSTANTIATE_TEST_SUITE_P(Settings, MenuActionsTest, ::testing::ValuesIn(allSettings()), nameOf);
