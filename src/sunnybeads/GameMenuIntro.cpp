// The level intro: the tips of the level's rule and goal, with the level's numbers and its rule
// icon for the mark-up, and a "START" soft key; the play observer is told of each one built. The
// text is composed once, so it stays in the language in use when the level started.
#include "GUIActionType.h"
#include "GUIAnimation.h"
#include "GUIEventCode.h"
#include "GUIMessageBox.h"
#include "GUIModalScreen.h"
#include "GUIWidget.h"
#include "Game.h"
#include "GameActionId.h"
#include "GameLib.h"
#include "GameMenuBlocks.h"
#include "GoalType.h"
#include "ScreenCanvas.h"
#include "StringManager.h"
#include "win/lang/DString.h"

namespace sunnybeads {

using gamelib::GUIActionType;
using gamelib::GUIAnimation;
using gamelib::GUIEventCode;
using gamelib::GUIWidget;
using gamelib::GUIWidgetPtr;
using gamelib::ScreenCanvas;
using zan::lang::DString;
using zan::lang::DStringPtr;
using namespace menu;

namespace {

constexpr int32_t kBlocksRule = 1;
constexpr int32_t kScoreGoal = 2;
// Rule icons of "img/Game".
constexpr int32_t kBlocksIcon = 77;
constexpr int32_t kLinesOf3Icon = 78;
constexpr int32_t kLinesOf4Icon = 79;
constexpr int32_t kLongLinesIcon = 80;

// Without a string table (a run without the game's data) a tip reads as its key, as a missing
// key does.
DStringPtr tip(const char16_t* textKey) {
  if (!gamelib::GameLib::stringManager) return key(textKey);
  return gamelib::GameLib::stringManager->getString(key(textKey));
}

int32_t ruleIconOf(int32_t rule, int32_t lineLength) {
  if (rule == kBlocksRule) return kBlocksIcon;
  if (lineLength == 3) return kLinesOf3Icon;
  if (lineLength == 4) return kLinesOf4Icon;
  return kLongLinesIcon;
}

}  // namespace

GUIWidgetPtr Game::createLevelIntroScreen() {
  if (playObserver != nullptr) playObserver->levelIntroBuilt();
  return buildLevelIntroScreen();
}

const char16_t* Game::goalTipKey() const {
  // Each goal has its own tip: a level without a goal has no time bar to speak of.
  if (goalType == kScoreGoal) return u"TIPS3_SCORE";
  if (goalType == GoalType::kTimeBar) return u"TIPS3_TIME";
  return u"TIPS3_NO_GOAL";
}

DStringPtr Game::composeLevelTips() {
  DStringPtr text = tip(rule == kBlocksRule ? u"TIPS1_BLOCKS" : u"TIPS1_LINES");
  text = DString::concat(text, tip(u"TIPS2"));
  if (arcade == 0) {
    text = DString::concat(text, tip(goalTipKey()));
  }
  return text;
}

GUIWidgetPtr Game::buildLevelIntroScreen() {
  GUIWidgetPtr screen = createModalScreen(key(u"START"), nullptr, nullptr);
  const int32_t width = ScreenCanvas::screenWidth;
  GUIWidgetPtr tips = new GUIWidget(GUIWidget::kAnonymous);
  tips->setSize(width - (width >> 3), ScreenCanvas::screenHeight);
  tips->setText(composeLevelTips());
  setTextLayout(tips, Anchor::kCentre, FontIndex::kGame);
  putTextObject(tips, key(u"%LINE_LENGTH%"), decimal(lineLength));
  putTextObject(tips, key(u"%COLORS_COUNT%"), decimal(colourCount));
  putTextObject(tips, key(u"%MAX_SCORE%"), decimal(pointsNeeded));
  putTextObject(tips, key(u"%LEVEL_NUM%"), decimal(level + 1));
  putTextObject(tips, key(u"%TYPE_ICON%"),
                new GUIAnimation(gameImages, ruleIconOf(rule, lineLength), true));
  tips->setAnchors(Anchor::kCentre, Anchor::kCentre);
  setTextLayout(tips, Anchor::kCentre, FontIndex::kGame);
  screen->addChild(tips);
  screen->chainAction(GUIEventCode::kFire, GUIActionType::kPopScreen, 0, nullptr, nullptr);
  screen->chainAction(GUIEventCode::kFire, GameActionId::kStartLevel, 0, nullptr, nullptr);
  return screen;
}

}  // namespace sunnybeads
