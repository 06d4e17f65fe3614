// The GUI engine: the order of one frame step recorded as a trace (press, hold, drag, release),
// pointer capture, the screen stack and its painting, the queue drained in order, and the
// built-in action types with their refused and short-payload cases.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "GUIAction.h"
#include "GUIActionType.h"
#include "GUIEngine.h"
#include "GUIEventCode.h"
#include "GUIWidget.h"
#include "InputState.h"
#include "SoundManager.h"
#include "WidgetState.h"
#include "lumakit/support/FrameworkTestSupport.h"
#include "support/GUITestSupport.h"
#include "win/lang/DString.h"
#include "win/microedition/midlet/DMIDlet.h"
#include "wince/WinCE.h"

namespace gui_engine_test {
namespace {

using gamelib::GUIAction;
using gamelib::GUIActionPtr;
using gamelib::GUIActionType;
using gamelib::GUIEngine;
using gamelib::GUIEnginePtr;
using gamelib::GUIEventCode;
using gamelib::GUIWidget;
using gamelib::GUIWidgetPtr;
using gamelib::InputState;
using gamelib::WidgetState;
using zan::lang::DString;
using namespace gui_test;

using Trace = std::vector<std::string>;

// Fixture for the engine tests. Trace entries read id:code, with the payload values after a slash
// when there are any, so "2:4/5,2" is widget 2 getting event 4 with 5 and 2.
class GUIEngineTest : public GUITest {
 protected:
  // Looks the singleton up on each call, because shutdown() replaces it; don't keep the returned
  // reference across a shutdown.
  GUIEngine& engine() { return *GUIEngine::getInstance(); }
  // Runs one frame step and takes the trace with it. Nothing is cleared before the step, so
  // entries recorded since the last drain, for instance by performFired, come out too; clearing
  // afterwards keeps them out of the next result.
  static Trace drain() {
    step();
    Trace seen = trace();
    trace().clear();
    return seen;
  }
  // A full-screen screen pushed on the stack.
  GUIWidgetPtr pushFullScreen(int32_t id) {
    // The client rectangle covers the whole screen, so a press that hits no child still lands on
    // the screen widget itself.
    GUIWidgetPtr screen = new GUIWidget(id);
    screen->setFullScreen();
    screen->setClientRect(0, 0, kScreenWidth, kScreenHeight, false);
    engine().pushScreen(screen);
    return screen;
  }
  // Performs a clone of the action as if an event with the data had fired it.
  void performFired(const GUIActionPtr& action, const GUIWidgetPtr& by, int32_t code,
                    const std::vector<int32_t>& data) {
    // The length is given in bytes: {3, 4} is passed as 8, an empty vector as 0. The loop then
    // polls until the queue is empty, so actions that are queued while the clone is performed run
    // here as well, without a frame step.
    action->fire(by, code, reinterpret_cast<const uint8_t*>(data.data()),
                 static_cast<int32_t>(data.size() * sizeof(int32_t)));
    while (GUIActionPtr clone = engine().pollAction()) engine().performAction(clone);
  }
};

// Update callback that puts the widget pass into the same trace as the events, which makes their
// relative order testable.
int32_t recordUpdate(GUIWidgetPtr widget) {
  trace().push_back("update:" + std::to_string(widget->getId()));
  return 0;
}

// Widgets 1 and 2 record both their updates and their events, so each drained trace shows the full
// order of one frame. Whole traces are compared, so an extra, missing or reordered entry fails the
// test.
TEST_F(GUIEngineTest, FrameStepOrderForPressHoldDragRelease) {
  GUIWidgetPtr screen = pushFullScreen(1);
  GUIWidgetPtr button = screen->addChild(boxWidget(2, {10, 10, 40, 20}, kRed));
  screen->setUpdateCallbacks(recordUpdate, nullptr);
  button->setUpdateCallbacks(recordUpdate, nullptr);
  recordEvents(screen, {GUIEventCode::kFire});
  recordEvents(button,
               {GUIEventCode::kPointerPressed, GUIEventCode::kPointerHeld, GUIEventCode::kDragged,
                GUIEventCode::kDraggingSet, GUIEventCode::kPressedSet,
                GUIEventCode::kDraggingCleared, GUIEventCode::kPressedCleared});
  // Throws away what the first step records, so the traces below hold only what the simulated
  // input causes.
  drain();

  // Press with the fire key held: widget pass, key pass, then pointer events, then the state.
  pressAt(15, 12);
  InputState::fire = 1;
  // Payload points are relative to the widget: the press at 15,12 on a button placed at 10,10
  // arrives as 5,2. The fire key goes to the screen (1:2), while the pointer events go to the
  // button.
  EXPECT_EQ(drain(), (Trace{"update:1", "update:2", "1:2", "2:4/5,2", "2:5/5,2", "2:25"}));
  // Let go before the next step; a key that stays down repeats and could add another 1:2 to a
  // later trace.
  InputState::fire = 0;
  EXPECT_EQ(drain(), (Trace{"update:1", "update:2", "2:5/5,2"}));
  dragTo(20, 15);
  // A drag carries four values, the previous point and then the current one: 5,2 to 10,5. The held
  // event that follows already reports the new point.
  EXPECT_EQ(drain(), (Trace{"update:1", "update:2", "2:17/5,2,10,5", "2:24", "2:5/10,5"}));
  // The release sends no pointer event; clearing the bits still sends theirs.
  release();
  EXPECT_EQ(drain(), (Trace{"update:1", "update:2", "2:56", "2:57"}));
  EXPECT_EQ(engine().getPointerWidget(), nullptr);
  EXPECT_FALSE(button->hasState(WidgetState::kPressed | WidgetState::kDragging));
}

// Each case presses, steps and asks which widget took the pointer. The capture is settled in the
// step, not at the moment of the press.
TEST_F(GUIEngineTest, CaptureRules) {
  GUIWidgetPtr screen = pushFullScreen(1);
  GUIWidgetPtr earlier = screen->addChild(boxWidget(2, {0, 0, 50, 50}, kRed));
  GUIWidgetPtr later = screen->addChild(boxWidget(3, {25, 0, 50, 50}, kGreen));
  // Bounds are relative to the parent, so this child covers x 65 to 75 and y 40 to 50 on the
  // screen, and the point 70,45 falls inside it.
  GUIWidgetPtr child = later->addChild(boxWidget(4, {40, 40, 10, 10}, kBlue));
  GUIWidgetPtr overlay = boxWidget(5, {0, 100, 20, 20}, kBlack);
  overlay->setLayer(GUIWidget::kOverlayLayer);
  screen->addChild(overlay);
  // Has the same rectangle as the overlay but stays on the default layer, so the press at 10,110
  // hits both and the layer decides.
  GUIWidgetPtr content = screen->addChild(boxWidget(6, {0, 100, 20, 20}, kRed));
  const struct {
    int32_t x, y;
    GUIWidgetPtr expected;
  } cases[] = {
      {30, 10, earlier},   // overlap of two siblings: the earlier one, though painted below
      {70, 45, child},     // a child beats its parent
      {10, 110, overlay},  // layer 2 beats layer 0
      {100, 150, screen},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected->getId());
    pressAt(c.x, c.y);
    step();
    EXPECT_EQ(engine().getPointerWidget(), c.expected);
    // The release needs a step of its own; without it the capture would last into the next case.
    release();
    step();
  }
  // Moving while down keeps the capture.
  pressAt(10, 10);
  step();
  // A fresh press at this point would go to the child, as the table shows, so the capture can only
  // stay put because the pointer never came up.
  dragTo(70, 45);
  step();
  EXPECT_EQ(engine().getPointerWidget(), earlier);
}

TEST_F(GUIEngineTest, PushResetsInputAndPopSendsNothingToTheNewTop) {
  GUIWidgetPtr below = pushFullScreen(1);
  // The lower screen listens for kShown too, so a notice sent to it by the pop would show up as
  // 1:7 in the last trace.
  recordEvents(below, {GUIEventCode::kShown, GUIEventCode::kClosed});
  InputState::up = 1;
  GUIWidgetPtr top = pushFullScreen(2);
  // A key held while a screen is pushed must not act on the new screen, so the push clears the
  // input flags.
  EXPECT_EQ(InputState::up, 0);
  recordEvents(top, {GUIEventCode::kClosed});
  engine().popScreen();
  EXPECT_EQ(engine().topScreen(), below);
  EXPECT_EQ(drain(), (Trace{"2:6"}));
}

TEST_F(GUIEngineTest, PaintStartsAtTheTopmostFullScreen) {
  GUIWidgetPtr bottom = boxWidget(1, {0, 0, kScreenWidth, kScreenHeight}, kRed);
  GUIWidgetPtr middle = boxWidget(2, {0, 0, kScreenWidth, kScreenHeight}, kGreen);
  GUIWidgetPtr dialog = boxWidget(3, {10, 10, 20, 20}, kBlue);
  for (const GUIWidgetPtr& s : {bottom, middle, dialog}) engine().pushScreen(s);
  engine().paint();
  EXPECT_EQ(countPixels(kRed565), 0);
  // The dialog is 20 by 20, which gives 400 blue pixels; green keeps the rest of the screen.
  EXPECT_EQ(countPixels(kBlue565), 400);
  EXPECT_EQ(countPixels(kGreen565), kScreenWidth * kScreenHeight - 400);
  // With no full-screen screen every one is painted from the bottom up.
  engine().closeScreens();
  // Wipes the pixels of the first half, which would otherwise be counted again below.
  clearScreen();
  GUIWidgetPtr left = boxWidget(4, {0, 0, 30, 30}, kRed);
  GUIWidgetPtr right = boxWidget(5, {20, 0, 30, 30}, kGreen);
  engine().pushScreen(left);
  engine().pushScreen(right);
  engine().paint();
  // Each box has 900 pixels. The right one starts at x 20 and covers a strip of 10 by 30 of the
  // left one, leaving 900 - 300 = 600 red.
  EXPECT_EQ(countPixels(kRed565), 600);
  EXPECT_EQ(countPixels(kGreen565), 900);
}

// Action callback that fires a further event while the queue is being drained. The widget to fire
// on travels as the action's object and is cast back here.
void fireOnSecond(GUIActionPtr action) {
  recordAction(action);
  GUIWidgetPtr second = zan::lang::dynamicCast<GUIWidget>(action->getObject());
  second->handleEvent(GUIEventCode::kScrolled, false, nullptr, 0);
}

TEST_F(GUIEngineTest, QueueDrainsInOrderAndTakesActionsQueuedOnTheWay) {
  GUIWidgetPtr first = new GUIWidget(1);
  GUIWidgetPtr second = new GUIWidget(2);
  first->bindAction(GUIEventCode::kUp, 0, 0, second, fireOnSecond);
  recordEvents(second, {GUIEventCode::kScrolled, GUIEventCode::kDown});
  // Up and down events are held back from a widget without the focus, so both widgets get the bit
  // before the events are sent.
  first->setStateNow(WidgetState::kFocused, true);
  second->setStateNow(WidgetState::kFocused, true);
  first->handleEvent(GUIEventCode::kUp, false, nullptr, 0);
  second->handleEvent(GUIEventCode::kDown, false, nullptr, 0);
  // handleEvent only queues the bound actions; nothing is performed before the step.
  EXPECT_EQ(engine().queuedActionCount(), 2);
  // Performing 1:8 queues the scroll action behind the waiting 2:9, so 2:12 comes last, yet still
  // in the same step.
  EXPECT_EQ(drain(), (Trace{"1:8", "2:9", "2:12"}));
}

TEST_F(GUIEngineTest, SendEventTypesPassThePayloadOnlyWithTheFiredCode) {
  GUIWidgetPtr screen = pushFullScreen(1);
  GUIWidgetPtr child = screen->addChild(new GUIWidget(2));
  recordEvents(screen, {GUIEventCode::kPointerPressed});
  recordEvents(child, {GUIEventCode::kPointerPressed, GUIEventCode::kShown});
  drain();
  // A value of 0 passes on the code that fired the action, here kPointerPressed, together with its
  // payload.
  GUIActionPtr send = new GUIAction(GUIActionType::kSendEvent, 0, nullptr, nullptr);
  send->setTarget(child);
  // A value other than 0 names the event to send: 7 is kShown. The payload belongs to the fired
  // event and is dropped, which gives the bare 2:7.
  GUIActionPtr sendShown = new GUIAction(GUIActionType::kSendEvent, 7, nullptr, nullptr);
  sendShown->setTarget(child);
  // Needs no target: it starts at the top screen and goes on to the child, hence 1:4 before 2:4,
  // although the child fired it.
  GUIActionPtr broadcast = new GUIAction(GUIActionType::kBroadcastToTop, 0, nullptr, nullptr);
  performFired(send, child, GUIEventCode::kPointerPressed, {3, 4});
  performFired(sendShown, child, GUIEventCode::kPointerPressed, {3, 4});
  performFired(broadcast, child, GUIEventCode::kPointerPressed, {3, 4});
  EXPECT_EQ(drain(), (Trace{"2:4/3,4", "2:7", "1:4/3,4", "2:4/3,4"}));
}

// A track 90 high in client height holding a thumb; a target 100 high scrolled over 300.
struct ScrollBar {
  // The thumb is a child of the track, so its y counts from the top of the track. The target is a
  // separate tree that is linked to them only through the actions.
  GUIWidgetPtr target, track, thumb;
};

// Builds the sizes that the scroll tests calculate with. The target can scroll by 300 - 100 = 200;
// the thumb can move by trackHeight - thumbHeight, which is 80 for 90 and 10 and negative for the
// degenerate tracks.
ScrollBar makeScrollBar(int32_t trackHeight, int32_t thumbHeight) {
  ScrollBar bar;
  bar.target = new GUIWidget(1);
  bar.target->setBounds(0, 0, 50, 100);
  bar.target->setClientRect(0, 0, 50, 100, false);
  GUIWidgetPtr content = bar.target->addChild(new GUIWidget(2));
  content->setBounds(0, 0, 50, 300);
  // As showing the target would.
  bar.target->computeContentRect();
  bar.track = new GUIWidget(3);
  bar.track->setBounds(60, 0, 10, trackHeight);
  bar.track->setClientRect(0, 0, 10, trackHeight, false);
  bar.thumb = bar.track->addChild(new GUIWidget(4));
  bar.thumb->setBounds(0, 0, 10, thumbHeight);
  return bar;
}

TEST_F(GUIEngineTest, PlaceThumbAndItsDegenerateTracks) {
  const struct {
    // Offset 40 of 200 on a thumb range of 80 gives 40 * 80 / 200 = 16. The ranges 5 - 10 and -4 -
    // 10 are negative, and the thumb then goes to 0.
    int32_t trackHeight, thumbHeight, expectedY;
  } cases[] = {{90, 10, 16}, {5, 10, 0}, {-4, 10, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.trackHeight);
    ScrollBar bar = makeScrollBar(c.trackHeight, c.thumbHeight);
    bar.target->setScrollOffset(0, 40);
    // The thumb is the action's object, and the widget that fires it supplies the scroll offset.
    // No payload is needed, so an empty one is passed below.
    GUIActionPtr place = new GUIAction(GUIActionType::kPlaceThumb, 0, bar.thumb, nullptr);
    performFired(place, bar.target, GUIEventCode::kScrolled, {});
    EXPECT_EQ(bar.thumb->bounds().y, c.expectedY);
  }
}

TEST_F(GUIEngineTest, TrackPressPagesTowardsThePointerAndNeedsItsPayload) {
  ScrollBar bar = makeScrollBar(90, 10);
  // The thumb now covers y 30 to 39. A press at 20 lies above it and pages up, 35 is on the thumb
  // and does nothing, and 40 is the first y below it and pages down.
  bar.thumb->setPosition(0, 30);
  recordEvents(bar.target, {GUIEventCode::kPageUp, GUIEventCode::kPageDown});
  GUIActionPtr press = new GUIAction(GUIActionType::kTrackPress, 0, bar.thumb, nullptr);
  press->setTarget(bar.target);
  performFired(press, bar.track, GUIEventCode::kPointerHeld, {5, 20});
  performFired(press, bar.track, GUIEventCode::kPointerHeld, {5, 35});
  performFired(press, bar.track, GUIEventCode::kPointerHeld, {5, 40});
  // Too short to hold y, and the wrong event.
  performFired(press, bar.track, GUIEventCode::kPointerHeld, {5});
  // The y of 80 lies below the thumb and would page down if the event code were not checked.
  performFired(press, bar.track, GUIEventCode::kDragged, {5, 80, 5, 80});
  EXPECT_EQ(drain(), (Trace{"1:13", "1:14"}));
}

TEST_F(GUIEngineTest, DragThumbScrollsTheTarget) {
  ScrollBar bar = makeScrollBar(90, 10);
  GUIActionPtr drag = new GUIAction(GUIActionType::kDragThumb, 0, bar.thumb, nullptr);
  drag->setTarget(bar.target);
  // The current point (third and fourth values) 45 down the thumb: y = 45 - 5 = 40 of 80.
  performFired(drag, bar.thumb, GUIEventCode::kDragged, {0, 0, 2, 45});
  EXPECT_EQ(bar.thumb->bounds().y, 40);
  // The thumb stands at 40 of its 80, so the target scrolls to half of its 200.
  EXPECT_EQ(bar.target->getScrollOffset().y, 100);
  // The scroll target moves along with the offset, so no animation is left to pull the content
  // away from the thumb.
  EXPECT_EQ(bar.target->getScrollTarget().y, 100);
  // A 12-byte payload lacks the current y: nothing happens.
  performFired(drag, bar.thumb, GUIEventCode::kDragged, {0, 0, 2});
  EXPECT_EQ(bar.thumb->bounds().y, 40);
  // A thumb taller than its track has no range: it goes to 0 and the scroll stays.
  ScrollBar stuck = makeScrollBar(5, 10);
  GUIActionPtr dragStuck = new GUIAction(GUIActionType::kDragThumb, 0, stuck.thumb, nullptr);
  dragStuck->setTarget(stuck.target);
  performFired(dragStuck, stuck.thumb, GUIEventCode::kDragged, {0, 0, 2, 45});
  EXPECT_EQ(stuck.thumb->bounds().y, 0);
  EXPECT_EQ(stuck.target->getScrollOffset().y, 0);
}

TEST_F(GUIEngineTest, VolumeActionsNeedValueChangeAPayloadAndASoundManager) {
  GUIWidgetPtr slider = new GUIWidget(1);
  GUIActionPtr sound = new GUIAction(GUIActionType::kSetSoundVolume, 0, nullptr, nullptr);
  GUIActionPtr music = new GUIAction(GUIActionType::kSetMusicVolume, 0, nullptr, nullptr);
  // No sound manager: nothing, and no fault.
  performFired(sound, slider, GUIEventCode::kValueChanged, {16});
  gamelib::SoundManagerPtr manager = new gamelib::SoundManager();
  engine().setSoundManager(manager);
  // Both volumes start at a value that no payload below uses, so a refused action can be told from
  // one that took effect.
  manager->setSoundVolume(8);
  manager->setMusicVolume(8);
  performFired(sound, slider, GUIEventCode::kPointerHeld, {40});
  EXPECT_EQ(manager->getSoundVolume(), 8);
  // Two bytes are too few for the value.
  sound->fire(slider, GUIEventCode::kValueChanged, reinterpret_cast<const uint8_t*>("\x28\x00"), 2);
  // Polled by hand because performFired can only build payloads of whole 32-bit values, not one of
  // two bytes.
  engine().performAction(engine().pollAction());
  EXPECT_EQ(manager->getSoundVolume(), 8);
  performFired(sound, slider, GUIEventCode::kValueChanged, {40});
  performFired(music, slider, GUIEventCode::kValueChanged, {24});
  EXPECT_EQ(manager->getSoundVolume(), 40);
  // Different values for the two actions show that each sets its own volume and leaves the other
  // alone.
  EXPECT_EQ(manager->getMusicVolume(), 24);
}

// Kept at namespace scope so that the opener, a lambda without captures, can reach it. It outlives
// the test, which therefore clears it first.
std::vector<std::string> opened;

TEST_F(GUIEngineTest, ObjectsAreClassCheckedBeforeUse) {
  wince::setUrlOpener([](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  opened.clear();
  GUIWidgetPtr screen = pushFullScreen(1);
  recordEvents(screen, {GUIEventCode::kShown});
  zan::lang::DStringPtr link = DString::fromAscii("https://example.org/more");
  GUIWidgetPtr widget = new GUIWidget(2);
  // A text where a widget belongs, a widget where a text belongs: nothing.
  for (int32_t type :
       {GUIActionType::kPushScreen, GUIActionType::kShowChild, GUIActionType::kCloseWidget}) {
    performFired(new GUIAction(type, 0, link, nullptr), screen, GUIEventCode::kFire, {});
  }
  performFired(new GUIAction(GUIActionType::kOpenLink, 0, widget, nullptr), screen,
               GUIEventCode::kFire, {});
  // Still one screen: the text was not pushed, and the screen that fired the actions was not
  // closed.
  EXPECT_EQ(engine().screenCount(), 1);
  EXPECT_TRUE(opened.empty());
  performFired(new GUIAction(GUIActionType::kOpenLink, 0, link, nullptr), screen,
               GUIEventCode::kFire, {});
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/more"}));
  // Showing the top screen inside itself is refused and sends no "shown".
  drain();
  performFired(new GUIAction(GUIActionType::kShowChild, 0, screen, nullptr), screen,
               GUIEventCode::kFire, {});
  // Accepting the action would have made the screen its own parent, a loop in the widget tree.
  EXPECT_EQ(screen->getParent(), nullptr);
  EXPECT_TRUE(drain().empty());
  // The opener is global state, so it is reset here before other tests run.
  wince::setUrlOpener(nullptr);
}

TEST_F(GUIEngineTest, ExitClosesEveryScreenAndEndsTheApplication) {
  zan::microedition::midlet::DMIDletPtr application = new test_support::IdleApp();
  pushFullScreen(1);
  pushFullScreen(2);
  // The sender is null here: exit must work without a widget that fired it.
  performFired(new GUIAction(GUIActionType::kExit, 0, nullptr, nullptr), nullptr,
               GUIEventCode::kFire, {});
  EXPECT_EQ(engine().screenCount(), 0);
  EXPECT_FALSE(application->isAlive());
  // Clears the global pointer so that no later test finds the ended application.
  zan::microedition::midlet::DMIDlet::current = nullptr;
}

TEST_F(GUIEngineTest, NamedObjectsIgnoreCase) {
  EXPECT_EQ(engine().getObject(DString::fromAscii("%LOGO%")), nullptr);
  // Setting null under a name that was never stored must do no harm.
  engine().setObject(DString::fromAscii("%logo%"), nullptr);
  GUIWidgetPtr logo = new GUIWidget(1);
  engine().setObject(DString::fromAscii("%Logo%"), logo);
  EXPECT_EQ(engine().getObject(DString::fromAscii("%LOGO%")), logo);
  // Null removes the entry, even when the name is written in a different case from the one it was
  // stored under.
  engine().setObject(DString::fromAscii("%LOGO%"), nullptr);
  EXPECT_EQ(engine().getObject(DString::fromAscii("%logo%")), nullptr);
}

TEST_F(GUIEngineTest, ShutdownDisposesEveryWidgetAndStartsAfresh) {
  GUIWidgetPtr screen = pushFullScreen(1);
  screen->addChild(new GUIWidget(2));
  // Widgets are counted whether or not they are screens, so the child counts as well as its
  // parent.
  EXPECT_EQ(engine().liveWidgetCount(), 2);
  // Taken before the shutdown, since getInstance() afterwards returns a different engine.
  GUIEnginePtr before = GUIEngine::getInstance();
  GUIEngine::shutdown();
  // The test still holds its pointer to the screen, so it can check that the shutdown emptied the
  // widget: no parent, and a child list that still exists but has no entries.
  EXPECT_EQ(screen->getParent(), nullptr);
  EXPECT_EQ(screen->childrenOf(0)->size(), 0);
  EXPECT_NE(GUIEngine::getInstance(), before);
  EXPECT_EQ(GUIEngine::getInstance()->liveWidgetCount(), 0);
}

}  // namespace
}  // namespace gui_engine_test
