// Every text of the menus fits its widget, over the built game.dat in both languages at both
// resolutions: each entry of the main and the in-game menu, of the settings, the choice of
// high-score table, the level choice, the language choice, the more-games screen and the
// question whether to continue the journey, and every soft key, is laid out for the width it is
// drawn in; no word may reach past that width and the lines together may not be taller than the
// area, or the text would be clipped. Texts that name a soft key name it as its label reads, and
// the keys of the name entry leave room around their labels.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "GUIMessageBox.h"
#include "GUIModalScreen.h"
#include "GUIText.h"
#include "GUITextChunk.h"
#include "GUITextChunkKind.h"
#include "GameMenuBlocks.h"
#include "VirtualKeyboard.h"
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
      {"continue question", game().createContinueQuestion()},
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

constexpr const char* kClosingMarks = ",.;:!?)";
constexpr const char16_t* kClosingMarks16 = u",.;:!?)";

struct Word {
  std::string text;
  char16_t first;  // the word's first unit as it stands (the text is narrowed to ASCII)
  gamelib::ImageFont* font;
};

// The words of a laid-out paragraph in reading order, each with the font it was measured in.
void collectWords(const GUITextChunk& paragraph, std::vector<Word>& words) {
  for (int32_t i = 0; i < paragraph.childCount(); ++i) {
    gamelib::GUITextChunkPtr chunk = paragraph.childAt(i);
    if (chunk->kind == gamelib::GUITextChunkKind::kText && chunk->getString()->length() > 0) {
      words.push_back(
          {narrow(chunk->getString()), chunk->getString()->view().front(), chunk->font.rawGet()});
    }
    if (chunk->childCount() > 0) collectWords(*chunk, words);
  }
}

std::vector<Word> wordsOf(const GUIWidgetPtr& widget) {
  std::vector<Word> words;
  if (widget->getText() && widget->getText()->getRoot()) {
    collectWords(*widget->getText()->getRoot(), words);
  }
  return words;
}

// Whether a word of the text, less the marks after it, is the wanted one.
bool hasWord(const std::vector<Word>& words, const std::string& wanted) {
  return std::any_of(words.begin(), words.end(), [&](const Word& word) {
    return word.text.substr(0, word.text.find_last_not_of(kClosingMarks) + 1) == wanted;
  });
}

TEST_P(MenuFitTest, TheContinueQuestionNamesItsSoftKeyAsTheKeyReads) {
  gamelib::GUIMessageBoxPtr question =
      zan::lang::staticCast<gamelib::GUIMessageBox>(game().createContinueQuestion());
  harness_->engine().pushScreen(question);
  harness_->settle(2);
  // The words set in another font than the text's own are the name of the key.
  gamelib::GUITextPtr message = question->getTextWidget()->getText();
  gamelib::ImageFont* plain = message->getFont() ? message->getFont().rawGet()
                                                 : harness_->engine().getDefaultFont().rawGet();
  std::string named;
  for (const Word& word : wordsOf(question->getTextWidget())) {
    if (word.font != plain) named += (named.empty() ? "" : " ") + word.text;
  }
  EXPECT_EQ(named, textOf(question->getRightSoftKeyLabel()));
}

TEST_P(MenuFitTest, NoWordOfAQuestionOrOfTheHelpStartsWithAMark) {
  // The layout sets every word a blank apart, so a mark that starts a word (after a font switch,
  // say) shows a blank before it.
  const std::pair<std::string, GUIWidgetPtr> texts[] = {
      {"continue question",
       zan::lang::staticCast<gamelib::GUIMessageBox>(game().createContinueQuestion())
           ->getTextWidget()},
      {"help", children(game().createHelpScreen())[0]},
  };
  for (const auto& [name, widget] : texts) {
    widget->getText()->getHeight(GetParam().width);
    for (const Word& word : wordsOf(widget)) {
      EXPECT_EQ(std::u16string_view(kClosingMarks16).find(word.first), std::u16string_view::npos)
          << name << ": \"" << word.text << "\"";
    }
  }
}

TEST_P(MenuFitTest, TheHelpSaysWhatItsSoftKeysDo) {
  GUIWidgetPtr help = game().createHelpScreen();
  harness_->engine().pushScreen(help);
  harness_->settle(2);
  gamelib::GUIModalScreenPtr screen = zan::lang::staticCast<gamelib::GUIModalScreen>(help);
  const auto words = wordsOf(children(help)[0]);
  ASSERT_FALSE(words.empty());
  // Its right soft key pages down instead of going back, so the text names both labels.
  EXPECT_TRUE(hasWord(words, textOf(screen->getLeftSoftKeyLabel())));
  EXPECT_TRUE(hasWord(words, textOf(screen->getRightSoftKeyLabel())));
}

constexpr int32_t kAnchorTopCentre = 17;  // horizontal centre, top
constexpr int32_t kKeyFace = 215;         // the luminance of the keys' face, at least

// The luminance of a 0xRRGGBB pixel, 0 to 255.
int32_t luminanceOf(int32_t rgb) {
  return (299 * ((rgb >> 16) & 0xFF) + 587 * ((rgb >> 8) & 0xFF) + 114 * (rgb & 0xFF)) / 1000;
}

