// The building blocks of the game's menus: the free ones of GameMenuBlocks.h (sounds of actions,
// the menu entry pattern, fonts, images, texts, the vertical layout), then the game's own: the
// framed menu button, the scroll press areas of a list, the modal screen frame with the menu
// background, the message box, the question box and the widgets' text helpers.
#include <utility>

#include "Animation.h"
#include "AnimationArray.h"
#include "GUIActionType.h"
#include "GUIEventCode.h"
#include "GUIMessageBox.h"
#include "GUIModalScreen.h"
#include "GUISlider.h"
#include "GUIText.h"
#include "GUIWidget.h"
#include "Game.h"
#include "GameLib.h"
#include "GameMenuBlocks.h"
#include "ImageFont.h"
#include "ImageFontArray.h"
#include "ScreenCanvas.h"
#include "SkinPart.h"
#include "WidgetState.h"
#include "win/lang/DExceptionBase.h"
#include "win/microedition/lcdui/DImage.h"

namespace sunnybeads::menu {

using gamelib::GUIActionPtr;
using gamelib::GUIActionType;
using gamelib::GUIEventCode;
using gamelib::GUIWidgetPtr;

// Builds the menus from widgets whose behaviour is a set of actions bound to event codes. The free
// helpers give actions their sounds and entries their common look, and the Game methods combine
// them into buttons, lists and dialogs. Both the message box and the question box start from
// createModalScreen and then set up their own soft-key actions, so a change to its defaults
// reaches both. Fonts and images that cannot be had come back as null instead of raising a
// framework exception.
GUIActionPtr withSound(GUIActionPtr action, int32_t soundId) {
  action->soundId = soundId;
  action->soundArgument = 0;
  action->soundLoop = 0;
  return action;
}

// Takes the action by value and hands the same one back, so the call can wrap the binding that
// creates it.
GUIActionPtr withMoveSound(GUIActionPtr action) {
  return withSound(std::move(action), Game::SoundId::kMenuMove);
}

GUIActionPtr withSelectSound(GUIActionPtr action) {
  return withSound(std::move(action), Game::SoundId::kMenuSelect);
}

// Gives an entry its centred text, its place in the focus order and its reactions. A press sets
// focus and pulse together, while Fire sets just the pulse. A null key keeps the text the widget
// already has.
void makeMenuEntry(const GUIWidgetPtr& entry, zan::lang::DStringPtr textKey, int32_t tabIndex) {
  if (textKey) entry->setTextKey(std::move(textKey));
  // Comes after the key is set, and is tested because a widget may have no text.
  if (entry->getText()) entry->getText()->anchor = Anchor::kCentre;
  entry->setTabIndex(tabIndex);
  withSelectSound(entry->chainAction(GUIEventCode::kPointerPressed, GUIActionType::kSetState,
                                     kFocusAndPulse, nullptr, nullptr));
  withSelectSound(
      entry->chainAction(GUIEventCode::kFire, GUIActionType::kSetState, kPulse, nullptr, nullptr));
}

// A missing registry or an index outside it gives null, which callers here pass straight to
// setFont.
gamelib::ImageFontPtr registryFont(int32_t index) {
  gamelib::ImageFontArrayPtr fonts = gamelib::ImageFont::registry();
  if (!fonts || index < 0 || index >= fonts->length()) return nullptr;
  return fonts->get(index);
}

zan::microedition::lcdui::DImagePtr loadImageOrNull(const char16_t* name) {
  try {
    return zan::lang::dynamicCast<zan::microedition::lcdui::DImage>(
        gamelib::GameLib::loadImage(key(name)));
  } catch (DExceptionBase* raw) {
    zan::lang::CaughtException caught(raw);
    // Only framework exceptions count as a missing image; others go on to the caller.
    if (!caught->isA(zan::lang::kException)) throw caught.release();
    return nullptr;
  }
}

zan::lang::DStringPtr decimal(int32_t value) {
  // The empty string on the left makes concat turn the number into text: 42 becomes "42".
  return zan::lang::DString::concat(new zan::lang::DString(u""), value);
}

zan::lang::DStringPtr key(const char16_t* text) {
  return new zan::lang::DString(text);
}

// Up and Down are cleared on the screen before the list gets them, so one key press does not move
// the focus in two places.
void moveFocusKeysToList(const GUIWidgetPtr& screen, const GUIWidgetPtr& list) {
  screen->setAction(GUIEventCode::kDown, nullptr);
  screen->setAction(GUIEventCode::kUp, nullptr);
  withMoveSound(
      list->bindAction(GUIEventCode::kDown, GUIActionType::kFocusNext, 0, nullptr, nullptr));
  withMoveSound(
      list->bindAction(GUIEventCode::kUp, GUIActionType::kFocusPrevious, 0, nullptr, nullptr));
}

// Stacks the enabled entries from a start that centres count steps on the screen. Three entries
// with a step of 45 on a height of 320 start at (320 - 135) / 2 = 92 and follow at 137 and 182.
void layOutVertically(const GUIWidgetPtr* entries, int32_t count, int32_t step,
                      int32_t screenHeight) {
  int32_t y = (screenHeight - count * step) >> 1;
  for (int32_t i = 0; i < count; ++i) {
    // A disabled entry keeps its old position and uses no step: with the second of those three
    // disabled, the third moves up to 137.
    if (!entries[i]->hasState(gamelib::WidgetState::kEnabled)) continue;
    entries[i]->setPosition(0, y);
    y += step;
  }
}

}  // namespace sunnybeads::menu

