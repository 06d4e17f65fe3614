// The commands that decide which game runs: the level choices, the progress-game entry with its
// questions, continuing, restarting and abandoning an interrupted game, and the start of play.
// A refused level never touches the game behind the menus.
#include "GUIActionType.h"
#include "GUIEngine.h"
#include "GUIEventCode.h"
#include "GUIMessageBox.h"
#include "GUIModalScreen.h"
#include "Game.h"
#include "GameActionId.h"
#include "GameMenuBlocks.h"
#include "GameState.h"
#include "SaveFailures.h"
#include "ScreenCanvas.h"
#include "WidgetState.h"
#include "win/lang/DString.h"
#include "win/lang/DSystem.h"

namespace sunnybeads {

using gamelib::GUIAction;
using gamelib::GUIActionPtr;
using gamelib::GUIActionType;
using gamelib::GUIEngine;
using gamelib::GUIEventCode;
using gamelib::GUIWidgetPtr;
using menu::decimal;
using menu::key;
using zan::lang::DString;
using zan::lang::DStringPtr;

namespace {

constexpr int32_t kNoAction = 0;
constexpr int32_t kNoActionAtAll = -1;

void push(GUIWidgetPtr screen) {
  GUIEngine::getInstance()->pushScreen(std::move(screen));
}

}  // namespace

// Both point counters are cleared together, so restarting this level later also goes back to zero.
// The game screen is not shown here; startPlay does that when kStartLevel arrives.
void Game::startFreshLevel(int32_t index, uint8_t arcadeGame) {
  level = index;
  arcade = arcadeGame;
  points = 0;
  pointsAtLevelStart = 0;
  startLevel(level);
  setState(GameState::kStartLevel);
}

void Game::chooseArcadeLevel(GUIActionPtr action, int32_t index) {
  // The lock comes first: a level that cannot be played is no reason to drop the running game.
  if (index > highestLevel) {
    showLockedLevel(index);
    return;
  }
  if (arcadeGameInterrupted()) {
    GUIWidgetPtr question =
        createQuestionBox(key(u"TERMINATE_CURRENT_GAME"), GameActionId::kAbandonGame,
                          kNoActionAtAll, nullptr, nullptr);
    // Confirming first abandons the interrupted game, then sends this same action type again.
    // Level 4 repeats 0x1006B, which leads back into this method with paused cleared, and the
    // index is recovered from the type.
    question->chainAction(GUIEventCode::kSoftKey1, action->getType(), 0, nullptr, nullptr);
    push(question);
    return;
  }
  GUIEngine::getInstance()->popScreen();
  startFreshLevel(index, 1);
}

void Game::chooseProgressLevel(int32_t index) {
  if (index > highestLevel) {
    showLockedLevel(index);
    return;
  }
  GUIEngine::getInstance()->popScreen();
  startFreshLevel(index, 0);
}

void Game::showLockedLevel(int32_t index) {
  // Levels count from zero inside the game and from one on screen, so index 4 is shown as 5. The
  // value is set before the box is pushed.
  GUIEngine::getInstance()->setObject(key(u"%CUR_LEVEL_NUM%"), decimal(index + 1));
  push(createMessageBox(key(u"LEVEL_UNAVAILABLE"), key(u"OK"), kNoAction, nullptr, kNoAction));
}

void Game::showSaveFailureNotice() {
  if (!gamelib::GUIEngine::hasInstance() || !gamelib::SaveFailures::takeNotice()) return;
  GUIEngine::getInstance()->setObject(key(u"%SAVE_FOLDER%"),
                                      new DString(gamelib::SaveFailures::saveFolder()));
  push(createMessageBox(key(u"SAVE_FAILED"), key(u"OK"), kNoAction, nullptr, kNoAction));
}

GUIWidgetPtr Game::createContinueQuestion() {
  return createMessageBox(key(u"ASK_NEW_CONTINUE"), key(u"YES"), GameActionId::kContinueSaved,
                          key(u"NEW_GAME"), GameActionId::kNewGame);
}

// Two questions may come before play: whether to drop an interrupted arcade game, and whether to
// continue or start anew. Each is asked only when it applies; with neither, level 0 starts at
// once.
void Game::startProgressGame() {
  const bool nothingToContinue = highestLevel <= 0 && !hasSavedGame();
  if (!arcadeGameInterrupted()) {
    if (nothingToContinue) {
      startFreshLevel(0, 0);
    } else {
      push(createContinueQuestion());
    }
    return;
  }
  GUIWidgetPtr warning = createMessageBox(key(u"TERMINATE_CURRENT_GAME"), key(u"YES"), kNoAction,
                                          key(u"NO"), kNoAction);
  if (nothingToContinue) {
    // With no saved game to load, continueSavedGame falls back to a fresh start at highestLevel,
    // so its action serves here as a plain start.
    warning->chainAction(GUIEventCode::kSoftKey1, GameActionId::kContinueSaved, 0, nullptr,
                         nullptr);
  } else {
    // The second question is built now but travels as the chained action's object, and is pushed
    // only if the warning is accepted.
    warning->chainAction(GUIEventCode::kSoftKey1, GUIActionType::kPushScreen, 0,
                         createContinueQuestion(), nullptr);
  }
  push(warning);
}

void Game::abandonInterruptedGame() {
  paused = 0;
}

bool Game::canContinue() const {
  // Still paused in an ended state: the game ended while the menu was up, and its message has
  // not been shown yet.
  return paused != 0;
}

bool Game::canRestartLevel() const {
  // A completed level has already moved on to the next one, which a restart would start with
  // the points the completed one began with.
  return paused != 0 && gameState != GameState::kLevelComplete &&
         gameState != GameState::kLastLevelComplete;
}

void Game::continueInterruptedGame() {
  if (!canContinue()) return;
  if (gameState >= GameState::kFirstEnded) {
    // The game screen shows the ended game's message, which ends the game or the level the
    // usual way.
    setScreen(ScreenMode::kGame);
    return;
  }
  continuePausedGame();
}

void Game::restartInterruptedLevel() {
  if (!canRestartLevel()) return;
  points = pointsAtLevelStart;
  startLevel(level);
  setState(GameState::kStartLevel);
}

void Game::continueSavedGame() {
  // Cleared before loading, so both the loaded game and the fallback run as a progress game.
  arcade = 0;
  if (loadGame()) {
    resumeAfterLoad();
    setScreen(ScreenMode::kGame);
    return;
  }
  startFreshLevel(highestLevel, 0);
}

void Game::startNewProgressGame() {
  // With only the first level open there is nothing to choose, so the level screen is skipped.
  if (highestLevel <= 0) {
    startFreshLevel(0, 0);
    return;
  }
  push(createLevelScreen(false));
}

void Game::startPlay() {
  const int64_t now = zan::lang::DSystem::currentTimeMillis();
  // Both clocks take the same reading, so time spent in the menus does not count as elapsed play,
  // and input is reset before the game screen takes over.
  keyRepeatTime = now;
  timeBase = now;
  gamelib::ScreenCanvas::resetInput();
  setScreen(ScreenMode::kGame);
}

void Game::refreshLevelScreen(GUIActionPtr action) {
  GUIWidgetPtr screen = action->getTarget();
  GUIWidgetPtr list = screen ? screen->findChild(kLevelListId, false) : GUIWidgetPtr();
  if (!list) return;
  for (int32_t i = 0;; ++i) {
    GUIWidgetPtr button = list->findChild(kFirstLevelButtonId + i, false);
    if (!button) break;
    if (i > highestLevel) {
      button->setState(gamelib::WidgetState::kEnabled, false);
      // Still focusable and tappable, so that choosing it explains the lock.
      button->setAlwaysFocusable(true);
    } else {
      button->setState(gamelib::WidgetState::kEnabled, true);
      if (i == highestLevel) button->setFocus(true);
    }
  }
}

}  // namespace sunnybeads
