/*
 * Checks two screens that Game builds: the intro shown before a level and the list of other games.
 * Intro texts are compared with strings fetched by key, so the cases depend on which keys are
 * joined rather than on their wording. Tests that act on a screen push it, run processActions()
 * and then trigger an event on one of its widgets. The results are read from the engine, the game,
 * the list of opened links or the application.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GUIActionType.h"
#include "GUIAnimation.h"
#include "GUIEventCode.h"
#include "GameActionId.h"
#include "StringManager.h"
#include "WidgetState.h"
#include "sunnybeads/support/ActionPassFixture.h"

using namespace sunnybeads;
using gamelib::GUIActionType;
using gamelib::GUIEventCode;
using gamelib::GUIWidgetPtr;
using gamelib::WidgetState;
using zan::lang::DString;

namespace {

// Adds nothing to the base fixture; it gives the intro cases a suite name of their own.
class IntroTest : public test::ActionPassFixture {};

struct TipCase {
  const char* what;
  int32_t rule, goal;
  uint8_t arcade;
  // Order matters, since the expected text is these strings joined from first to last.
  std::vector<const char16_t*> keys;
};

TEST_F(IntroTest, TipsFollowTheRuleTheGoalAndTheKindOfGame) {
  // Rule 0 selects the text for lines and 1 the one for blocks. Goal 2 adds the score text and
  // goal 1 the time text, while 0 and an unknown value such as 9 share the text for no goal. An
  // arcade game leaves this third part out even though its goal field is set.
  const TipCase cases[] = {
      {"arcade lines", 0, 2, 1, {u"TIPS1_LINES", u"TIPS2"}},
      {"arcade blocks", 1, 1, 1, {u"TIPS1_BLOCKS", u"TIPS2"}},
      {"progress, points goal", 0, 2, 0, {u"TIPS1_LINES", u"TIPS2", u"TIPS3_SCORE"}},
      {"progress, time goal", 1, 1, 0, {u"TIPS1_BLOCKS", u"TIPS2", u"TIPS3_TIME"}},
      {"progress, no goal", 0, 0, 0, {u"TIPS1_LINES", u"TIPS2", u"TIPS3_NO_GOAL"}},
      {"progress, an unknown goal", 0, 9, 0, {u"TIPS1_LINES", u"TIPS2", u"TIPS3_NO_GOAL"}},
  };
  for (const TipCase& c : cases) {
    // Names the failing row in the output, as the assertion itself shows just the two texts.
    SCOPED_TRACE(c.what);
    game->rule = c.rule;
    game->goalType = c.goal;
    game->arcade = c.arcade;
    std::u16string tips;
    for (const char16_t* key : c.keys) tips += stringOf(key);
    EXPECT_EQ(textOf(game->composeLevelTips()), tips);
  }
}

TEST_F(IntroTest, AMissingTipShowsItsKey) {
  // This resource defines TIPS2 and nothing else. After loading it the other two keys have no
  // text, so they appear as their own names around "[few]".
  putLoose("res_few.dat", test::stringRecords({u"TIPS2=[few]"}));
  gamelib::GameLib::stringManager->load(new DString(u"/res_few.dat"),
                                        gamelib::StringManager::kStringRecords);
  game->goalType = 1;
  EXPECT_EQ(textOf(game->composeLevelTips()), u"TIPS1_LINES[few]TIPS3_TIME");
}

TEST_F(IntroTest, TheTextStaysInTheLanguageOfTheLevelStart) {
  const std::u16string english = textOf(game->composeLevelTips());
  // The intro is built before the language changes, and its text must not follow the change.
  GUIWidgetPtr intro = game->buildLevelIntroScreen();
  fire(GameActionId::kLanguage + 1);
  // Guards the final check: if the change had no effect on the text, comparing the intro with the
  // first language would prove nothing.
  ASSERT_NE(textOf(game->composeLevelTips()), english);
  // The tips are the first child of the intro widget.
  GUIWidgetPtr tips = zan::lang::staticCast<gamelib::GUIWidget>(intro->childrenOf(0)->elementAt(0));
  ASSERT_TRUE(tips);
  EXPECT_EQ(textOf(tips->getText()->getString()), english);
}

TEST_F(IntroTest, TheTextCarriesTheLevelsNumbersAndItsRuleIcon) {
  // Levels are counted from 0 but shown from 1, so level 9 must appear as "10" below.
  game->level = 9;
  game->lineLength = 4;
  game->colourCount = 6;
  game->pointsNeeded = 1500;
  GUIWidgetPtr intro = game->buildLevelIntroScreen();
  GUIWidgetPtr tips = zan::lang::staticCast<gamelib::GUIWidget>(intro->childrenOf(0)->elementAt(0));
  const std::pair<const char16_t*, const char16_t*> numbers[] = {{u"%LINE_LENGTH%", u"4"},
                                                                 {u"%COLORS_COUNT%", u"6"},
                                                                 {u"%MAX_SCORE%", u"1500"},
                                                                 {u"%LEVEL_NUM%", u"10"}};
  // Each value is stored in the text as an object under its placeholder, so it can be looked up by
  // name without laying out the text.
  for (const auto& [name, value] : numbers) {
    SCOPED_TRACE(testing::PrintToString(std::u16string(name)));
    EXPECT_EQ(
        textOf(zan::lang::dynamicCast<DString>(tips->getText()->findObject(new DString(name)))),
        value);
  }
  // The rule icon hangs on a placeholder as well, but as an animation and not as a string.
  EXPECT_TRUE(zan::lang::dynamicCast<gamelib::GUIAnimation>(
      tips->getText()->findObject(new DString(u"%TYPE_ICON%"))));
  EXPECT_EQ(tips->getText()->anchor, 10);
  EXPECT_EQ(tips->bounds().width, 240 - 30);
  EXPECT_EQ(tips->getAnchorInParent(), 10);
}

TEST_F(IntroTest, FirePopsTheIntroAndThenStartsPlay) {
  // A plain screen lies under the intro, so a count of 1 after firing shows that exactly one
  // screen was popped.
  engine->pushScreen(new gamelib::GUIWidget(gamelib::GUIWidget::kAnonymous));
  GUIWidgetPtr intro = game->buildLevelIntroScreen();
  engine->pushScreen(intro);
  game->processActions();
  trigger(intro, GUIEventCode::kFire);
  EXPECT_EQ(engine->screenCount(), 1);
  EXPECT_EQ(game->screenMode, 1);
}

TEST(MoreGamesRows, AThirdOfTheListAtMostOneAndAHalfIcons) {
  // A third of 280 is 93, so the limit of one and a half icons, 45, decides. For 120 the third
  // decides, and the result of 39 stays just under 40. Without an icon height the row height is 0.
  EXPECT_EQ(Game::moreGamesRowHeight(280, 30), 45);
  EXPECT_EQ(Game::moreGamesRowHeight(120, 30), 39);
  EXPECT_EQ(Game::moreGamesRowHeight(280, 0), 0);
}

class MoreGamesTest : public test::ActionPassFixture {
 protected:
  // Both helpers start from screen, so a test must assign it before calling them.
  GUIWidgetPtr list() const { return screen->findChild(gamelib::GUIWidget::kAnonymous, false); }
  GUIWidgetPtr entry(int32_t i) const {
    return zan::lang::staticCast<gamelib::GUIWidget>(list()->childrenOf(0)->elementAt(i));
  }
  GUIWidgetPtr screen;
};

TEST_F(MoreGamesTest, ThreeEntriesEachWithItsKeyAndLink) {
  screen = game->createMoreGamesScreen();
  // Stops the test here if entries are missing, before the loop asks for one that does not exist.
  ASSERT_EQ(list()->childrenOf(0)->size(), 3);
  const std::u16string links[] = {stringOf(u"MORE_GAME_URL0"), stringOf(u"MORE_GAME_URL1"),
                                  stringOf(u"MORE_GAME_URL2")};
  for (int32_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    GUIWidgetPtr e = entry(i);
    EXPECT_EQ(e->getTabIndex(), i);
    // Adding the index to the character '0' gives the right key for single digits, which covers
    // these three entries.
    EXPECT_EQ(textOf(e->getText()->getKey()), std::u16string(u"MORE_GAME") + char16_t(u'0' + i));
    // The link hangs on the pulse event, while the fire action is checked for its sound, so the
    // two must not be swapped.
    gamelib::GUIActionPtr pulse = e->getAction(GUIEventCode::kPulseSet);
    ASSERT_TRUE(pulse);
    EXPECT_EQ(pulse->getType(), GameActionId::kOpenLink);
    EXPECT_EQ(textOf(zan::lang::dynamicCast<DString>(pulse->getObject())), links[i]);
    EXPECT_EQ(e->getAction(GUIEventCode::kFire)->soundId, 9);
  }
  // Focus is still pending because the screen has not been pushed or processed yet.
  EXPECT_TRUE(entry(0)->hasPendingState(WidgetState::kFocused));
  EXPECT_EQ(list()->getAction(GUIEventCode::kDown)->getType(), GUIActionType::kFocusNext);
  EXPECT_EQ(list()->getAction(GUIEventCode::kUp)->soundId, 8);
}

TEST_F(MoreGamesTest, ChoosingAnEntryOpensItsLinkAndEndsTheProgram) {
  screen = game->createMoreGamesScreen();
  engine->pushScreen(screen);
  game->processActions();
  trigger(entry(1), GUIEventCode::kPulseSet);
  ASSERT_EQ(opened.size(), 1u);
  const std::u16string link = stringOf(u"MORE_GAME_URL1");
  // Copies the link character by character into a narrow string, which is exact as long as the
  // link is plain ASCII.
  EXPECT_EQ(opened[0], std::string(link.begin(), link.end()));
  EXPECT_FALSE(application->isAlive());
}

TEST_F(MoreGamesTest, BackPopsWithoutOpeningAnything) {
  screen = game->createMoreGamesScreen();
  engine->pushScreen(screen);
  game->processActions();
  trigger(screen, GUIEventCode::kSoftKey2);
  // The list was the sole screen pushed, so going back leaves none.
  EXPECT_EQ(engine->screenCount(), 0);
  EXPECT_TRUE(opened.empty());
}

}  // namespace
