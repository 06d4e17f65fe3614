// GUIText as widgets use it: painting into an area (anchors, pictures, texts taller than the
// area), keyed texts from string tables that follow the language in use, and the failures.
#include <gtest/gtest.h>

#include "GUIAnimation.h"
#include "GUIEngine.h"
#include "GUIText.h"
#include "StringManager.h"
#include "gamelib/support/GUITestSupport.h"
#include "gamelib/support/MarkupFixtures.h"
#include "lumakit/support/ArchiveFixture.h"

namespace {

using namespace markup_test;
using archive_test::codeOf;
using gamelib::GUIEngine;
using gamelib::GUITextPtr;
using gamelib::StringManager;
using gamelib::StringManagerPtr;

constexpr int32_t kTargetWidth = 100;
constexpr int32_t kTargetHeight = 40;
constexpr int32_t kRedOnly = 0xFF0000;
constexpr int32_t kGreenOnly = 0x00FF00;

int32_t tallScreen() {
  return 1000;
}

class GUITextTest : public archive_test::ArchiveFixture {
 protected:
  void SetUp() override {
    ArchiveFixture::SetUp();
    GUIEngine::shutdown();
    GUIEngine::getInstance()->setDefaultFont(smallFont());
    savedScreenHeight_ = ImageFont::screenHeight;
    ImageFont::screenHeight = tallScreen;
  }
  void TearDown() override {
    ImageFont::screenHeight = savedScreenHeight_;
    GUIEngine::shutdown();
    ArchiveFixture::TearDown();
  }

  // Paints the text into the area of a fresh white target and answers the ink of the colour.
  InkBox paintInk(GUIText& painted, int32_t x, int32_t y, int32_t width, int32_t height,
                  int32_t colour = kRedOnly) {
    DImagePtr target = DImage::createImage(kTargetWidth, kTargetHeight);
    painted.paint(target->getGraphics(), x, y, width, height);
    return inkOf(target, colour);
  }

  static GUITextPtr direct(std::u16string_view markup, int32_t anchor = 0) {
    GUITextPtr result = new GUIText();
    result->anchor = anchor;
    result->setText(text(markup));
    return result;
  }

  // Two languages' tables, loaded as the game loads them.
  StringManagerPtr languages(const char* english, const char* german) {
    openArchive({{"en.txt", english}, {"de.txt", german}});
    english_ = new StringManager();
    english_->load(archive_test::ascii("/en.txt"), StringManager::kByteLines);
    german_ = new StringManager();
    german_->load(archive_test::ascii("/de.txt"), StringManager::kByteLines);
    return english_;
  }

  StringManagerPtr english_;
  StringManagerPtr german_;

