// The canvas's key map: the default table, key profiles and their selection.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "displaykit/DisplayKit.h"
#include "lumakit/support/FrameworkTestSupport.h"
#include "win/lang/DintArray.h"
#include "win/lang/DintArray2d.h"
#include "win/microedition/lcdui/DCanvas.h"
#include "win/microedition/lcdui/DDisplay.h"
#include "win/microedition/midlet/DMIDlet.h"

namespace {

using namespace zan::lang;
using namespace zan::microedition::lcdui;
using zan::microedition::midlet::DMIDlet;

using test_support::IdleApp;

// The sides differ so that a swap of width and height would fail the size checks.
constexpr int32_t kWidth = 24;
constexpr int32_t kHeight = 32;

// Builds a canvas on a fresh display for each test. A test stores a profile under an id with
// setKeyProfile, makes it current with selectKeyProfile, and checks the resulting code-to-action
// map with expectActions.
class CanvasKeyMap : public ::testing::Test {
 protected:
  void SetUp() override {
    device_ = std::make_unique<displaykit::DisplayDevice>(
        nullptr, displaykit::DisplayParameters{kWidth, kHeight, 0, 1});
    // The application must exist before the canvas, because constructing a canvas without one
    // raises a null pointer exception.
    application_ = new IdleApp;
    display_ = new DDisplay(device_.get());
    canvas_ = new DCanvas;
  }
  void TearDown() override {
    // Released in the reverse order of set-up. DMIDlet::current holds its own reference and has to
    // be dropped too, or the application would outlive the test. The device goes last because the
    // display was given a bare pointer to it.
    canvas_.release();
    display_.release();
    DMIDlet::current.release();
    application_.release();
    device_.reset();
  }

  // A profile of `rows` rows; rows not given stay null.
  static DintArray2dPtr profile(
      int32_t rows, std::initializer_list<std::pair<int32_t, std::vector<int32_t>>> set) {
    DintArray2dPtr table = new DintArray2d(rows);
    for (const auto& [action, codes] : set) {
      // An empty code list gives a row of length 0, which is not the same as a null row: null
      // keeps the action's defaults, while an empty row leaves the action without keys.
      DintArrayPtr row = new DintArray(static_cast<int32_t>(codes.size()));
      for (size_t i = 0; i < codes.size(); ++i) row->elementAt(static_cast<int32_t>(i)) = codes[i];
      table->set(action, row);
    }
    return table;
  }

  // Takes pairs of key code and expected action, where -1 stands for a code with no action.
  void expectActions(std::initializer_list<std::pair<int32_t, int32_t>> codeToAction) {
    for (const auto& [code, action] : codeToAction) {
      EXPECT_EQ(canvas_->getGameAction(code), action) << "code " << code;
    }
  }