std::vector<int32_t> pixelsOf(const zan::microedition::lcdui::DImagePtr& image, int32_t width,
                              int32_t height) {
  zan::lang::DintArrayPtr rgb = new zan::lang::DintArray(width * height);
  image->getRGB(rgb, 0, width, 0, 0, width, height);
  return std::vector<int32_t>(rgb->data(), rgb->data() + rgb->length());
}

TEST_P(MenuFitTest, TheNameEntryKeysLeaveRoomAroundTheirLabels) {
  game().setScreen(sunnybeads::Game::ScreenMode::kNameEntry);
  auto* keyboard = static_cast<gamelib::VirtualKeyboard*>(game().virtualKeyboard.rawGet());
  ASSERT_NE(keyboard, nullptr);
  const int32_t width = GetParam().width, height = GetParam().height;
  keyboard->paint(gamelib::ScreenCanvas::screenGraphics, nullptr);
  const std::vector<int32_t> painted = pixelsOf(harness_->screen, width, height);
  // The panel alone, as the keyboard draws it under its keys' labels.
  zan::microedition::lcdui::DImagePtr bare =
      zan::microedition::lcdui::DImage::createImage(width, height);
  int32_t y = keyboard->getPanelTop();
  for (const char16_t* name : {u"img/input_top", u"img/input_midd", u"img/input_bot"}) {
    zan::microedition::lcdui::DImagePtr image = sunnybeads::Game::loadGameImage(name);
    ASSERT_TRUE(image);
    bare->getGraphics()->drawImage(image, width >> 1, y, kAnchorTopCentre);
    y += image->getHeight();
  }
  const std::vector<int32_t> panel = pixelsOf(bare, width, height);
  const int32_t blank = gamelib::ImageFont::registry()
                            ->rawAt(gamelib::VirtualKeyboard::kFont)
                            ->stringWidth(text(" "));
  // Each key of the last row ("Y" to "<-", the widest labels among them), in the cell the
  // cursor frames: where its label's ink lies, and how much of the key's face the panel shows
  // between that ink and the key's edge across the label's middle.
  const int32_t row = 4;
  for (int32_t column = 0; column < 6; ++column) {
    SCOPED_TRACE("key " + std::to_string(column + 6 * row));
    const int32_t left = keyboard->getGridLeft() + column * keyboard->getKeyWidth() + 2;
    const int32_t top = keyboard->getGridTop() + row * keyboard->getKeyHeight() + 4;
    int32_t inkLeft = width, inkRight = -1, inkTop = height, inkBottom = -1;
    for (int32_t py = top; py < top + keyboard->getKeyHeight(); ++py) {
      for (int32_t px = left; px < left + keyboard->getKeyWidth(); ++px) {
        const size_t at = static_cast<size_t>(py * width + px);
        if (painted[at] == panel[at]) continue;
        inkLeft = std::min(inkLeft, px), inkRight = std::max(inkRight, px);
        inkTop = std::min(inkTop, py), inkBottom = std::max(inkBottom, py);
      }
    }
    if (inkLeft > inkRight) continue;  // the blank
    const int32_t middle = (inkTop + inkBottom) / 2;
    auto isFace = [&](int32_t px) {
      return luminanceOf(panel[static_cast<size_t>(middle * width + px)]) >= kKeyFace;
    };
    int32_t faceLeft = 0, faceRight = 0;
    while (isFace(inkLeft - 1 - faceLeft)) ++faceLeft;
    while (isFace(inkRight + 1 + faceRight)) ++faceRight;
    EXPECT_GE(faceLeft, blank);
    EXPECT_GE(faceRight, blank);
  }
}

// The mean colour of an animation of "img/Menu" drawn on black (the fills hold no black).
std::array<double, 3> meanColourOf(sunnybeads::Game& game, int32_t animation, int32_t width,
                                   int32_t height) {
  zan::microedition::lcdui::DImagePtr canvas =
      zan::microedition::lcdui::DImage::createImage(width, height);
  canvas->getGraphics()->setColor(0);
  canvas->getGraphics()->fillRect(0, 0, width, height);
  game.menuImages->drawAnimation(canvas->getGraphics(), animation, width / 2, height / 2, 0, 0, 0);
  std::array<double, 3> sum{};
  int32_t count = 0;
  for (int32_t rgb : pixelsOf(canvas, width, height)) {
    if ((rgb & 0xFFFFFF) == 0) continue;
    for (int32_t c = 0; c < 3; ++c) sum[static_cast<size_t>(c)] += (rgb >> (16 - 8 * c)) & 0xFF;
    ++count;
  }
  if (count > 0) {
    for (double& part : sum) part /= count;
  }
  return sum;
}

double distanceOf(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

TEST_P(MenuFitTest, AVolumeBarThatIsNotFocusedLooksEnabledNotDisabled) {
  using sunnybeads::menu::MenuAnimation;
  const int32_t width = GetParam().width, height = GetParam().height;
  const auto focused = meanColourOf(game(), MenuAnimation::kFillFocused, width, height);
  const auto enabled = meanColourOf(game(), MenuAnimation::kFillEnabled, width, height);
  const auto disabled = meanColourOf(game(), MenuAnimation::kFillDisabled, width, height);
  EXPECT_LT(distanceOf(enabled, focused), distanceOf(enabled, disabled))
      << "not focused: " << enabled[0] << "," << enabled[1] << "," << enabled[2];
}

INSTANTIATE_TEST_SUITE_P(Settings, MenuFitTest, ::testing::ValuesIn(allSettings()), nameOf);

}  // namespace
