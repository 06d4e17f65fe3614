// The game screen's step: pause controls, the level jump, falling decorations, whatever the
// current state is doing, and the cursor keys, fire and stylus taps that select and move.
#include <algorithm>

#include "CellState.h"
#include "CellType.h"
#include "Game.h"
#include "GameResources.h"
#include "GameTables.h"
#include "GoalType.h"
#include "InputState.h"
#include "ScreenCanvas.h"
#include "win/lang/DSystem.h"

namespace sunnybeads {

namespace {

using Input = gamelib::InputState;

constexpr int32_t kPanRange = 128;
constexpr int32_t kFixedShift = 16;  // the bob offset is 16.16 fixed point

int64_t now() {
  return zan::lang::DSystem::currentTimeMillis();
}

// Rounds toward negative infinity, so a tap left of or above the board gives -1, not 0.
int32_t floorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return static_cast<int32_t>(std::clamp<int64_t>(q, INT32_MIN, INT32_MAX));
}

// Half a cell toward the waypoint. An even square lands exactly on it after two steps; an odd
// one (or one of a single pixel) would step over it or never move, so the last step stops on
// the waypoint instead.
int32_t advanceToward(int32_t position, int32_t direction, int32_t waypoint, int32_t cellSize) {
  int32_t step = std::max(cellSize >> 1, 1);
  int64_t moved = int64_t{position} + int64_t{direction} * step;
  if ((direction > 0 && moved > waypoint) || (direction < 0 && moved < waypoint)) return waypoint;
  if (direction == 0) return position;
  return static_cast<int32_t>(moved);
}

bool anyDiagonalKey() {
  return Input::downLeft || Input::downRight || Input::upLeft || Input::upRight;
}

bool anyDirectionKey() {
  return Input::left || Input::right || Input::up || Input::down;
}

}  // namespace

void Game::resetKeyState() {
  Input::up = Input::down = Input::left = Input::right = Input::fire = 0;
  Input::upLeft = Input::upRight = Input::downLeft = Input::downRight = 0;
  Input::softKey1 = Input::softKey2 = Input::anyKey = Input::pointerDragged = 0;
  Input::lastKeyCode = 0;
  gamelib::ScreenCanvas::clearKeyEvents();
}

int32_t Game::panOfColumn(int32_t column) const {
  if (boardWidth <= 0) return 0;
  int64_t offset = int64_t{column} - (boardWidth >> 1);
  return static_cast<int32_t>(offset * kPanRange / boardWidth);
}

void Game::updateGame() {
  if (menuButtonTapped() || Input::softKey1 || Input::softKey2) {
    pauseGame(false);
    return;
  }
  if (jumpToRequestedLevel()) return;
  updateDecorations();
  switch (gameState) {
    case GameState::kIdle:
      updateIdle();
      // The step in which the time bar ran out ends there: no tap or key of it plays on.
      if (gameState != GameState::kIdle) return;
      break;
    case GameState::kSpawn:
      finishWhenAnimated(CellState::kAppearing);
      return;
    case GameState::kRemoval:
      finishWhenAnimated(CellState::kDisappearing);
      return;
    case GameState::kMove:
      updateMove();
      return;
    case GameState::kGameOver:
    case GameState::kLastLevelComplete:
      updateEndDisplay();
      return;
    case GameState::kLevelComplete:
      if (Input::anyKey || Input::pointerPressed) {
        useUpEndingTap();
        startNextLevel();
      }
      return;
    default:
      break;
  }
  if (stepCursorByKeys()) return;
  actOnTapOrFire();
}

bool Game::menuButtonTapped() const {
  // Tested whether or not the button is painted.
  return Input::pointerPressed &&
         Input::pointerX <= gameAnimationWidth(GameAnimation::kMenuButton) &&
         Input::pointerY <= gameAnimationHeight(GameAnimation::kMenuButton);
}

