// Screen modes: their entry actions and music, the step and the frame of each mode, and the
// release of the game's resources at the end.
#include "Animation.h"
#include "AnimationArray.h"
#include "GUIEngine.h"
#include "Game.h"
#include "GameResources.h"
#include "GameScreenLinks.h"
#include "InputState.h"

namespace sunnybeads {

namespace {

constexpr int32_t kDefaultKeyProfile = 0;
constexpr int32_t kPlayerKeyProfile = 1;  // the player's own bindings, on the game screen only
constexpr int32_t kCentrePan = 0;

}  // namespace

// Every mode change goes through here. The previous mode is recorded before the entry action runs,
// because enterMenus reads it to decide about the music; setting the same mode again makes
// previous and current equal.
void Game::setScreen(int32_t mode) {
  resetKeyState();
  // Each mode starts on the default keys; enterGame, called further down, replaces them, so this
  // has to come first.
  GameScreenLinks::useKeyProfile(kDefaultKeyProfile);
  previousScreenMode = screenMode;
  screenMode = mode;
  if (mode == ScreenMode::kMenus) {
    enterMenus();
    // Runs even when enterMenus returns early to leave the music alone.
    refreshInGameEntries();
  }
  if (mode == ScreenMode::kGame) enterGame();
  if (mode == ScreenMode::kNameEntry) enterNameEntry();
  if (mode == ScreenMode::kKeyBindings) enterKeyBindings();
}

void Game::update() {
  switch (screenMode) {
    case ScreenMode::kMenus:
      // The first step after a reactivation brings back the music the pause stopped.
      if (GameScreenLinks::pausedSinceTick()) {
        playSoundLooped(SoundId::kMenuMusic, kCentrePan);
        // Cleared at once, so that the loop is started one time per pause and not at each step.
        GameScreenLinks::clearPausedSinceTick();
      }
      showSaveFailureNotice();
      processActions();
      break;
    case ScreenMode::kGame:
      updateGame();
      break;
    case ScreenMode::kNameEntry:
      updateNameEntry();
      break;
    case ScreenMode::kKeyBindings:
      updateKeyBindings();
      break;
    default:
      break;
  }
}

// Only one branch runs, so the graphics object is moved at most once. The menus draw through the
// GUI engine and leave it unused.
void Game::paint(zan::microedition::lcdui::DGraphicsPtr g) {
  if (screenMode == ScreenMode::kGame) {
    paintGame(std::move(g));
  } else if (screenMode == ScreenMode::kMenus) {
    if (gamelib::GUIEngine::hasInstance()) gamelib::GUIEngine::getInstance()->paint();
  } else if (screenMode == ScreenMode::kNameEntry) {
    if (!virtualKeyboard.isNull()) paintNameEntry(std::move(g));
  } else if (screenMode == ScreenMode::kKeyBindings) {
    paintKeyBindings(std::move(g));
  }
}

void Game::releaseResources() {
  customControls = nullptr;
  progressTable = nullptr;
  arcadeTable = nullptr;
  virtualKeyboard = nullptr;
  inGameMenu = nullptr;
  gamelib::GUIEngine::shutdown();
  moveSoundPlayer = nullptr;
  // The manager is told to release while the field still holds it; clearing the field first would
  // skip this call.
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

// Turns a tap in a bottom corner into a soft-key press. The size of the first menu animation gives
// the touch area: with a box 40 wide on a screen 240 wide, x = 39 sets softKey1, x = 210 sets
// softKey2 and x = 120 changes nothing.
void Game::tapSoftKeys() {
  if (!gamelib::InputState::pointerPressed || menuImages.isNull()) return;
  gamelib::AnimationArrayPtr animations = menuImages->getAnimations();
  if (animations.isNull() || animations->length() == 0 || animations->rawAt(0) == nullptr) return;
  const gamelib::Animation& box = *animations->rawAt(0);
  if (gamelib::InputState::pointerY < GameResources::screenHeight - box.getHeight()) return;
  const int32_t x = gamelib::InputState::pointerX;
  uint8_t* softKey = nullptr;
  if (x < box.getWidth()) softKey = &gamelib::InputState::softKey1;
  if (x > GameResources::screenWidth - box.getWidth()) softKey = &gamelib::InputState::softKey2;
  if (softKey == nullptr) return;  // elsewhere the key-binding screen takes the tap
  *softKey = 1;
  gamelib::InputState::anyKey = 1;
  // A tap has no key code, so one left by an earlier key must not go with it.
  gamelib::InputState::lastKeyCode = 0;
}

// Relies on setScreen having stored the mode being left: coming from the game or the name entry,
// the music starts afresh.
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
  // The random offset is added to the first tune's id, so the game tunes need consecutive ids.
  playSoundLooped(SoundId::kFirstGameTune + randomBelow(SoundId::kGameTuneCount), kCentrePan);
}

}  // namespace sunnybeads
