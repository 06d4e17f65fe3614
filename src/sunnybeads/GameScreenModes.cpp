// Screen modes: their entry actions and music, the step and the frame of each mode, the GUI
// screen stack, and the release of the game's resources at the end. Besides the menus (mode 0)
// and the game screen (mode 1) there are the name entry of a new high score on the on-screen
// keyboard (mode 2) and the key-binding screen (mode 5), with the start-up steps they need.
#include "Animation.h"
#include "AnimationArray.h"
#include "CustomControls.h"
#include "CustomControlsLibrary.h"
#include "GUIEngine.h"
#include "GUIMessageBox.h"
#include "GUIModalScreen.h"
#include "Game.h"
#include "GameLib.h"
#include "GameResources.h"
#include "ImageFont.h"
#include "InputState.h"
#include "LibraryLinks.h"
#include "ScreenCanvas.h"
#include "VirtualKeyboard.h"
#include "win/lang/DString.h"
#include "win/microedition/lcdui/KeyCode.h"

namespace sunnybeads {

using gamelib::CustomControls;
using gamelib::VirtualKeyboard;
using zan::lang::DString;
using zan::lang::DStringPtr;

namespace {

constexpr int32_t kDefaultKeyProfile = 0;
constexpr int32_t kPlayerKeyProfile = 1;  // the player's own bindings, on the game screen only
constexpr int32_t kCentrePan = 0;
constexpr const char16_t* kAppNameProperty = u"app.name";
constexpr int32_t kNoAction = 0;
// The keys are as wide and as high as the accept label with a blank on each side, so that it
// does not touch the key's edges, plus this margin.
constexpr int32_t kKeyLabelMargin = 4;
constexpr const char16_t* kPaddedAcceptLabel = u" OK ";

VirtualKeyboard* keyboardOf(const zan::lang::DObjectPtr& field) {
  return static_cast<VirtualKeyboard*>(field.rawGet());
}

CustomControls* keyBindingsOf(const zan::lang::DObjectPtr& field) {
  return static_cast<CustomControls*>(field.rawGet());
}

// The application's name, which names the bindings' record store; empty while the game runs
// without an application object (tests, replays).
DStringPtr applicationName() {
  DStringPtr name;
  if (!gamelib::GameLib::instance.isNull()) {
    name = gamelib::GameLib::instance->getAppProperty(new DString(kAppNameProperty));
  }
  return name.isNull() ? new DString(u"") : name;
}

}  // namespace

void Game::setScreen(int32_t mode) {
  resetKeyState();
  LibraryLinks::useKeyProfile(kDefaultKeyProfile);
  previousScreenMode = screenMode;
  screenMode = mode;
  if (mode == ScreenMode::kMenus) {
    enterMenus();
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
      if (LibraryLinks::pausedSinceTick()) {
        playSoundLooped(SoundId::kMenuMusic, kCentrePan);
        LibraryLinks::clearPausedSinceTick();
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

void Game::refreshScreen() {
  if (screenMode != ScreenMode::kMenus || !gamelib::GUIEngine::hasInstance()) return;
  gamelib::ScreenCanvas::resetInput();
  showSaveFailureNotice();
  processActions();
}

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

void Game::pushGuiScreen(gamelib::GUIWidgetPtr screen) {
  gamelib::GUIEngine::getInstance()->pushScreen(std::move(screen));
  if (playObserver != nullptr) playObserver->screenPushed();
}

void Game::popGuiScreen() {
  gamelib::GUIEngine::getInstance()->popScreen();
  if (playObserver != nullptr) playObserver->screenPopped();
}

void Game::releaseResources() {
  customControls = nullptr;
  progressTable = nullptr;
  arcadeTable = nullptr;
  virtualKeyboard = nullptr;
  inGameMenu = nullptr;
  gamelib::GUIEngine::shutdown();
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
  LibraryLinks::strings() = nullptr;
  nextPieces = nullptr;
  path = nullptr;
  pathNodes.reset();
  pathNodeAtCell.reset();
}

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
  gamelib::InputState::lastKeyCode = 0;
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
  LibraryLinks::useKeyProfile(kPlayerKeyProfile);
  LibraryLinks::clearLevelJumpFlag();
  paused = 0;
  stopAllSounds();
  playSoundLooped(SoundId::kFirstGameTune + randomBelow(SoundId::kGameTuneCount), kCentrePan);
}

void Game::initKeyBindings() {
  zan::lang::DCountedPtr<CustomControls> controls = new CustomControls(kBindableActionMask);
  customControls = controls;
  controls->init(applicationName());
  LibraryLinks::installKeyProfile(kPlayerKeyProfile, controls->load());
}

void Game::checkKeyboardFrames() {
  for (const char16_t* frame : VirtualKeyboard::kFrameImages) {
    if (loadGameImage(frame).isNull()) refuseResource(frame);
  }
}

void Game::enterNameEntry() {
  if (virtualKeyboard.isNull()) {
    zan::lang::DCountedPtr<VirtualKeyboard> made = new VirtualKeyboard();
    try {
      made->init();
    } catch (DExceptionBase* raw) {
      zan::lang::CaughtException caught(raw);
      if (!caught->isA(zan::lang::kException)) throw caught.release();
      // Only without resources (the start refuses a game without the frames): no keyboard,
      // the mode shows and does nothing.
      return;
    }
    const int32_t side = gamelib::CustomControlsLibrary::fonts.stringWidth(
                             gamelib::ImageFont::kGameFont, new DString(kPaddedAcceptLabel)) +
                         kKeyLabelMargin;
    made->setKeySize(side, side);
    made->centreOnScreen();
    virtualKeyboard = made;
  }
  // The name typed last is offered again.
  keyboardOf(virtualKeyboard)->clearFinished();
}

void Game::enterKeyBindings() {
  if (!customControls.isNull()) keyBindingsOf(customControls)->loadTexts();
  // Only a backdrop with the soft-key labels: the GUI is not run in this mode, and the
  // key-binding screen paints over it.
  gamelib::GUIEngine::getInstance()->pushScreen(
      createMessageBox(nullptr, new DString(u"OK"), kNoAction, new DString(u"BACK"), kNoAction));
}

void Game::updateNameEntry() {
  if (virtualKeyboard.isNull()) return;
  VirtualKeyboard* entry = keyboardOf(virtualKeyboard);
  passEnterAsEnter();
  entry->update();
  if (!entry->isFinished()) return;
  HiscoreTablePtr table = arcade ? arcadeTable : progressTable;
  if (!table.isNull()) {
    table->add(entry->getText(), points);
    table->save();
  }
  gamelib::GUIEngine::getInstance()->pushScreen(createHiscoreScreen(arcade != 0));
  setScreen(ScreenMode::kMenus);
}

void Game::passEnterAsEnter() {
  // The host hands Enter on as the device's action key, which would type the highlighted key;
  // on the name entry it is the keyboard's own Enter and accepts the name. The other action
  // keys ("5") still press the highlighted key.
  if (gamelib::InputState::anyKey == 0 ||
      gamelib::InputState::lastKeyCode != zan::microedition::lcdui::KeyCode::kAction) {
    return;
  }
  gamelib::InputState::lastKeyCode = zan::microedition::lcdui::KeyCode::kEnter;
  gamelib::InputState::fire = 0;
}

void Game::updateKeyBindings() {
  tapSoftKeys();
  if (customControls.isNull()) return;
  const int32_t result = keyBindingsOf(customControls)->update();
  if (result != CustomControls::kSaved && result != CustomControls::kCancelled) return;
  gamelib::ScreenCanvas::resetInput();
  gamelib::GUIEngine::getInstance()->popScreen();
  setScreen(ScreenMode::kMenus);
}

void Game::paintNameEntry(zan::microedition::lcdui::DGraphicsPtr g) {
  keyboardOf(virtualKeyboard)->paint(std::move(g), menuBackground);
}

void Game::paintKeyBindings(zan::microedition::lcdui::DGraphicsPtr g) {
  if (gamelib::GUIEngine::hasInstance()) gamelib::GUIEngine::getInstance()->paint();
  if (!customControls.isNull()) keyBindingsOf(customControls)->paint(std::move(g));
}

}  // namespace sunnybeads