bool Game::jumpToRequestedLevel() {
  if (!Input::levelJumpRequested) return false;
  Input::levelJumpRequested = 0;
  // Any two digits can be typed: only a level that exists is started.
  int32_t number = Input::levelJumpNumber;
  if (number < 1 || number > levelCount) return false;
  level = number - 1;
  startLevel(level);
  setState(GameState::kStartLevel);
  return true;
}

void Game::updateDecorations() {
  decorationCounter -= 1;
  if (decorationCounter <= 0) {
    decorationCounter = decorationInterval;
    startDecoration();
  }
  for (int32_t i = kDecorationCount - 1; i >= 0; --i) {
    auto& position = decorationPosition[static_cast<size_t>(i)];
    if (position[1] > GameResources::screenHeight) continue;
    const auto& velocity = decorationVelocity[static_cast<size_t>(i)];
    position[0] += velocity[0];
    position[1] += velocity[1];
  }
}

void Game::startDecoration() {
  for (int32_t i = kDecorationCount - 1; i >= 0; --i) {
    auto& position = decorationPosition[static_cast<size_t>(i)];
    if (position[1] <= GameResources::screenHeight) continue;
    // Guarded against a zero screen or a square under 8 pixels, which would divide by zero.
    position[0] = randomBelow(std::max(GameResources::screenWidth, 1));
    position[1] = -(GameResources::screenHeight >> 2);
    auto& velocity = decorationVelocity[static_cast<size_t>(i)];
    velocity[0] = 0;
    velocity[1] = randomBelow(std::max(cellSize >> 3, 1)) + (cellSize >> 2);
    decorationFrame[static_cast<size_t>(i)] = 0;
    return;
  }
}

void Game::updateIdle() {
  bobOffset += bobStep;
  if (zan::lang::DSystem::abs(bobOffset >> kFixedShift) > (cellSize >> 3)) bobStep = -bobStep;
  if (goalType != GoalType::kTimeBar) return;
  progress -= now() - timeBase;
  timeBase = now();
  if (progress <= 0) setState(GameState::kGameOver);
}

void Game::finishWhenAnimated(int32_t state) {
  const Cell* last = nullptr;
  for (int32_t y = 0; y < boardHeight; ++y) {
    for (int32_t x = 0; x < boardWidth; ++x) {
      const Cell* cell = cellAt(x, y);
      if (cell->type == CellType::kPiece && cell->state == state) last = cell;
    }
  }
  // With nothing left animating there is nothing to wait for: a spawn whose pieces found no
  // cell, or a saved removal whose marks were lost, would otherwise never end.
  if (last != nullptr && last->loops < 1) return;
  if (state == CellState::kAppearing) {
    onSpawnFinished();
  } else {
    onRemovalFinished();
  }
}

const PathNode& Game::waypointAt(int32_t step) const {
  return pathNodes[static_cast<size_t>(path->elementAt(step))];
}

void Game::updateMove() {
  if (path.isNull() || pathStep >= path->length()) {
    landMovingPiece();  // no route left to follow: the piece is where it is going
    setState(sweepFigures() ? GameState::kRemoval : GameState::kSpawn);
    return;
  }
  const PathNode& current = waypointAt(pathStep);
  int32_t nextX = targetX;
  int32_t nextY = targetY;
  if (pathStep + 1 < path->length()) {
    const PathNode& next = waypointAt(pathStep + 1);
    nextX = next.x;
    nextY = next.y;
  }
  panMoveSound(panOfColumn(nextX));
  movingX = advanceToward(movingX, nextX - current.x, cellSize * nextX, cellSize);
  movingY = advanceToward(movingY, nextY - current.y, cellSize * nextY, cellSize);
  if (movingX != cellSize * nextX || movingY != cellSize * nextY) return;
  pathStep += 1;
  if (pathStep < path->length()) return;
  stopMoveSound();
  landMovingPiece();
  setState(sweepFigures() ? GameState::kRemoval : GameState::kSpawn);
}

