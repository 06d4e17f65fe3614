// The two screen modes around the menus: the name entry of a new high score on the on-screen
// keyboard (mode 2) and the key-binding screen (mode 5), with the start-up steps they need.
#include "CustomControls.h"
#include "CustomControlsLibrary.h"
#include "GUIEngine.h"
#include "GUIMessageBox.h"
#include "GUIModalScreen.h"
#include "Game.h"
#include "GameLib.h"
#include "GameScreenLinks.h"
#include "ImageFont.h"
#include "InputState.h"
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

constexpr const char16_t* kAppNameProperty = u"app.name";
constexpr int32_t kPlayerKeyProfile = 1;
constexpr int32_t kNoAction = 0;
// The keys are as wide and as high as the accept label plus this margin.
constexpr int32_t kKeyLabelMargin = 4;
constexpr const char16_t* kKeyboardFrames[] = {u"img/input_top", u"img/input_midd",
                                               u"img/input_bot"};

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

void Game::initKeyBindings() {
  zan::lang::DCountedPtr<CustomControls> controls = new CustomControls(kBindableActionMask);
  customControls = controls;
  controls->init(applicationName());
  GameScreenLinks::installKeyProfile(kPlayerKeyProfile, controls->load());
}

void Game::checkKeyboardFrames() {
  for (const char16_t* frame : kKeyboardFrames) {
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
    const int32_t side =
        gamelib::CustomControlsLibrary::fonts.stringWidth(
            gamelib::ImageFont::kGameFont, new DString(VirtualKeyboard::kAcceptLabel)) +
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
