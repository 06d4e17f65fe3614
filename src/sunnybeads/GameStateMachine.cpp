// The state machine of a turn: entry actions of every game state, the ends of the spawn and
// removal animations with the level goal, and pausing and resuming play.
#include "CellState.h"
#include "CellType.h"
#include "GUIModalScreen.h"
#include "Game.h"
#include "GameResources.h"
#include "GoalType.h"
#include "RemovalRule.h"
#include "win/lang/DSystem.h"

namespace sunnybeads {

namespace {

int64_t now() {
  return zan::lang::DSystem::currentTimeMillis();
}

}  // namespace

void Game::setState(int32_t state) {
  previousGameState = gameState;
  gameState = state;
  switch (state) {
    case GameState::kIdle:
      enterIdle();
      break;
    case GameState::kSpawn:
      enterSpawn();
      break;
    case GameState::kRemoval:
      playSoundOnce(SoundId::kDec);
      break;
    case GameState::kMove:
      enterMove();
      break;
    case GameState::kGameOver:
      enterGameOver();
      break;
    case GameState::kStartLevel:
      enterStartLevel();
      break;
    case GameState::kLevelComplete:
    case GameState::kLastLevelComplete:
      enterLevelComplete();
      break;
    default:
      break;
  }
}

void Game::enterIdle() {
  int32_t empty = 0;
  int32_t seeds = 0;
  for (int32_t y = 0; y < boardHeight; ++y) {
    for (int32_t x = 0; x < boardWidth; ++x) {
      Cell* cell = cellAt(x, y);
      if (cell->isRestingPiece()) {
        // Moods start over; the previous state keeps its mood-2 marker.
        cell->state = CellState::kPlain;
        cell->frame = 0;
        cell->loops = 0;
      } else if (cell->type == CellType::kEmpty) {
        ++empty;
        if (cell->state == CellState::kSeed) ++seeds;
      }
    }
  }
  if (seeds < piecesPerTurn) reannounceLostSeeds();
  bool happier = false;
  if (rule == RemovalRule::kBlocks) {
    happier = updateClusterMoods();
  } else {
    happier = updateRunMoods(0);
    happier |= updateRunMoods(1);
  }
  if (happier) playSoundOnce(SoundId::kFun);
  // Counted before any seed was placed again: a board without an empty cell ends the game.
  if (empty == 0) setState(GameState::kGameOver);
}

void Game::reannounceLostSeeds() {
  if (nextPieces.isNull()) return;
  for (int32_t i = 0; i < nextPieces->length(); ++i) {
    CellPtr piece = nextPieces->get(i);
    Cell* seat = cellAt(piece->x, piece->y);
    if (seat != nullptr && seat->state == CellState::kSeed) continue;
    piece->setType(CellType::kEmpty);
    piece->setState(CellState::kSeed);
    placeAtRandomFreeCell(piece);
  }
}

void Game::drawNewSeeds() {
  if (nextPieces.isNull()) return;
  for (int32_t i = 0; i < nextPieces->length(); ++i) {
    CellPtr piece = nextPieces->get(i);
    piece->setType(CellType::kEmpty);
    piece->colour = randomBelow(colourCount);
    piece->setState(CellState::kSeed);
    placeAtRandomFreeCell(piece);
  }
}

void Game::enterSpawn() {
  int32_t homeless = kNone;
  if (!nextPieces.isNull()) {
    for (int32_t i = 0; i < nextPieces->length(); ++i) {
      CellPtr piece = nextPieces->get(i);
      Cell* seat = cellAt(piece->x, piece->y);
      if (seat != nullptr && seat->state == CellState::kSeed) {
        seat->setState(CellState::kAppearing);
        seat->setType(CellType::kPiece);
      } else {
        homeless = i;
      }
    }
  }
  // A seed lost under the moved piece appears elsewhere instead.
  if (homeless != kNone) {
    CellPtr piece = nextPieces->get(homeless);
    piece->setState(CellState::kAppearing);
    piece->setType(CellType::kPiece);
    placeAtRandomFreeCell(piece);
  }
  playSoundOnce(SoundId::kInc);
}

void Game::enterMove() {
  Cell* start = cellAt(selectedX, selectedY);
  if (start == nullptr) return;
  // The emptied start keeps its colour: the arrival reads it.
  start->setType(CellType::kEmpty);
  start->setState(CellState::kPlain);
  movingX = cellSize * selectedX;
  movingY = cellSize * selectedY;
  movingAnimation = cellAnimation(CellState::kMood2, start->colour);
  pathStep = 0;
  startMoveSound(panOfColumn(selectedX));
}

void Game::enterGameOver() {
  playSoundOnce(SoundId::kDefeat);
  resetKeyState();
  if (!arcade) deleteSavedGame();
}

void Game::enterStartLevel() {
  runnerFrame = 0;
  timeBase = keyRepeatTime = now();
  progress = target >> 1;
  setState(GameState::kIdle);
  hideDecorations();
  pushGuiScreen(createLevelIntroScreen());
  setScreen(ScreenMode::kMenus);
}

void Game::enterLevelComplete() {
  playSoundOnce(SoundId::kVictory);
  resetKeyState();
  // A save holds a board, and the next level's board exists only once that level starts: the
  // finished level's save goes, so that continuing starts the highest level reached instead of
  // bringing the finished one back.
  if (!arcade) deleteSavedGame();
  if (level > highestLevel) {
    highestLevel = level < levelCount ? level : levelCount - 1;
    saveSettings();
  }
}

void Game::hideDecorations() {
  for (auto& position : decorationPosition) {
    position[0] = GameResources::screenHeight + 1;
    position[1] = position[0];
  }
}

bool Game::levelGoalMet() const {
  if (goalType == GoalType::kTimeBar) return progress > target;
  if (goalType == GoalType::kPoints) {
    return int64_t{points} - pointsAtLevelStart >= int64_t{pointsNeeded};
  }
  return false;
}

void Game::onRemovalFinished() {
  for (int32_t y = 0; y < boardHeight; ++y) {
    for (int32_t x = 0; x < boardWidth; ++x) {
      Cell* cell = cellAt(x, y);
      if (cell->type == CellType::kPiece && cell->state == CellState::kDisappearing) {
        cell->setState(CellState::kPlain);
        cell->setType(CellType::kEmpty);
      }
    }
  }
  // A spawn used up the seeds; after a move the old ones still stand.
  if (previousGameState == GameState::kSpawn) drawNewSeeds();
  setState(GameState::kIdle);
  if (!levelGoalMet()) return;
  progress = target;
  level += 1;
  setState(level < levelCount ? GameState::kLevelComplete : GameState::kLastLevelComplete);
}

void Game::onSpawnFinished() {
  for (int32_t y = 0; y < boardHeight; ++y) {
    for (int32_t x = 0; x < boardWidth; ++x) {
      Cell* cell = cellAt(x, y);
      if (cell->state == CellState::kAppearing) cell->setState(CellState::kPlain);
    }
  }
  if (sweepFigures()) {
    setState(GameState::kRemoval);  // the seeds are drawn when this removal ends
    return;
  }
  drawNewSeeds();
  setState(GameState::kIdle);
}

void Game::resumeAfterLoad() {
  timeBase = now();
  runnerFrame = 0;
  hideDecorations();
  if (gameState >= GameState::kFirstEnded) return;
  if (sweepFigures()) {
    setState(GameState::kRemoval);
  } else if (gameState == GameState::kMove) {
    setState(GameState::kSpawn);  // the pause landed the piece
  } else {
    setState(GameState::kIdle);
  }
}

void Game::landMovingPiece() {
  Cell* target = cellAt(targetX, targetY);
  Cell* start = cellAt(selectedX, selectedY);
  if (target != nullptr && start != nullptr) {
    target->setType(CellType::kPiece);
    target->setState(CellState::kPlain);
    target->colour = start->colour;
  }
  selectedX = selectedY = targetX = targetY = kNone;
}

void Game::pauseGame(bool stopSounds) {
  if (screenMode == ScreenMode::kGame && gameState < GameState::kFirstEnded) {
    paused = 1;
    resetKeyState();
    if (inGameMenu.isNull()) {
      popGuiScreen();
      inGameMenu = createMainMenu(true);
      pushGuiScreen(inGameMenu);
    }
    setScreen(ScreenMode::kMenus);
    if (gameState == GameState::kSpawn) {
      onSpawnFinished();
      // A figure the spawn formed is already marked and scored: remove it now, or continuing
      // would find and score it again.
      if (gameState == GameState::kRemoval) onRemovalFinished();
    } else if (gameState == GameState::kRemoval) {
      onRemovalFinished();
    } else if (gameState == GameState::kMove) {
      stopMoveSound();
      landMovingPiece();  // gameState stays kMove: resuming turns it into a spawn or removal
    }
    // A game that ended on the way (full board, goal met) has nothing to continue.
    if (!arcade && gameState < GameState::kFirstEnded) saveGame();
    refreshInGameEntries();
  }
  if (stopSounds) stopAllSounds();
}

void Game::continuePausedGame() {
  setScreen(ScreenMode::kGame);
  resumeAfterLoad();
}

}  // namespace sunnybeads