namespace sunnybeads {

using gamelib::GUIActionType;
using gamelib::GUIEventCode;
using gamelib::GUIMessageBox;
using gamelib::GUIMessageBoxPtr;
using gamelib::GUIModalScreen;
using gamelib::GUIModalScreenPtr;
using gamelib::GUIWidget;
using gamelib::GUIWidgetPtr;
using gamelib::ScreenCanvas;
using gamelib::SkinPart;
using gamelib::WidgetState;
using zan::lang::DStringPtr;
using namespace menu;

namespace {

// The range check covers a set that has fewer animations than the menu indices expect, as well as
// no set at all; the size queries below turn the null into 0.
const gamelib::Animation* menuAnimation(const gamelib::ImageManagerPtr& images, int32_t index) {
  if (!images) return nullptr;
  gamelib::AnimationArrayPtr animations = images->getAnimations();
  if (!animations || index < 0 || index >= animations->length()) return nullptr;
  return animations->rawAt(index);
}

}  // namespace

int32_t Game::menuAnimationHeight(int32_t animation) const {
  const gamelib::Animation* found = menuAnimation(menuImages, animation);
  return found == nullptr ? 0 : found->getHeight();
}

int32_t Game::menuAnimationWidth(int32_t animation) const {
  const gamelib::Animation* found = menuAnimation(menuImages, animation);
  return found == nullptr ? 0 : found->getWidth();
}

// The distance from one entry to the next is the button height plus an eighth as a gap: 40 gives
// 45. Heights below 8 get no gap, and without a button image the step is 0.
int32_t Game::menuStep() const {
  const int32_t buttonHeight = menuAnimationHeight(MenuAnimation::kButton);
  return buttonHeight + buttonHeight / 8;
}

// Dresses the given widget as a button, or a new anonymous one when it is null, and returns it.
// The caller can therefore pass a widget of a special type and keep using it.
GUIWidgetPtr Game::createMenuButton(GUIWidgetPtr widget) {
  if (!widget) widget = new GUIWidget(GUIWidget::kAnonymous);
  widget->setFitToSkin(true);
  widget->addImageAnimation(SkinPart::kClientBackground, menuImages, MenuAnimation::kButton, true,
                            kAnyState, kAnyState);
  // The final two arguments are a state and the mask it is compared under. This image asks for the
  // focused bit to be set; the disabled one below names the enabled bit in the mask alone, so it
  // asks for that bit to be clear.
  widget->addImageAnimation(SkinPart::kClientBackground, menuImages, MenuAnimation::kButtonFocused,
                            true, WidgetState::kFocused, WidgetState::kFocused);
  widget->addImageAnimation(SkinPart::kClientBackground, menuImages, MenuAnimation::kButtonDisabled,
                            true, kAnyState, WidgetState::kEnabled);
  widget->setAnchors(Anchor::kTopCentre, Anchor::kTopCentre);
  return widget;
}

// Adds four children to the target: two press areas centred on its top and bottom edges, and two
// marks that lie just outside those edges. The areas scroll the target while held; the marks carry
// no action.
void Game::addScrollArrows(GUIWidgetPtr target) {
  struct Arrow {
    int32_t animation, anchorInParent, ownAnchor, scrollType;
  };
  // Marks the rows without an action, so it must differ from both scroll action types.
  constexpr int32_t kNoScroll = 0;
  const Arrow arrows[] = {
      {MenuAnimation::kScrollArea, Anchor::kTopCentre, Anchor::kCentre, GUIActionType::kScrollUp},
      {MenuAnimation::kScrollArea, Anchor::kBottomCentre, Anchor::kCentre,
       GUIActionType::kScrollDown},
      {MenuAnimation::kTopMark, Anchor::kTopCentre, Anchor::kBottomCentre, kNoScroll},
      {MenuAnimation::kBottomMark, Anchor::kBottomCentre, Anchor::kTopCentre, kNoScroll},
  };
  // One scroll action covers a quarter of the screen height, 80 on a screen of 320.
  const int32_t scrollStep = ScreenCanvas::screenHeight >> 2;
  for (const Arrow& arrow : arrows) {
    GUIWidgetPtr widget = new GUIWidget(GUIWidget::kAnonymous);
    widget->setFitToSkin(true);
    widget->setLayer(GUIWidget::kDecorationLayer);
    widget->addImageAnimation(SkinPart::kClientBackground, menuImages, arrow.animation, true,
                              kAnyState, kAnyState);
    widget->setAnchors(arrow.anchorInParent, arrow.ownAnchor);
    if (arrow.scrollType != kNoScroll) {
      // The action sits on the arrow but works on the target, so the list scrolls and not the
      // small widget that was pressed.
      widget->chainTargetAction(target, GUIEventCode::kPointerHeld, arrow.scrollType, scrollStep,
                                nullptr, nullptr);
    }
    target->addChild(widget);
  }
}

// Fits out the given screen, or a new plain one when it is null, and returns it. createMessageBox
// passes its own box here, so this code must not replace a screen it was given.
GUIModalScreenPtr Game::createModalScreen(DStringPtr leftKey, DStringPtr rightKey,
                                          GUIModalScreenPtr screen) {
  if (!screen) screen = new GUIModalScreen(GUIWidget::kAnonymous);
  // Loaded at first use and shared by later screens. A failed load leaves the field null, so the
  // next screen tries again, and the screen is built without a background.
  if (!menuBackground) menuBackground = loadImageOrNull(u"img/back_menu");
  if (menuBackground) {
    screen->addImage(SkinPart::kClientBackground, menuBackground, kAnyState, kAnyState);
  }
  struct Label {
    GUIWidgetPtr widget;
    DStringPtr key;
  };
  const Label labels[] = {{screen->getLeftSoftKeyLabel(), leftKey},
                          {screen->getRightSoftKeyLabel(), rightKey}};
  for (const Label& label : labels) {
    // A soft key without a text key gets neither caption nor picture.
    if (!label.key || !label.widget) continue;
    label.widget->setTextKey(label.key);
    label.widget->getText()->anchor = Anchor::kCentre;
    label.widget->addImageAnimation(SkinPart::kClientBackground, menuImages,
                                    MenuAnimation::kSoftKeyLabel, true, kAnyState, kAnyState);
  }
  for (int32_t code : {GUIEventCode::kDown, GUIEventCode::kUp}) {
    // Adds the sound to focus moves the screen already has and creates none itself.
    if (gamelib::GUIActionPtr focusMove = screen->getAction(code)) withMoveSound(focusMove);
  }
  // The left soft key passes Fire to the top screen by default. createQuestionBox clears this
  // before it sets its own answers.
  screen->chainAction(GUIEventCode::kSoftKey1, GUIActionType::kBroadcastToTop, GUIEventCode::kFire,
                      nullptr, nullptr);
  return screen;
}

// Either soft key closes the box and then runs its own action.
GUIMessageBoxPtr Game::createMessageBox(DStringPtr textKey, DStringPtr leftKey, int32_t leftAction,
                                        DStringPtr rightKey, int32_t rightAction) {
  GUIMessageBoxPtr box = new GUIMessageBox(GUIWidget::kAnonymous);
  // Runs before the bindings below, which add to or change the soft-key actions it sets.
  createModalScreen(std::move(leftKey), std::move(rightKey), box);
  // Without a text key the box keeps its own text and font.
  if (textKey) {
    GUIWidgetPtr text = box->getTextWidget();
    text->setTextKey(std::move(textKey));
    text->getText()->setFont(registryFont(FontIndex::kGame));
  }
  box->chainAction(GUIEventCode::kSoftKey2, GUIActionType::kPopScreen, 0, nullptr, nullptr);
  box->chainAction(GUIEventCode::kSoftKey2, rightAction, 0, nullptr, nullptr);
  // The pop comes before leftAction, so an action that opens another screen does not have that
  // screen closed at once.
  box->bindAction(GUIEventCode::kSoftKey1, GUIActionType::kPopScreen, 0, nullptr, nullptr);
  box->chainAction(GUIEventCode::kSoftKey1, leftAction, 0, nullptr, nullptr);
  // Fire is turned into the left soft key's event, so confirming and pressing that key run the
  // same actions.
  box->bindAction(GUIEventCode::kFire, GUIActionType::kSendEvent, GUIEventCode::kSoftKey1, nullptr,
                  nullptr);
  return box;
}

GUIModalScreenPtr Game::createQuestionBox(DStringPtr textKey, int32_t yesAction, int32_t noAction,
                                          GUIWidgetPtr yesScreen, GUIWidgetPtr noScreen) {
  GUIModalScreenPtr screen = createModalScreen(key(u"YES"), key(u"NO"), nullptr);
  const int32_t width = ScreenCanvas::screenWidth, height = ScreenCanvas::screenHeight;
  GUIWidgetPtr text = new GUIWidget(GUIWidget::kAnonymous);
  // An eighth of the width stays free: 240 - 30 = 210 for the text on a screen of 240.
  text->setSize(width - (width >> 3), height / 2);
  text->setTextKey(std::move(textKey));
  if (text->getText()) {
    text->getText()->anchor = Anchor::kCentre;
    text->getText()->setFont(registryFont(FontIndex::kGame));
  }
  text->setAnchors(Anchor::kCentre, Anchor::kCentre);
  screen->addChild(text);

  // Removes what createModalScreen put on the keys; otherwise the left key would still broadcast
  // Fire along with the answer.
  screen->setAction(GUIEventCode::kSoftKey1, nullptr);
  screen->setAction(GUIEventCode::kSoftKey2, nullptr);
  screen->bindAction(GUIEventCode::kFire, GUIActionType::kSendEvent, GUIEventCode::kSoftKey1,
                     nullptr, nullptr);
  struct Answer {
    int32_t code, action;
    GUIWidgetPtr next;
  };
  const Answer answers[] = {{GUIEventCode::kSoftKey1, yesAction, std::move(yesScreen)},
                            {GUIEventCode::kSoftKey2, noAction, std::move(noScreen)}};
  for (const Answer& answer : answers) {
    // The order matters: the question closes first, then the answer's action runs, and the next
    // screen is pushed last. Pushed earlier, that screen would be the one on top when the pop
    // runs.
    screen->chainAction(answer.code, GUIActionType::kPopScreen, 0, nullptr, nullptr);
    screen->chainAction(answer.code, answer.action, 0, nullptr, nullptr);
    // An answer without a next screen just closes the question and runs its action.
    if (answer.next) {
      screen->chainAction(answer.code, GUIActionType::kPushScreen, 0, answer.next, nullptr);
    }
  }
  return screen;
}

void Game::putTextObject(const GUIWidgetPtr& widget, zan::lang::DStringPtr name,
                         zan::lang::DObjectPtr object) {
  // A widget without text is skipped, so the text key must be set before its objects are.
  if (gamelib::GUITextPtr text = widget->getText()) text->setObject(name, object);
}

void Game::setTextLayout(const GUIWidgetPtr& widget, int32_t anchor, int32_t fontIndex) {
  gamelib::GUITextPtr text = widget->getText();
  // The anchor and font belong to the text object, so a call made before the widget has text
  // changes nothing.
  if (!text) return;
  text->anchor = anchor;
  text->setFont(registryFont(fontIndex));
}

void Game::setSliderValue(const GUIWidgetPtr& slider, int32_t value) {
  // Takes any widget; one that is not a slider, or null, is left alone.
  if (gamelib::GUISliderPtr typed = zan::lang::dynamicCast<gamelib::GUISlider>(slider)) {
    typed->setValue(value);
  }
}

}  // namespace sunnybeads
