/*
 * Runs the GUI around one shared engine that holds a stack of screens, a queue of actions and the
 * widget that has captured the pointer. Input goes to the top screen, whose widgets fire actions
 * into the queue; pollAction hands these out in order and performAction carries them out, often by
 * sending events back to widgets. Painting starts at the topmost screen that fills the display and
 * works upwards. Handlers may change the stack or the capture during a call, so the code holds its
 * own references and looks positions up again. At shutdown the live widgets are disposed of while
 * the engine can still be reached.
 */
#include "GUIEngine.h"

#include <cstring>
#include <utility>

#include "GUIActionType.h"
#include "GUIEventCode.h"
#include "GUIWidget.h"
#include "GUIWidgetArray.h"
#include "InputState.h"
#include "ScreenCanvas.h"
#include "WidgetState.h"
#include "win/microedition/midlet/DMIDlet.h"

namespace gamelib {

using zan::lang::DObjectPtr;
using zan::lang::DString;
using zan::lang::DStringPtr;
using zan::microedition::lcdui::DGraphicsPtr;
using zan::microedition::midlet::DMIDlet;
using zan::util::DHashtable;
using zan::util::DVector;

namespace {

// Returned by reference so that getInstance can fill the slot and shutdown can empty it.
GUIEnginePtr& theInstance() {
  static GUIEnginePtr instance;
  return instance;
}

// The object as a widget, or null when it is of another class.
GUIWidgetPtr asWidget(const DObjectPtr& object) {
  return zan::lang::dynamicCast<GUIWidget>(object);
}

// A point as payload bytes: x, y, each a native 32-bit value.
struct PointPayload {
  int32_t values[2];
};
// The previous x and y come first, then the current x and y. dragThumb reads the current pair at
// indexes 2 and 3, so the order must stay.
struct DragPayload {
  int32_t values[4];
};

}  // namespace

GUIEngine::GUIEngine()
    : liveWidgets_(new DVector()), screens_(new DVector()), actions_(new DVector()) {}

GUIEngine::~GUIEngine() = default;

GUIEnginePtr GUIEngine::getInstance() {
  GUIEnginePtr& instance = theInstance();
  // A call after shutdown therefore builds a new, empty engine. Use hasInstance to ask without
  // creating one.
  if (!instance) instance = new GUIEngine();
  return instance;
}

bool GUIEngine::hasInstance() {
  return !theInstance().isNull();
}

void GUIEngine::registerWidget(GUIWidgetPtr widget) {
  // A widget is listed once however often it registers, so a single removal is enough and shutdown
  // disposes of it once.
  if (liveWidgets_->indexOf(widget) < 0) liveWidgets_->addElement(std::move(widget));
}

void GUIEngine::unregisterWidget(GUIWidgetPtr widget) {
  liveWidgets_->removeElement(std::move(widget));
}

void GUIEngine::pushScreen(GUIWidgetPtr screen) {
  if (!screen) return;
  // Input is cleared so that the key or press that opened the screen is not read again by it. The
  // screen is on the stack before it gets kShown, so its handlers already find it as the top
  // screen.
  ScreenCanvas::resetInput();
  screens_->addElement(screen);
  screen->handleEvent(GUIEventCode::kShown, true, nullptr, 0);
  screen->setFocus(true);
}

void GUIEngine::popScreen() {
  if (screens_->size() == 0) return;
  ScreenCanvas::resetInput();
  removeTopScreen();
}

void GUIEngine::closeWidget(GUIWidgetPtr widget) {
  if (!widget) return;
  // The top screen has to leave through the stack. Any other widget is removed from its parent,
  // and one without a parent is left alone. kClosed is sent while the widget is still attached, so
  // its handlers can reach the parent.
  if (widget == topScreen()) {
    popScreen();
    return;
  }
  GUIWidgetPtr parent = widget->getParent();
  if (!parent) return;
  widget->handleEvent(GUIEventCode::kClosed, true, nullptr, 0);
  parent->removeChild(widget);
}

void GUIEngine::closeScreens() {
  while (screens_->size() > 0) removeTopScreen();
  ScreenCanvas::resetInput();
}

GUIWidgetPtr GUIEngine::topScreen() const {
  const int32_t count = screens_->size();
  return count == 0 ? GUIWidgetPtr() : screenAt(count - 1);
}

GUIWidgetPtr GUIEngine::screenAt(int32_t index) const {
  // The unchecked cast holds because pushScreen is the only place that adds to the stack, and it
  // adds widgets.
  return zan::lang::staticCast<GUIWidget>(screens_->elementAt(index));
}

void GUIEngine::postAction(GUIActionPtr action) {
  actions_->addElement(std::move(action));
}

GUIActionPtr GUIEngine::pollAction() {
  if (actions_->size() == 0) return nullptr;
  // The reference is taken before the removal, which could otherwise destroy the action.
  GUIActionPtr first = zan::lang::staticCast<GUIAction>(actions_->elementAt(0));
  actions_->removeElementAt(0);
  return first;
}

void GUIEngine::setObject(DStringPtr name, DObjectPtr object) {
  // Names are stored in lower case and looked up the same way in getObject, so "Menu" and "menu"
  // are one entry. A null object removes the entry, and the table is created on the first real
  // store.
  DStringPtr key = name->toLowerCase();
  if (!object) {
    if (objects_) objects_->remove(key);
    return;
  }
  if (!objects_) {
    objects_ = new DHashtable(DHashtable::kDefaultCapacity, DHashtable::kDefaultLoadFactor);
  }
  objects_->put(key, std::move(object));
}

DObjectPtr GUIEngine::getObject(DStringPtr name) const {
  if (!objects_) return nullptr;
  return objects_->get(name->toLowerCase());
}

void GUIEngine::setPointerWidget(GUIWidgetPtr widget) {
  // The lock is open only while processInput hands a new press to the top screen. At other times
  // the request is ignored, so a pointer that slides onto another widget does not change the
  // capture.
  if (captureLock_ == 0) pointerWidget_ = std::move(widget);
}

void GUIEngine::processInput() {
  GUIWidgetPtr top = topScreen();
  if (!top) return;
  // With the pressed flag at 1, 1, 0 over three frames, only the first is a new press. A captured
  // widget then gets pressed and held in the first frame, held alone in the second, and is
  // released in the third.
  const bool newPress = InputState::pointerPressed != 0 && pointerDownLastFrame_ == 0;
  captureLock_ = newPress ? 0 : 1;
  const GUIRect screen = screenRect();
  top->process(screen, screen);
  captureLock_ = 1;
  top->processKeys();
  // Cleared once the keys have been handled, so the next frame does not see the same key press
  // again.
  InputState::anyKey = 0;
  // Released before delivery, so a widget gets no pointer events in the frame where the pointer
  // goes up.
  if (InputState::pointerPressed == 0) releaseCapture();
  if (pointerWidget_) deliverPointerEvents(newPress);
  pointerDownLastFrame_ = InputState::pointerPressed;
}

void GUIEngine::performAction(GUIActionPtr action) {
  if (!action) return;
  // Holds the target for the whole call, even if the action closes it.
  GUIWidgetPtr target = action->getTarget();
  const int32_t parameter = action->getParameter();
  switch (action->getType()) {
    case GUIActionType::kSendEvent:
      sendEventFor(*action, false);
      break;
    case GUIActionType::kBroadcastToTop:
      sendEventFor(*action, true);
      break;
    case GUIActionType::kPushScreen:
      pushScreen(asWidget(action->getObject()));
      break;
    case GUIActionType::kPopScreen:
      popScreen();
      break;
    case GUIActionType::kShowChild:
      showChild(*action);
      break;
    case GUIActionType::kCloseWidget:
      closeWidget(asWidget(action->getObject()));
      break;
    case GUIActionType::kBringChildToFront:
      bringTopChildToFront(parameter);
      break;
    case GUIActionType::kFocusNext:
      if (target) target->focusNext();
      break;
    case GUIActionType::kFocusPrevious:
      if (target) target->focusPrevious();
      break;
    case GUIActionType::kFocusOutermost:
      if (target) target->focusOutermost();
      break;
    case GUIActionType::kSetState:
    case GUIActionType::kClearState:
      if (target) {
        target->setState(static_cast<uint32_t>(parameter),
                         action->getType() == GUIActionType::kSetState);
      }
      break;
    case GUIActionType::kScrollUp:
      if (target) target->scrollUp(parameter);
      break;
    case GUIActionType::kScrollDown:
      if (target) target->scrollDown(parameter);
      break;
    case GUIActionType::kScrollLeft:
      if (target) target->scrollLeft(parameter);
      break;
    case GUIActionType::kScrollRight:
      if (target) target->scrollRight(parameter);
      break;
    case GUIActionType::kScrollToTop:
      if (target) target->scrollToTop();
      break;
    case GUIActionType::kScrollToBottom:
      if (target) target->scrollToBottom();
      break;
    case GUIActionType::kScrollToLeft:
      if (target) target->scrollToLeft();
      break;
    case GUIActionType::kScrollToRight:
      if (target) target->scrollToRight();
      break;
    case GUIActionType::kPlaceThumb:
      placeThumb(*action);
      break;
    case GUIActionType::kTrackPress:
      pressTrack(*action);
      break;
    case GUIActionType::kDragThumb:
      dragThumb(*action);
      break;
    case GUIActionType::kSetSoundVolume:
    case GUIActionType::kSetMusicVolume:
      setVolume(*action, action->getType() == GUIActionType::kSetMusicVolume);
      break;
    case GUIActionType::kTypeKey:
      if (target) {
        // The payload is the address of a local variable, valid only during this call; a handler
        // that needs the value later must copy it.
        target->handleEvent(GUIEventCode::kKeyTyped, false,
                            reinterpret_cast<const uint8_t*>(&parameter), GUIEventCode::kIntBytes);
      }
      break;
    case GUIActionType::kOpenLink:
      openLink(*action);
      break;
    case GUIActionType::kExit:
      exitApplication();
      break;
    default:
      break;
  }
  // Runs for every type, including those without a case above, and after the built-in work, so a
  // callback sees its result.
  action->perform();
}

void GUIEngine::paint() {
  const int32_t count = screens_->size();
  // Without a screen canvas (headless checks of the game object) there is nothing to paint on.
  if (count == 0 || ScreenCanvas::screenGraphics.isNull()) return;
  const GUIRect screen = screenRect();
  // With two full-size screens and a smaller one on top, painting starts at the second and leaves
  // out the hidden first. If none fills the display, it starts at the bottom of the stack.
  int32_t first = 0;
  for (int32_t i = count - 1; i >= 0; --i) {
    if (screenAt(i)->getBounds() == screen) {
      first = i;
      break;
    }
  }
  DGraphicsPtr graphics = ScreenCanvas::screenGraphics;
  // The size is read at each step because painting may change the stack.
  for (int32_t i = first; i < screens_->size(); ++i) {
    GUIWidgetPtr each = screenAt(i);
    each->paint(graphics, screen);
    each->paintOverlay(graphics, screen);
  }
}

void GUIEngine::shutdown() {
  // This reference keeps the engine alive until the function ends, after the shared slot has been
  // emptied.
  GUIEnginePtr engine = theInstance();
  if (!engine) return;
  // Queued actions are dropped first, along with the widgets they hold.
  engine->actions_->removeAllElements();
  const DVector& live = *engine->liveWidgets_;
  // The loop runs over a copy because disposing of a widget may change the live list and shift its
  // entries. The slot is emptied last, so a widget that calls getInstance while being disposed of
  // gets this engine and does not create another.
  GUIWidgetArrayPtr copy = new GUIWidgetArray(live.size());
  live.copyInto(copy);
  for (int32_t i = 0; i < copy->length(); ++i) copy->get(i)->dispose();
  theInstance() = nullptr;
}

GUIRect GUIEngine::screenRect() {
  return {0, 0, ScreenCanvas::screenWidth, ScreenCanvas::screenHeight};
}

GUIRect GUIEngine::getClip(const DGraphicsPtr& graphics) {
  return {graphics->getClipX(), graphics->getClipY(), graphics->getClipWidth(),
          graphics->getClipHeight()};
}

void GUIEngine::setClip(const DGraphicsPtr& graphics, int32_t x, int32_t y, int32_t width,
                        int32_t height) {
  graphics->setClip(x, y, width, height);
}

void GUIEngine::clipRect(const DGraphicsPtr& graphics, int32_t x, int32_t y, int32_t width,
                         int32_t height) {
  // Narrows the clip already set, whereas setClip replaces it.
  graphics->clipRect(x, y, width, height);
}

void GUIEngine::removeTopScreen() {
  // The stack must not be empty; both callers check this. The reference keeps the screen alive
  // through its own kClosed handlers.
  GUIWidgetPtr top = topScreen();
  top->handleEvent(GUIEventCode::kClosed, true, nullptr, 0);
  // The handlers may have changed the stack; the screen that was on top goes.
  const int32_t index = screens_->indexOf(top);
  if (index >= 0) screens_->removeElementAt(index);
}

void GUIEngine::releaseCapture() {
  if (pointerWidget_)
    pointerWidget_->setState(WidgetState::kDragging | WidgetState::kPressed, false);
  pointerWidget_ = nullptr;
}

void GUIEngine::deliverPointerEvents(bool newPress) {
  // A local reference, since a handler may lead to the capture being released.
  GUIWidgetPtr widget = pointerWidget_;
  if (InputState::pointerDragged != 0) {
    const GUIPoint client = widget->toScreenRect(widget->getClientRect()).position();
    // Drag positions are relative to the client area. With that area at (10, 20), a move from (15,
    // 40) to (18, 50) gives 5, 20, 8, 30.
    DragPayload drag{{InputState::previousPointerX - client.x,
                      InputState::previousPointerY - client.y, InputState::pointerX - client.x,
                      InputState::pointerY - client.y}};
    widget->handleEvent(GUIEventCode::kDragged, false, reinterpret_cast<const uint8_t*>(&drag),
                        GUIEventCode::kDragBytes);
    // Set after the event, so handlers of the first kDragged can still tell that the drag is just
    // starting.
    if (!widget->hasState(WidgetState::kDragging)) widget->setState(WidgetState::kDragging, true);
  }
  // Taken after the drag event, whose handlers may have moved the widget. These positions count
  // from the widget's corner, not from its client area.
  const GUIPoint corner = widget->toScreen({0, 0});
  PointPayload point{{InputState::pointerX - corner.x, InputState::pointerY - corner.y}};
  const auto* bytes = reinterpret_cast<const uint8_t*>(&point);
  if (newPress) {
    widget->handleEvent(GUIEventCode::kPointerPressed, false, bytes, GUIEventCode::kPointBytes);
  }
  widget->handleEvent(GUIEventCode::kPointerHeld, false, bytes, GUIEventCode::kPointBytes);
  // Nothing is requested when the state is already on or waiting to be applied.
  if (!widget->hasState(WidgetState::kPressed) && !widget->hasPendingState(WidgetState::kPressed)) {
    widget->setState(WidgetState::kPressed, true);
  }
}

void GUIEngine::sendEventFor(GUIAction& action, bool toTop) {
  GUIWidgetPtr widget = toTop ? topScreen() : action.getTarget();
  if (!widget) return;
  const int32_t fired = action.getFiredEventCode();
  // A parameter of 0 passes the fired event on under its own code. Any other value is sent in its
  // place, and the payload goes along only if the codes match, since its layout belongs to the
  // fired event.
  const int32_t code = action.getParameter() != 0 ? action.getParameter() : fired;
  const bool withPayload = code == fired;
  widget->handleEvent(code, toTop, withPayload ? action.getPayload() : nullptr,
                      withPayload ? action.getPayloadLength() : 0);
}

void GUIEngine::showChild(const GUIAction& action) {
  GUIWidgetPtr top = topScreen();
  GUIWidgetPtr child = asWidget(action.getObject());
  if (!top || !child) return;
  // If the top screen does not accept the child, no kShown event is sent.
  if (!top->addChild(child)) return;
  child->handleEvent(GUIEventCode::kShown, true, nullptr, 0);
}

void GUIEngine::bringTopChildToFront(int32_t id) {
  GUIWidgetPtr top = topScreen();
  if (!top) return;
  GUIWidgetPtr child = top->findChild(id, false);
  if (child) child->bringToFront();
}

namespace {

// The thumb's range of travel in its track: never negative.
int32_t thumbRange(GUIWidget& track, GUIWidget& thumb) {
  const int32_t trackHeight = track.getClientRect().height;
  if (trackHeight < 0) return 0;
  // A track of 100 with a thumb of 20 leaves 80; a thumb taller than its track leaves 0.
  const int32_t range = trackHeight - thumb.bounds().height;
  return range < 0 ? 0 : range;
}

// The 32-bit product with wrap-around, divided with truncation toward zero.
int32_t scaleBy(int32_t value, int32_t factor, int32_t divisor) {
  // Multiplied as unsigned because signed overflow is undefined. A divisor of -1 is handled by
  // negation, as dividing the smallest value by -1 would overflow. The divisor must not be 0,
  // which both callers check first.
  const auto product =
      static_cast<int32_t>(static_cast<uint32_t>(value) * static_cast<uint32_t>(factor));
  if (divisor == -1) return static_cast<int32_t>(0u - static_cast<uint32_t>(product));
  return product / divisor;
}

}  // namespace

void GUIEngine::placeThumb(const GUIAction& action) {
  GUIWidgetPtr target = action.getTarget();
  GUIWidgetPtr thumb = asWidget(action.getObject());
  if (!target || !thumb) return;
  GUIWidgetPtr track = thumb->getParent();
  if (!track) return;
  // Content of 300 in a client area of 100 scrolls by 200. At offset 50 with a travel of 80, the
  // thumb goes to 50 * 80 / 200 = 20. Content that fits exactly puts it at 0.
  const int32_t scrollRange = target->getContentRect().height - target->getClientRect().height;
  const int32_t travel = thumbRange(*track, *thumb);
  const int32_t y =
      scrollRange == 0 ? 0 : scaleBy(target->getScrollOffset().y, travel, scrollRange);
  thumb->setPosition(thumb->bounds().x, y);
}

void GUIEngine::pressTrack(const GUIAction& action) {
  GUIWidgetPtr target = action.getTarget();
  const int32_t fired = action.getFiredEventCode();
  if (!target || (fired != GUIEventCode::kPointerPressed && fired != GUIEventCode::kPointerHeld)) {
    return;
  }
  int32_t y = 0;
  // Index 1 is the y of a point payload, measured from the widget's corner.
  if (!action.readPayloadInt(1, y)) return;
  int32_t code = 0;
  GUIWidgetPtr thumb = asWidget(action.getObject());
  // Without an object, the upper half of the target pages up and the lower half pages down. With a
  // thumb at y 20 and height 10, 20 or less pages up, 30 or more pages down, and a press between
  // them does nothing. An object that is not a widget, or a thumb without a parent, also gives no
  // event.
  if (!action.getObject()) {
    code = y < (target->bounds().height >> 1) ? GUIEventCode::kPageUp : GUIEventCode::kPageDown;
  } else if (thumb && thumb->getParent()) {
    const GUIRect at = thumb->bounds();
    if (y <= at.y) {
      code = GUIEventCode::kPageUp;
    } else if (y >= at.y + at.height) {
      code = GUIEventCode::kPageDown;
    }
  }
  if (code != 0) target->handleEvent(code, false, nullptr, 0);
}

void GUIEngine::dragThumb(const GUIAction& action) {
  GUIWidgetPtr target = action.getTarget();
  GUIWidgetPtr thumb = asWidget(action.getObject());
  if (!target || !thumb || action.getFiredEventCode() != GUIEventCode::kDragged) return;
  GUIWidgetPtr track = thumb->getParent();
  if (!track) return;
  GUIPoint now;
  if (!action.readPayloadInt(2, now.x) || !action.readPayloadInt(3, now.y)) return;
  const int32_t range = thumbRange(*track, *thumb);
  GUIPoint inTrack = thumb->toParent(now, false);
  // Centres the thumb on the pointer, then keeps it within its travel.
  int32_t y = inTrack.y - (thumb->bounds().height >> 1);
  y = y < 0 ? 0 : (y > range ? range : y);
  if (range != 0) {
    const int32_t scrollRange = target->getContentRect().height - target->getClientRect().height;
    // The reverse of placeThumb: with a travel of 80 and a scroll range of 200, a thumb at 40
    // gives 200 * 40 / 80 = 100. A travel of 0 would divide by zero, so the scrolling is skipped.
    const int32_t scrolled = scaleBy(scrollRange, y, range);
    target->setScrollOffset(target->getScrollOffset().x, scrolled);
    // The scroll target gets the same value as the offset, so the two agree after the drag.
    target->scrollTo(target->getScrollTarget().x, scrolled);
  }
  thumb->setPosition(thumb->bounds().x, y);
}

void GUIEngine::setVolume(const GUIAction& action, bool music) {
  // Other events that reach the same action are ignored, because only a value change carries the
  // volume at index 0.
  if (action.getFiredEventCode() != GUIEventCode::kValueChanged || !soundManager_) return;
  int32_t volume = 0;
  if (!action.readPayloadInt(0, volume)) return;
  if (music) {
    soundManager_->setMusicVolume(volume);
  } else {
    soundManager_->setSoundVolume(volume);
  }
}

void GUIEngine::openLink(const GUIAction& action) {
  // An object that is not a string opens nothing.
  DStringPtr link = zan::lang::dynamicCast<DString>(action.getObject());
  if (link) DMIDlet::platformRequest(link);
}

void GUIEngine::exitApplication() {
  // Screens are closed first, so their kClosed handlers run before the application is told to end.
  closeScreens();
  if (DMIDlet::current) DMIDlet::current->notifyDestroyed();
}

}  // namespace gamelib
