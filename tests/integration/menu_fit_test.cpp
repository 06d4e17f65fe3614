// Every text of the menus fits its widget, over the built game.dat in both languages at both
// resolutions: each entry of the main and the in-game menu, of the settings, the choice of
// high-score table, the level choice, the language choice and the more-games screen, and every
// soft key, is laid out for the width it is drawn in; no word may reach past that width and the
// lines together may not be taller than the area, or the text would be clipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "GUIModalScreen.h"
#include "GUIText.h"
#include "GUITextChunk.h"
#include "integration/support/MenuHarness.h"

using namespace menu_test;
using gamelib::GUITextChunk;
using gamelib::WidgetState;

namespace {

struct Extent {
  int32_t right = 0;
  int32_t bottom = 0;
};

// The right and bottom edges of everything laid out in the paragraph, placed at (x, y).
void extendBy(const GUITextChunk& paragraph, int32_t x, int32_t y, Extent& extent) {
  for (int32_t i = 0; i < paragraph.childCount(); ++i) {
    gamelib::GUITextChunkPtr chunk = paragraph.childAt(i);
    const int32_t left = x + chunk->x;
    const int32_t top = y + chunk->y;
    extent.right = std::max(extent.right, left + chunk->width);
    extent.bottom = std::max(extent.bottom, top + chunk->height);
    if (chunk->childCount() > 0) extendBy(*chunk, left, top, extent);
  }
}

struct Misfit {
  std::string where, text;
  int32_t width, height, areaWidth, areaHeight;
};

std::ostream& operator<<(std::ostream& out, const Misfit& m) {
  return out << m.where << " \"" << m.text << "\": " << m.width << "x" << m.height
             << " in an area of " << m.areaWidth << "x" << m.areaHeight;
}

// Every visible widget of the tree whose text does not fit where it is drawn.
void collectMisfits(const GUIWidgetPtr& widget, const std::string& where,
                    std::vector<Misfit>& misfits) {
  if (!widget->hasState(WidgetState::kVisible)) return;
  if (gamelib::GUITextPtr text = widget->getText()) {
    const gamelib::GUIRect area = widget->textAreaIn(widget->getClientRect());
    const int32_t height = text->getHeight(area.width);
    Extent extent;
    if (text->getRoot()) extendBy(*text->getRoot(), 0, 0, extent);
    const int32_t widest = extent.right;
    const int32_t tallest = std::max(height, extent.bottom);
    if (!textOf(widget).empty() && (widest > area.width || tallest > area.height)) {
      misfits.push_back({where, textOf(widget), widest, tallest, area.width, area.height});
    }
  }
  for (int32_t layer = 0; layer < GUIWidget::kLayerCount; ++layer) {
    for (const GUIWidgetPtr& child : children(widget, layer)) {
      collectMisfits(child, where, misfits);
    }
  }
}

class MenuFitTest : public MenuTest {
 protected:
  // Shows the screen the way the game does (pushed, its skins fitted by painting) and answers
  // the texts of it that do not fit.
  std::vector<Misfit> misfitsOf(const std::string& name, const GUIWidgetPtr& screen) {
    harness_->engine().pushScreen(screen);
    harness_->settle(2);
    if (GUIWidgetPtr language = screen->findChild(sunnybeads::Game::kLanguageEntryId, true)) {
      game().updateLanguageFlag(language);
      harness_->settle(1);
    }
    std::vector<Misfit> misfits;
    collectMisfits(screen, name, misfits);
    harness_->engine().popScreen();
    return misfits;
  }
};

TEST_P(MenuFitTest, EveryMenuEntryAndEveryMoreGamesEntryFitsItsWidget) {
  const std::pair<std::string, GUIWidgetPtr> screens[] = {
      {"main menu", game().createMainMenu(false)},
      {"in-game menu", game().createMainMenu(true)},
      {"settings", game().createSettingsScreen()},
      {"choice of high-score table", game().createHiscoreModeScreen()},
      {"arcade level choice", game().createLevelScreen(true)},
      {"journey level choice", game().createLevelScreen(false)},
      {"language choice", game().createStartScreen()},
      {"more games", game().createMoreGamesScreen()},
  };
  for (const auto& [name, screen] : screens) {
    ASSERT_TRUE(screen) << name;
    for (const Misfit& misfit : misfitsOf(name, screen)) ADD_FAILURE() << misfit;
  }
}

TEST_P(MenuFitTest, TheMoreGamesScreenHasThreeEntriesWithTheirTexts) {
  GUIWidgetPtr screen = game().createMoreGamesScreen();
  harness_->engine().pushScreen(screen);
  harness_->settle(2);
  std::vector<GUIWidgetPtr> entries;
  for (const GUIWidgetPtr& list : children(screen)) {
    for (const GUIWidgetPtr& entry : children(list)) {
      if (entry->getText()) entries.push_back(entry);
    }
  }
  ASSERT_EQ(entries.size(), 3u);
  for (int32_t i = 0; i < 3; ++i) {
    const std::string key = "MORE_GAME" + std::to_string(i);
    EXPECT_EQ(keyOf(entries[static_cast<size_t>(i)]), key);
    EXPECT_EQ(textOf(entries[static_cast<size_t>(i)]), harness_->stringOf(key.c_str()));
  }
  harness_->dump("more-games");
}

INSTANTIATE_TEST_SUITE_P(Settings, MenuFitTest, ::testing::ValuesIn(allSettings()), nameOf);

}  // namespace