 private:
  int32_t (*savedScreenHeight_)() = nullptr;
};

TEST_F(GUITextTest, PaintsInItsAreaByTheAnchor) {
  struct Case {
    const char* what;
    int32_t anchor;
    InkBox ink;
  };
  // "ab" is 12 wide with its spacing (ink 11) and 10 high, painted in (10, 5, 80, 30).
  const Case cases[] = {
      {"top left", 0, {10, 5, 11, 10}},           {"right", 1, {78, 5, 11, 10}},
      {"centre both ways", 10, {44, 15, 11, 10}}, {"bottom", 4, {10, 25, 11, 10}},
      {"bottom right", 5, {78, 25, 11, 10}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(paintInk(*direct(u"ab", c.anchor), 10, 5, 80, 30), c.ink) << c.what;
  }
}

TEST_F(GUITextTest, ATextTallerThanItsAreaStartsAtTheTop) {
  GUITextPtr tall = direct(u"aa bb cc", 10);
  EXPECT_EQ(tall->getHeight(30), 20);
  EXPECT_EQ(tall->alignVertically(5, 12), 5);
  EXPECT_EQ(tall->alignVertically(5, 30), 10);
  tall->anchor = 4;
  EXPECT_EQ(tall->alignVertically(5, 30), 15);
  tall->anchor = 12;
  EXPECT_EQ(tall->alignVertically(5, 30), 5);
  tall->anchor = 10;
  // Lines centred in 30: "aa bb" from 1, "cc" from 9; the whole text from the area's top.
  EXPECT_EQ(paintInk(*tall, 0, 0, 30, 12), (InkBox{1, 0, 27, 20}));
}

TEST_F(GUITextTest, AWordWiderThanTheAreaIsDrawnStickingOut) {
  EXPECT_EQ(paintInk(*direct(u"aaaaaaaaaa"), 0, 0, 30, 40), (InkBox{0, 0, 59, 10}));
}

TEST_F(GUITextTest, DrawsPicturesAndFontSwitches) {
  GUITextPtr mixed = direct(u"a <img src=pic> <font face=big>b");
  mixed->setObject(text(u"PIC"), solidImage(8, 6, 0x00FF00));
  mixed->setObject(text(u"big"), bigFont());
  // a at 0, the picture at 10, b (big, blue) at 22; the line is 20 high.
  EXPECT_EQ(paintInk(*mixed, 3, 2, 90, 30, kGreenOnly), (InkBox{13, 2, 8, 6}));
  EXPECT_EQ(paintInk(*mixed, 3, 2, 90, 30, 0x0000FF), (InkBox{25, 2, 10, 20}));
  EXPECT_EQ(paintInk(*mixed, 3, 2, 90, 30, kRedOnly), (InkBox{3, 2, 5, 10}));
}

TEST_F(GUITextTest, InlineAnimationsAdvanceOnePaintAtATime) {
  std::vector<gui_test::FrameSpec> frames(3, gui_test::FrameSpec{{{0, 0, 0}}, {}});
  gamelib::GUIAnimationPtr spin =
      new gamelib::GUIAnimation(gui_test::makeImageSet(8, 6, {{0, 0, 8, 6}}, {{frames}}), 0, true);
  GUITextPtr animated = direct(u"a <anim src=spin> b");
  animated->setObject(text(u"spin"), spin);
  EXPECT_EQ(animated->getHeight(100), 10);
  EXPECT_EQ(animated->getRoot()->childAt(1)->width, 8);
  std::vector<int32_t> shown;
  for (int paint = 0; paint < 4; ++paint) {
    shown.push_back(spin->getFrame());
    paintInk(*animated, 0, 0, 100, 20);
  }
  EXPECT_EQ(shown, (std::vector<int32_t>{0, 1, 2, 0}));
}

TEST_F(GUITextTest, NothingToDrawDrawsNothing) {
  GUITextPtr empty = new GUIText();
  EXPECT_EQ(empty->getHeight(50), 0);
  EXPECT_EQ(paintInk(*empty, 0, 0, 50, 20), InkBox{});
  EXPECT_EQ(paintInk(*direct(u"  <br>"), 0, 0, 50, 20), InkBox{});
  EXPECT_EQ(paintInk(*direct(u"</p>ab"), 0, 0, 50, 20), InkBox{});
}

TEST_F(GUITextTest, WithoutAnyFontLayoutRaises) {
  GUIEngine::getInstance()->setDefaultFont(nullptr);
  GUITextPtr lost = direct(u"ab");
  EXPECT_EQ(codeOf([&] { lost->getHeight(50); }), zan::lang::kNullPointerException);
  lost->setFont(smallFont());
  EXPECT_EQ(lost->getHeight(50), 10);
}

TEST_F(GUITextTest, AKeyedTextFollowsTheLanguage) {
  GUIEngine::getInstance()->setStringManager(languages("HELLO=Hi\r\n", "HELLO=Hallo\r\n"));
  GUIEngine::getInstance()->textRevision = 0;
  GUITextPtr keyed = new GUIText();
  keyed->setTextKey(text(u"HELLO"));
  EXPECT_EQ(keyed->getRevision(), 0);
  EXPECT_EQ(paintInk(*keyed, 0, 0, 90, 20), (InkBox{0, 0, 11, 10}));

  // The game loads the other table and moves the revision; nothing is said to the text.
  GUIEngine::getInstance()->setStringManager(german_);
  GUIEngine::getInstance()->textRevision = 1;
  EXPECT_EQ(paintInk(*keyed, 0, 0, 90, 20), (InkBox{0, 0, 29, 10}));
  EXPECT_EQ(keyed->getRevision(), 1);
  EXPECT_TRUE(keyed->getText()->equals(u"Hallo"));

  // A direct text keeps its key; the next refetch replaces the text again.
  keyed->setText(text(u"direct"));
  EXPECT_TRUE(keyed->getKey()->equals(u"HELLO"));
  GUIEngine::getInstance()->setStringManager(english_);
  GUIEngine::getInstance()->textRevision = 0;
  EXPECT_TRUE(keyed->getString()->equals(u"Hi"));
}

TEST_F(GUITextTest, KeyedTextsWithTheirOwnTableOrNone) {
  languages("HELLO=Hi\r\n", "HELLO=Hallo\r\n");
  GUITextPtr keyed = new GUIText();
  keyed->setTextKey(text(u"HELLO"));
  EXPECT_TRUE(keyed->getText().isNull());
  EXPECT_EQ(keyed->getHeight(50), 0);
  EXPECT_EQ(paintInk(*keyed, 0, 0, 50, 20), InkBox{});

  keyed->setStringManager(german_);
  keyed->refresh();
  EXPECT_TRUE(keyed->getText()->equals(u"Hallo"));
  keyed->setTextKey(text(u"MISSING_KEY"));
  EXPECT_TRUE(keyed->getText()->equals(u"MISSING_KEY"));
}

TEST_F(GUITextTest, ObjectChangesParseAgain) {
  GUITextPtr named = direct(u"<token token=who>");
  named->validate();
  const gamelib::GUITextChunkPtr first = named->getRoot();
  // Removing a name from a text without a table changes nothing.
  named->setObject(text(u"who"), nullptr);
  EXPECT_EQ(named->getRoot(), first);
  named->setObject(text(u"WHO"), text(u"Zed"));
  EXPECT_TRUE(named->getRoot().isNull());
  EXPECT_EQ(named->getLaidOutWidth(), GUIText::kNotLaidOut);
  named->validate();
  EXPECT_TRUE(named->getRoot()->childAt(0)->getString()->equals(u"Zed"));
  EXPECT_TRUE(named->findObject(text(u"wHo"))->equals(text(u"Zed")));
}

}  // namespace
