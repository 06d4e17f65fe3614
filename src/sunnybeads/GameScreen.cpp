// Screen modes: their entry actions and music, the step and the frame of each mode, and the
// release of the game's resources at the end.
#include "Game.h"
#include "GameScreenLinks.h"

namespace sunnybeads {

namespace {

constexpr int32_t kDefaultKeyProfile = 0;
constexpr int32_t kPlayerKeyProfile = 1;  // the player's own bindings, on the game screen only
constexpr int32_t kCentrePan = 0;

}  // namespace

void Game::setScreen(int32_t mode) {
  resetKeyState();
  GameScreenLinks::useKeyProfile(kDefaultKeyProfile);
  previousScreenMode = screenMode;
  screenMode = mode;
  if (mode == ScreenMode::kMenus) enterMenus();
  if (mode == ScreenMode::kGame) enterGame();
}

void Game::update() {
  switch (screenMode) {
    case ScreenMode::kMenus:
      // The first step after a reactivation brings back the music the pause stopped.
      if (GameScreenLinks::pausedSinceTick()) {
        playSoundLooped(SoundId::kMenuMusic, kCentrePan);
        GameScreenLinks::clearPausedSinceTick();
      }
      break;
    case ScreenMode::kGame:
      updateGame();
      break;
    default:
      break;
  }
}

void Game::paint(zan::microedition::lcdui::DGraphicsPtr g) {
  if (screenMode == ScreenMode::kGame) paintGame(std::move(g));
}

void Game::releaseResources() {
  customControls = nullptr;
  progressTable = nullptr;
  arcadeTable = nullptr;
  virtualKeyboard = nullptr;
  inGameMenu = nullptr;
  moveSoundPlayer = nullptr;
  if (!soundManager.isNull()) soundManager->release();
  languageNames = nullptr;
  languageCodes = nullptr;
  soundManager = nullptr;
  backdrop = nullptr;
  squareImage = nullptr;
  borderImage = nullptr;
  borderImageVertical = nullptr;
  cornerImages = nullptr;
  barImage = nullptr;
  menuBackground = nullptr;
  titlePixels = nullptr;
  squarePixels = nullptr;
  board = nullptr;
  animationTable = nullptr;
  random = nullptr;
  gameImages = nullptr;
  menuImages = nullptr;
  pointsToWinText = nullptr;
  GameScreenLinks::strings() = nullptr;
  nextPieces = nullptr;
  path = nullptr;
  pathNodes.reset();
}

void Game::enterMenus() {
  // The menu music goes on between the menus and the key bindings.
  if (previousScreenMode == ScreenMode::kMenus || previousScreenMode == ScreenMode::kKeyBindings) {
    return;
  }
  stopAllSounds();
  playSoundLooped(SoundId::kMenuMusic, kCentrePan);
}

void Game::enterGame() {
  GameScreenLinks::useKeyProfile(kPlayerKeyProfile);
  GameScreenLinks::clearLevelJumpFlag();
  paused = 0;
  stopAllSounds();
  playSoundLooped(SoundId::kFirstGameTune + randomBelow(SoundId::kGameTuneCount), kCentrePan);
}

}  // namespace sunnybeads
