// The first run's language choice: one button per listed language, each naming its language in
// that language's own words. A pick loads the language, removes this screen and asks the sound
// question, which was built with the main menu before any pick and so follows the new language.
// The focus starts on the desktop's language, so Enter alone keeps what the desktop speaks.
#include <algorithm>

#include "GUIActionType.h"
#include "GUIEventCode.h"
#include "GUIModalScreen.h"
#include "GUIWidget.h"
#include "Game.h"
#include "GameActionId.h"
#include "GameMenuBlocks.h"
#include "ScreenCanvas.h"
#include "win/lang/DString.h"
#include "win/lang/DStringArray.h"
#include "win/lang/DSystem.h"

namespace sunnybeads {

using gamelib::GUIActionType;
using gamelib::GUIEventCode;
using gamelib::GUIModalScreenPtr;
using gamelib::GUIWidgetPtr;
using namespace menu;
using zan::lang::DString;
using zan::lang::DStringArrayPtr;
using zan::lang::DStringPtr;
using zan::lang::DSystem;

namespace {

constexpr char16_t kEnglishCode[] = u"en";

int32_t indexOfCode(const DStringArrayPtr& codes, const DStringPtr& code) {
  if (!codes || !code) return -1;
  for (int32_t i = 0; i < codes->length(); ++i) {
    if (code->equals(codes->get(i))) return i;
  }
  return -1;
}

// The button focused first: the desktop's language when the game has it, else English, else the
// first one listed.
int32_t firstFocusedLanguage(const DStringArrayPtr& codes) {
  int32_t index = indexOfCode(codes, DSystem::getProperty(DString::fromAscii("user.language")));
  if (index < 0) index = indexOfCode(codes, new DString(kEnglishCode));
  return std::max(index, 0);
}

}  // namespace

GUIModalScreenPtr Game::createStartScreen() {
  GUIModalScreenPtr screen = createModalScreen(key(u"OK"), nullptr, nullptr);
  if (!languageNames) return screen;

  GUIModalScreenPtr mainMenu = createMainMenu(false);
  GUIModalScreenPtr soundQuestion = createQuestionBox(key(u"ENABLE_SOUND"), GameActionId::kSoundOn,
                                                      GameActionId::kSoundOff, mainMenu, mainMenu);

  const int32_t count = languageNames->length();
  const int32_t buttonHeight = menuAnimationHeight(MenuAnimation::kButton);
  const int32_t step = buttonHeight + (buttonHeight >> 2);
  int32_t y = (gamelib::ScreenCanvas::screenHeight - step * count) >> 1;
  const int32_t focused = firstFocusedLanguage(languageCodes);
  for (int32_t i = 0; i < count; ++i) {
    GUIWidgetPtr button = createMenuButton(nullptr);
    button->setTabIndex(i);
    button->setText(languageNames->get(i));
    button->getText()->anchor = Anchor::kCentre;
    button->setPosition(0, y);
    button->chainAction(GUIEventCode::kPointerPressed, GUIActionType::kSetState, kFocusAndPulse,
                        nullptr, nullptr);
    button->chainAction(GUIEventCode::kFire, GUIActionType::kSetState, kPulse, nullptr, nullptr);
    button->chainAction(GUIEventCode::kSoftKey1, GUIActionType::kSetState, kPulse, nullptr,
                        nullptr);
    withSelectSound(button->chainAction(GUIEventCode::kPulseSet, GameActionId::kLanguage + i, 0,
                                        nullptr, nullptr));
    button->chainAction(GUIEventCode::kPulseSet, GUIActionType::kPopScreen, 0, nullptr, nullptr);
    button->chainAction(GUIEventCode::kPulseSet, GUIActionType::kPushScreen, 0, soundQuestion,
                        nullptr);
    screen->addChild(button);
    y += step;
    if (i == focused) button->setFocus(true);
  }
  return screen;
}

}  // namespace sunnybeads