  std::unique_ptr<displaykit::DisplayDevice> device_;
  zan::microedition::midlet::DMIDletPtr application_;
  DDisplayPtr display_;
  DCanvasPtr canvas_;
};

TEST_F(CanvasKeyMap, TakesTheDisplaysSizeAndSelectsTheDefaults) {
  EXPECT_EQ(canvas_->getWidth(), kWidth);
  EXPECT_EQ(canvas_->getHeight(), kHeight);
  ASSERT_NE(canvas_->getOffscreen(), nullptr);
  EXPECT_EQ(canvas_->getOffscreen()->surface->width, kWidth);
  EXPECT_EQ(canvas_->getOffscreen()->surface->height, kHeight);
  EXPECT_EQ(canvas_->getOffscreen()->colourKey, -1);
  // Id 0 is current from the start, even though no profile has been stored under it.
  EXPECT_EQ(canvas_->getKeyProfile(), 0);
}

TEST_F(CanvasKeyMap, WithoutProfilesTheMapIsTheDefaultTable) {
  // Several codes may share an action, as 53, 10002, 13 and 10 share action 4.
  expectActions({{53, 4},     {10002, 4}, {65, -1}, {49, 5},  {50, 0},     {51, 6},     {52, 2},
                 {54, 3},     {56, 1},    {55, 7},  {57, 8},  {10003, 12}, {10004, 11}, {10000, 9},
                 {10001, 10}, {37, 2},    {39, 3},  {38, 0},  {40, 1},     {-4, 13},    {13, 4},
                 {10, 4},     {-2, 14},   {-3, 15}, {48, -1}, {32, -1},    {-1, -1}});
}

TEST_F(CanvasKeyMap, AProfileRowReplacesTheDefaultsOfItsActionOnly) {
  canvas_->setKeyProfile(1, profile(16, {{4, {32}}}));
  canvas_->selectKeyProfile(1);
  // Row 4 lists 32 alone, so the four default codes of action 4 lose it, while actions with null
  // rows keep theirs.
  expectActions({{32, 4}, {53, -1}, {10002, -1}, {13, -1}, {10, -1}, {50, 0}, {38, 0}, {-4, 13}});
  EXPECT_EQ(canvas_->getKeyProfile(), 1);
}

TEST_F(CanvasKeyMap, AShortProfileKeepsTheDefaultsBeyondItsLastRow) {
  // Two rows cover actions 0 and 1. Their default codes 50, 38, 56 and 40 are dropped, and actions
  // from 2 up are untouched.
  canvas_->setKeyProfile(1, profile(2, {{0, {65}}, {1, {66}}}));
  canvas_->selectKeyProfile(1);
  expectActions({{65, 0},
                 {66, 1},
                 {50, -1},
                 {38, -1},
                 {56, -1},
                 {40, -1},
                 {52, 2},
                 {53, 4},
                 {-2, 14},
                 {-3, 15}});
}

TEST_F(CanvasKeyMap, AnEmptyRowSuppressesTheDefaultsAndABoundKeyWinsOverItsDefault) {
  canvas_->setKeyProfile(1, profile(16, {{2, {}}, {0, {53}}}));
  canvas_->selectKeyProfile(1);
  // 53 is fire by default, but the profile binds it to up; left has no keys at all.
  expectActions({{53, 0}, {50, -1}, {52, -1}, {37, -1}, {10002, 4}});
}

TEST_F(CanvasKeyMap, WithinAProfileTheLaterActionWins) {
  canvas_->setKeyProfile(1, profile(16, {{3, {70}}, {9, {70}}}));
  canvas_->selectKeyProfile(1);
  // Code 70 is bound to both 3 and 9, and the row with the higher index decides.
  expectActions({{70, 9}});
}

TEST_F(CanvasKeyMap, StoringUnderTheCurrentIdTakesEffectAtOnce) {
  canvas_->setKeyProfile(1, profile(16, {{4, {32}}}));
  expectActions({{32, -1}, {53, 4}});  // profile 0 is still selected
  // Id 0 is current, so the map changes without a new selection. Storing null under it then brings
  // the defaults back, and the profile kept under id 1 waits until it is selected.
  canvas_->setKeyProfile(0, profile(16, {{4, {33}}}));
  expectActions({{33, 4}, {53, -1}, {32, -1}});
  canvas_->setKeyProfile(0, nullptr);
  expectActions({{33, -1}, {53, 4}});
  canvas_->selectKeyProfile(1);
  expectActions({{32, 4}});
  canvas_->selectKeyProfile(7);  // no such profile: the defaults
  expectActions({{32, -1}, {53, 4}});
  // The id is remembered even though nothing is stored under it.
  EXPECT_EQ(canvas_->getKeyProfile(), 7);
}

TEST_F(CanvasKeyMap, NamesAndDefaultCodesThroughTheCanvas) {
  EXPECT_EQ(DCanvas::getKeyName(77)->view(), u"M");
  EXPECT_EQ(DCanvas::getKeyName(10)->view(), u"KEY 10");
  EXPECT_EQ(DCanvas::getKeyName(-4)->view(), u"KEY -4");
  DintArrayPtr fire = DCanvas::getDefaultKeyCodes(4, -1);
  ASSERT_TRUE(fire);
  // The same number of codes as the default table maps to action 4.
  EXPECT_EQ(fire->length(), 4);
  // The highest action in the default table is 15, so 16 yields a null array instead of an
  // exception.
  EXPECT_FALSE(DCanvas::getDefaultKeyCodes(16, 1));
}

// Uses no fixture, since the fixture would create an application.
TEST(CanvasWithoutApplication, RaisesNullPointerException) {
  ASSERT_FALSE(DMIDlet::current);
  // Stays 0 if nothing is raised, which fails the comparison at the end.
  uint32_t code = 0;
  try {
    DCanvasPtr canvas = new DCanvas;
  } catch (DExceptionBase* raw) {
    CaughtException caught(raw);
    code = caught->code;
  }
  EXPECT_EQ(code, kNullPointerException);
}

}  // namespace
