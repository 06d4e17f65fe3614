// Frames of every menu screen at both resolutions in both languages, written as PNG under the
// build folder ("menu-frames") for viewing, and checked as a player would look at them: every
// shown entry lies on the screen and its text fits its frame on one line.
#include <gtest/gtest.h>

#include "GUIEventCode.h"
#include "GUIMessageBox.h"
#include "HiscoreTable.h"
#include "integration/support/MenuHarness.h"

using namespace menu_test;
using gamelib::GUIModalScreenPtr;
using gamelib::WidgetState;

namespace {

struct Shot {
  const char* name;
  GUIWidgetPtr (*build)(sunnybeads::Game& game);
};

GUIWidgetPtr pushedBy(const GUIWidgetPtr& menu, int32_t entry) {
  GUIWidgetPtr list = children(menu)[0];
  GUIWidgetPtr e = children(list)[static_cast<size_t>(entry)];
  return zan::lang::staticCast<GUIWidget>(
      e->getAction(gamelib::GUIEventCode::kPulseSet)->getObject());
}

const Shot kShots[] = {
    {"start", [](sunnybeads::Game& g) -> GUIWidgetPtr { return g.createStartScreen(); }},
    {"sound-question",
     [](sunnybeads::Game& g) -> GUIWidgetPtr {
       return g.createQuestionBox(text("ENABLE_SOUND"), 0, 0, nullptr, nullptr);
     }},
    {"continue-question",
     [](sunnybeads::Game& g) -> GUIWidgetPtr { return g.createContinueQuestion(); }},
    {"main", [](sunnybeads::Game& g) -> GUIWidgetPtr { return g.createMainMenu(false); }},
    {"in-game", [](sunnybeads::Game& g) -> GUIWidgetPtr { return g.createMainMenu(true); }},
    {"levels", [](sunnybeads::Game& g) -> GUIWidgetPtr { return g.createLevelScreen(true); }},
    {"settings", [](sunnybeads::Game& g) -> GUIWidgetPtr { return g.createSettingsScreen(); }},
    {"hiscore-choice",
     [](sunnybeads::Game& g) -> GUIWidgetPtr { return g.createHiscoreModeScreen(); }},
    {"hiscores", [](sunnybeads::Game& g) -> GUIWidgetPtr { return g.createHiscoreScreen(false); }},
    {"help", [](sunnybeads::Game& g) -> GUIWidgetPtr { return g.createHelpScreen(); }},
    {"about",
     [](sunnybeads::Game& g) -> GUIWidgetPtr { return pushedBy(g.createMainMenu(false), 9); }},
    {"exit",
     [](sunnybeads::Game& g) -> GUIWidgetPtr { return pushedBy(g.createMainMenu(false), 10); }},
};

// The menu entries of a screen: its content children with a skin and a text, and those of a
// list among them.
void collectEntries(const GUIWidgetPtr& w, std::vector<GUIWidgetPtr>& out) {
  for (const GUIWidgetPtr& c : children(w)) {
    if (c->getTabIndex() >= 0 && c->getText()) out.push_back(c);
    collectEntries(c, out);
  }
}

class MenuFramesTest : public MenuTest {};

}  // namespace

TEST_P(MenuFramesTest, EveryScreenFitsTheScreenInItsLanguage) {
  sunnybeads::HiscoreTablePtr table = new sunnybeads::HiscoreTable();
  table->reset(text("hs-frames"), 10, text(harness_->stringOf("EMPTY")));
  table->add(text("SUNNY"), 1250);
  game().progressTable = table;
  for (const Shot& shot : kShots) {
    SCOPED_TRACE(shot.name);
    harness_->engine().closeScreens();
    GUIWidgetPtr screen = shot.build(game());
    harness_->engine().pushScreen(screen);
    if (GUIWidgetPtr flagEntry = screen->findChild(sunnybeads::Game::kLanguageEntryId, true)) {
      game().updateLanguageFlag(flagEntry);
    }
    harness_->settle();
    harness_->dump(std::string("menu-") + shot.name);

    std::vector<GUIWidgetPtr> entries;
    collectEntries(screen, entries);
    for (const GUIWidgetPtr& e : entries) {
      if (!e->hasState(WidgetState::kVisible)) continue;
      SCOPED_TRACE(textOf(e));
      const GUIRect client = e->getClientRect();
      // A menu entry's text stays on one line inside its frame.
      const int32_t lineHeight = gamelib::GUIEngine::getInstance()->getDefaultFont()->getHeight();
      EXPECT_LE(e->getText()->getHeight(client.width), lineHeight + lineHeight / 2);
      const GUIRect r = screenRect(e);
      EXPECT_GE(r.x, 0);
      EXPECT_LE(r.x + r.width, GetParam().width);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Settings, MenuFramesTest, ::testing::ValuesIn(allSettings()), nameOf);