void Game::updateEndDisplay() {
  if (!Input::anyKey && !Input::pointerPressed) return;
  useUpEndingTap();
  stopAllSounds();
  setScreen(isHiscore(points) ? ScreenMode::kNameEntry : ScreenMode::kMenus);
}

void Game::useUpEndingTap() {
  // The tap ends the message and nothing else: left pending, the screen that follows would take
  // it as a new press on whatever lies under it.
  Input::pointerPressed = 0;
  Input::pointerDragged = 0;
}

void Game::startNextLevel() {
  startLevel(level);  // already the next level's index
  resetKeyState();
  setState(GameState::kStartLevel);
}

bool Game::stepCursorByKeys() {
  int32_t dx = 0;
  int32_t dy = 0;
  if (anyDiagonalKey()) {
    dx = (Input::downLeft || Input::upLeft) ? -1 : 1;
    dy = (Input::upLeft || Input::upRight) ? -1 : 1;
  } else if (anyDirectionKey()) {
    // Left wins over right and up over down; a pair of directions moves diagonally.
    dx = Input::left ? -1 : (Input::right ? 1 : 0);
    dy = Input::up ? -1 : (Input::down ? 1 : 0);
  } else {
    return false;
  }
  if (now() - keyRepeatTime <= kKeyRepeatMillis) return true;
  cursorShown = 1;
  moveCursor(dx, dy);
  keyRepeatTime = now();
  return true;
}

void Game::moveCursor(int32_t dx, int32_t dy) {
  if (!isOnBoard(0, 0)) return;
  // Holes are skipped; the walk ends at the latest back where it started.
  int32_t x = cursorX;
  int32_t y = cursorY;
  int32_t cells = boardWidth * boardHeight;
  for (int32_t tries = 0; tries < cells; ++tries) {
    x += dx;
    if (x < 0) x = boardWidth - 1;
    if (x >= boardWidth) x = 0;
    y += dy;
    if (y < 0) y = boardHeight - 1;
    if (y >= boardHeight) y = 0;
    if (cellAt(x, y)->type != CellType::kHole) break;
  }
  cursorX = x;
  cursorY = y;
}

void Game::actOnTapOrFire() {
  int32_t column;
  int32_t row;
  if (Input::pointerPressed) {
    if (cellSize <= 0) return;
    column = floorDiv(int64_t{Input::pointerX} - boardX, cellSize);
    row = floorDiv(int64_t{Input::pointerY} - boardY, cellSize);
    Input::pointerPressed = 0;
    cursorShown = 0;
  } else if (Input::fire) {
    column = cursorX;
    row = cursorY;
    Input::fire = 0;
  } else {
    return;
  }
  Cell* cell = cellAt(column, row);
  if (cell == nullptr) return;
  if (cell->type != CellType::kHole) {
    cursorX = column;
    cursorY = row;
  }
  if (cell->type == CellType::kPiece) {
    actOnPiece(*cell, column, row);
  } else {
    actOnEmptyOrHole(column, row);
  }
}

void Game::actOnEmptyOrHole(int32_t column, int32_t row) {
  if (selectedX < 0 || selectedY < 0) return;
  if (findPath(column, row)) {
    targetX = column;
    targetY = row;
    setState(GameState::kMove);
  } else {
    playSoundOnce(SoundId::kNo, panOfColumn(selectedX));
  }
}

void Game::actOnPiece(Cell& cell, int32_t column, int32_t row) {
  if (cell.state >= CellState::kSelected) return;  // selected, appearing or disappearing
  if (Cell* previous = cellAt(selectedX, selectedY); previous != nullptr) {
    previous->setState(previous->previousState);
  }
  selectedX = column;
  selectedY = row;
  cell.setState(CellState::kSelected);
  playSoundOnce(SoundId::kSelect, panOfColumn(column));
}

}  // namespace sunnybeads
