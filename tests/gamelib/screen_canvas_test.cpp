// The screen canvas: the key event list, the level-triggered flags, the stylus flags and the
// hidden key sequence.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "GameLib.h"
#include "InputState.h"
#include "ScreenCanvas.h"
#include "displaykit/DisplayKit.h"
#include "win/lang/DintArray2d.h"
#include "win/microedition/lcdui/DDisplay.h"
#include "wince/WinCE.h"

namespace {

using namespace zan::lang;
using gamelib::GameLib;
using gamelib::InputState;
using gamelib::ScreenCanvas;
using zan::microedition::lcdui::DDisplay;
using zan::microedition::lcdui::DDisplayPtr;

// Feeds key and stylus events to a ScreenCanvas and reads the outcome from the static fields of
// InputState and ScreenCanvas. keyPressed and keyReleased put events in a list from which step()
// applies one at a time, while processKey applies a key directly. Stylus events act at once, or
// wait in a list of their own until a step has seen the change before them. Because this state is
// static and outlives a canvas, the fixture resets it before each test.
constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 320;
// A key that no action uses: pressing it raises anyKey and sets lastKeyCode but no action flag.
// The sequence test also uses it as the wrong key.
constexpr int32_t kUnmapped = 'Q';

class ScreenCanvasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // With the clock held at 1000, times read by a test are exact; the frame clock test counts on
    // this start value.
    wince::useManualClock(1000);
    device_ = std::make_unique<displaykit::DisplayDevice>(
        nullptr, displaykit::DisplayParameters{kWidth, kHeight, 0, 1});
    application_ = GameLib::createInstance();
    display_ = new DDisplay(device_.get());
    canvas_ = new ScreenCanvas;
    GameLib::canvas = canvas_;
    display_->setCurrent(canvas_);
    GameLib::initStatics();
    // resetInput leaves the sequence position, the level jump and the last key code alone, so
    // these are set by hand; otherwise a half-entered sequence or a request would carry over into
    // the next test.
    ScreenCanvas::sequenceIndex = 0;
    ScreenCanvas::resetInput();
    InputState::levelJumpRequested = 0;
    InputState::levelJumpNumber = 0;
    InputState::lastKeyCode = 0;
  }
  // Goes from user to used: the display lets go of the canvas before the canvas is released, and
  // the device goes last because the display was built on a raw pointer to it.
  void TearDown() override {
    display_->setCurrent(nullptr);
    GameLib::releaseStatics();
    canvas_.release();
    display_.release();
    zan::microedition::midlet::DMIDlet::current.release();
    application_.release();
    device_.reset();
    wince::useRealClock();
  }

  // One step's worth of key input.
  void step() { canvas_->processKeyQueue(); }

  std::unique_ptr<displaykit::DisplayDevice> device_;
  gamelib::GameLibPtr application_;
  DDisplayPtr display_;
  gamelib::ScreenCanvasPtr canvas_;
};

TEST_F(ScreenCanvasTest, TakesTheScreenSizeAndAGraphics) {
  EXPECT_EQ(ScreenCanvas::screenWidth, kWidth);
  EXPECT_EQ(ScreenCanvas::screenHeight, kHeight);
  EXPECT_TRUE(ScreenCanvas::screenGraphics);
  // Both indices at -1 mean an empty list; index 0 is already the first entry.
  EXPECT_EQ(ScreenCanvas::keyReadIndex, -1);
  EXPECT_EQ(ScreenCanvas::keyWriteIndex, -1);
}

TEST_F(ScreenCanvasTest, AFullListKeepsOverwritingItsLastEntry) {
  // Entry i receives code 1000 + i up to index 1023. The 1025th press finds no room and is written
  // over that last entry, so 2024 replaces 2023. The read index stays 0 as no step has taken
  // anything yet.
  for (int32_t i = 0; i < 1025; ++i) canvas_->keyPressed(1000 + i);
  EXPECT_EQ(ScreenCanvas::keyReadIndex, 0);
  EXPECT_EQ(ScreenCanvas::keyWriteIndex, 1023);
  EXPECT_EQ(ScreenCanvas::keyEvents[0].keyCode, 1000);
  EXPECT_EQ(ScreenCanvas::keyEvents[1022].keyCode, 2022);
  EXPECT_EQ(ScreenCanvas::keyEvents[1023].keyCode, 2024);  // the 1024th event is lost
  // Each step takes one entry, so 1024 steps use up the 1024 entries. Taking the last one puts
  // both indices back to -1, and the last code applied is the one that did the overwriting.
  for (int32_t i = 0; i < 1024; ++i) step();
  EXPECT_EQ(ScreenCanvas::keyReadIndex, -1);
  EXPECT_EQ(ScreenCanvas::keyWriteIndex, -1);
  EXPECT_EQ(InputState::lastKeyCode, 2024);
}

// If one step applied the whole list, a quick tap would raise and drop the flag before the game
// looked at it. With one event a step, fire is up for exactly one step here.
TEST_F(ScreenCanvasTest, APressAndReleaseWithinOneStepTakeOneStepEach) {
  canvas_->keyPressed('5');
  EXPECT_EQ(InputState::anyKey, 1);  // at once, before its event is applied
  canvas_->keyReleased('5');
  EXPECT_EQ(InputState::fire, 0);
  step();
  EXPECT_EQ(InputState::fire, 1);
  step();
  EXPECT_EQ(InputState::fire, 0);
  step();  // an empty list changes nothing
  EXPECT_EQ(InputState::fire, 0);
}

// Two signs of a new press are told apart. newlyPressedFlag is set only when the step turned an
// action flag from up to down, so a repeated press leaves it null; keyNewlyPressed is 1 for a step
// that applied a press, whether the key was held already or has no flag at all.
TEST_F(ScreenCanvasTest, APressIsNewForTheStepThatAppliesItOnly) {
  constexpr int32_t kUpKey = 38;
  canvas_->keyPressed(kUpKey);
  canvas_->keyPressed(kUpKey);  // a second press while the key is down raises nothing new
  canvas_->keyReleased(kUpKey);
  step();
  EXPECT_TRUE(InputState::isNewlyPressed(InputState::up));
  EXPECT_EQ(InputState::keyNewlyPressed, 1);
  step();
  EXPECT_EQ(InputState::newlyPressedFlag, nullptr);
  EXPECT_EQ(InputState::keyNewlyPressed, 1);  // still a press, of a key already down
  step();                                     // the release
  EXPECT_EQ(InputState::newlyPressedFlag, nullptr);
  EXPECT_EQ(InputState::keyNewlyPressed, 0);
  canvas_->keyPressed(kUnmapped);
  step();
  EXPECT_EQ(InputState::newlyPressedFlag, nullptr);  // no flag, but a new press all the same
  EXPECT_EQ(InputState::keyNewlyPressed, 1);
  step();  // nothing queued: nothing is new
  EXPECT_EQ(InputState::keyNewlyPressed, 0);
}

// Several codes lead to one flag, such as '2', 38 and -2 to up. processKey skips the event list,
// so each result shows without a step, and the release in each round leaves the flag down for the
// next case.
TEST_F(ScreenCanvasTest, EveryActionSetsItsFlag) {
  const struct {
    int32_t code;
    uint8_t* flag;
  } cases[] = {
      {'2', &InputState::up},         {38, &InputState::up},         {-2, &InputState::up},
      {'8', &InputState::down},       {-3, &InputState::down},       {'4', &InputState::left},
      {'6', &InputState::right},      {13, &InputState::fire},       {'1', &InputState::upLeft},
      {'3', &InputState::upRight},    {'7', &InputState::downLeft},  {'9', &InputState::downRight},
      {10000, &InputState::softKey1}, {10001, &InputState::softKey2}};
  for (const auto& c : cases) {
    canvas_->processKey(c.code, true);
    EXPECT_EQ(*c.flag, 1) << c.code;
    canvas_->processKey(c.code, false);
    EXPECT_EQ(*c.flag, 0) << c.code;
  }
}

TEST_F(ScreenCanvasTest, KeysWithoutAFlagSetOnlyAnyKeyAndTheLastCode) {
  for (int32_t code : {-4, 10003, 10004, kUnmapped}) {
    // anyKey would still be up from the code before, so without this reset only the first round
    // would prove anything.
    ScreenCanvas::resetInput();
    canvas_->processKey(code, true);
    EXPECT_EQ(InputState::anyKey, 1) << code;
    EXPECT_EQ(InputState::lastKeyCode, code);
    // The flags are joined with a bitwise or, so the result is 0 only if none of those named is
    // up.
    EXPECT_EQ(InputState::up | InputState::down | InputState::left | InputState::right |
                  InputState::fire | InputState::softKey1 | InputState::softKey2,
              0)
        << code;
  }
  // A release on its own must not count as activity, mapped key or not.
  ScreenCanvas::resetInput();
  canvas_->processKey(kUnmapped, false);
  EXPECT_EQ(InputState::anyKey, 0);
}

TEST_F(ScreenCanvasTest, TheBoundProfileDecidesTheFlags) {
  DintArray2dPtr profile = new DintArray2d(16);
  DintArrayPtr fireKeys = new DintArray(1);
  fireKeys->elementAt(0) = ' ';
  // Each row of a profile lists the key codes of one action, and row 4 is fire. With only the
  // space bar in that row, a space raises fire.
  profile->set(4, fireKeys);
  canvas_->setKeyProfile(1, profile);
  canvas_->selectKeyProfile(1);
  canvas_->processKey(' ', true);
  EXPECT_EQ(InputState::fire, 1);
  ScreenCanvas::resetInput();
  // '5' raises fire in the profile the canvas starts with, so a 0 here shows that the selected
  // profile replaces that one instead of adding to it.
  canvas_->processKey('5', true);
  EXPECT_EQ(InputState::fire, 0);
}

// The stylus as each step sees it: the flags, the position and the position before.
struct StylusSeen {
  uint8_t pressed;
  uint8_t dragged;
  int32_t x;
  int32_t y;
  // A press sets this to its own x, a drag to the x held before it, and a release leaves it alone.
  // A press at 10 followed by a drag to 18 gives x 18 and previousX 10.
  int32_t previousX;
};

// EXPECT_EQ on the vectors of steps needs this to compare their elements.
bool operator==(const StylusSeen& a, const StylusSeen& b) {
  return a.pressed == b.pressed && a.dragged == b.dragged && a.x == b.x && a.y == b.y &&
         a.previousX == b.previousX;
}

// The flags are bytes, which a stream would print as characters, hence the conversion to int.
std::ostream& operator<<(std::ostream& out, const StylusSeen& s) {
  return out << "{pressed " << int{s.pressed} << ", dragged " << int{s.dragged} << ", at " << s.x
             << "," << s.y << ", from x " << s.previousX << "}";
}

// Copies the values, so a snapshot stays as it was when later steps change the static fields.
StylusSeen stylusNow() {
  return {InputState::pointerPressed, InputState::pointerDragged, InputState::pointerX,
          InputState::pointerY, InputState::previousPointerX};
}

// A stylus event acts at once if a step has already seen the last change and nothing waits;
// otherwise it is listed and a later step applies it. In the first case the press at (10, 20) acts
// at once and the release at (11, 21) waits: step one sees the press, step two the release, step
// three no change. Drags waiting in a row merge: 15 then 18 after a press at 10 are seen as one
// move from 10 to 18.
TEST_F(ScreenCanvasTest, EveryStylusChangeBetweenStepsIsSeenByAStepInOrder) {
  enum Kind { kPress, kDrag, kRelease, kStep };
  struct Event {
    Kind kind;
    int32_t x = 0;
    int32_t y = 0;
  };
  const struct {
    const char* name;
    std::vector<Event> events;
    std::vector<StylusSeen> steps;  // what each step sees, in order
  } cases[] = {
      {"a tap within one step: the press, then the release",
       {{kPress, 10, 20}, {kRelease, 11, 21}, {kStep}, {kStep}, {kStep}},
       {{1, 0, 10, 20, 10}, {0, 0, 11, 21, 10}, {0, 0, 11, 21, 10}}},
      {"a press and release at one place and moment",
       {{kPress, 30, 40}, {kRelease, 30, 40}, {kStep}, {kStep}},
       {{1, 0, 30, 40, 30}, {0, 0, 30, 40, 30}}},
      {"a tap over a step boundary acts at once",
       {{kPress, 10, 20}, {kStep}, {kRelease, 11, 21}, {kStep}},
       {{1, 0, 10, 20, 10}, {0, 0, 11, 21, 10}}},
      {"two taps within one step: press, release, press, release",
       {{kPress, 1, 2},
        {kRelease, 1, 2},
        {kPress, 5, 6},
        {kRelease, 5, 6},
        {kStep},
        {kStep},
        {kStep},
        {kStep}},
       {{1, 0, 1, 2, 1}, {0, 0, 1, 2, 1}, {1, 0, 5, 6, 5}, {0, 0, 5, 6, 5}}},
      {"a drag within one step: the press, the drag from it, the release",
       {{kPress, 10, 20},
        {kDrag, 15, 25},
        {kDrag, 18, 28},
        {kRelease, 18, 28},
        {kStep},
        {kStep},
        {kStep}},
       {{1, 0, 10, 20, 10}, {1, 1, 18, 28, 10}, {0, 0, 18, 28, 10}}},
      {"once the press was seen, drags in a row and the release act at once",
       {{kPress, 10, 20},
        {kStep},
        {kDrag, 15, 25},
        {kDrag, 18, 28},
        {kStep},
        {kRelease, 18, 28},
        {kStep},
        {kStep}},
       {{1, 0, 10, 20, 10}, {1, 1, 18, 28, 15}, {0, 0, 18, 28, 15}, {0, 0, 18, 28, 15}}},
      {"a second press without a release is ignored and holds nothing up",
       {{kPress, 5, 6}, {kPress, 50, 60}, {kRelease, 7, 8}, {kStep}, {kStep}},
       {{1, 0, 5, 6, 5}, {0, 0, 7, 8, 5}}},
      {"a release without a press is ignored",
       {{kRelease, 70, 80}, {kPress, 9, 9}, {kStep}},
       {{1, 0, 9, 9, 9}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Events still waiting from one case would surface in the steps of the next, and a stylus
    // still down would make the next press count as a second one and be ignored.
    ScreenCanvas::clearPointerEvents();
    ScreenCanvas::resetInput();
    std::vector<StylusSeen> seen;
    for (const Event& e : c.events) {
      switch (e.kind) {
        case kPress:
          canvas_->pointerPressed(e.x, e.y);
          break;
        case kDrag:
          canvas_->pointerDragged(e.x, e.y);
          break;
        case kRelease:
          canvas_->pointerReleased(e.x, e.y);
          break;
        case kStep:
          step();
          seen.push_back(stylusNow());
          break;
      }
    }
    EXPECT_EQ(seen, c.steps);
  }
}

TEST_F(ScreenCanvasTest, AStepThatUsesUpThePressTakesTheNextEventAtOnce) {
  // The game clears the press it used; the waiting release then changes nothing, and the
  // press after it is the next step's.
  canvas_->pointerPressed(10, 20);
  // No step has seen the press yet, so this release waits, and the press after it waits behind it.
  canvas_->pointerReleased(10, 20);
  canvas_->pointerPressed(30, 40);
  step();
  EXPECT_EQ(InputState::pointerPressed, 1);
  // Stands for the game using up the press. The waiting release now has nothing to end, so it
  // costs no step and the same step goes on to the press at (30, 40).
  InputState::pointerPressed = 0;
  step();
  EXPECT_EQ(stylusNow(), (StylusSeen{1, 0, 30, 40, 30}));
}

TEST_F(ScreenCanvasTest, APressClearsTheKeyFlags) {
  // Set directly, with no key event behind it, so only the press can bring it down.
  InputState::fire = 1;
  canvas_->pointerPressed(5, 6);
  EXPECT_EQ(InputState::fire, 0);
  EXPECT_EQ(InputState::pointerPressed, 1);  // at once: no step is owed anything
}

TEST_F(ScreenCanvasTest, DragsInsideTheScreenWidthOnly) {
  const struct {
    // Both ends of the range count: 0 and 240 are taken, -1 and 241 are not. A refused drag leaves
    // the position at the press, x 100.
    int32_t x;
    bool taken;
  } cases[] = {{0, true}, {kWidth, true}, {-1, false}, {kWidth + 1, false}, {120, true}};
  for (const auto& c : cases) {
    ScreenCanvas::clearPointerEvents();
    ScreenCanvas::resetInput();
    canvas_->pointerPressed(100, 100);
    // Lets a step see the press first. Without it the drag would wait in the list and the checks
    // right after it would still read the press.
    step();
    canvas_->pointerDragged(c.x, -50);  // y is not tested
    EXPECT_EQ(InputState::pointerDragged, c.taken ? 1 : 0) << c.x;
    EXPECT_EQ(InputState::pointerX, c.taken ? c.x : 100) << c.x;
    if (c.taken) {
      EXPECT_EQ(InputState::previousPointerX, 100);
      EXPECT_EQ(InputState::pointerY, -50);
    }
  }
  ScreenCanvas::clearPointerEvents();
  ScreenCanvas::resetInput();
  canvas_->pointerDragged(10, 10);  // not pressed
  EXPECT_EQ(InputState::pointerDragged, 0);
  EXPECT_EQ(InputState::pointerPressed, 0);
}

TEST_F(ScreenCanvasTest, AFullStylusListKeepsReplacingItsLastEntry) {
  canvas_->pointerPressed(0, 0);
  // Sends capacity + 9 changes, nine more than the list holds. Releases and presses alternate
  // because a press on top of a press is ignored and would never fill the list.
  for (int32_t i = 1; i < ScreenCanvas::kPointerEventCapacity + 10; ++i) {
    if (i % 2 == 1) {
      canvas_->pointerReleased(i, 0);
    } else {
      canvas_->pointerPressed(i, 0);
    }
  }
  EXPECT_EQ(ScreenCanvas::pointerEventCount, ScreenCanvas::kPointerEventCapacity);
  // The newest change always lands in the last entry, so the x found there is that of the final
  // pass, i = capacity + 9.
  EXPECT_EQ(ScreenCanvas::pointerEvents[ScreenCanvas::kPointerEventCapacity - 1].x,
            ScreenCanvas::kPointerEventCapacity + 9);
}

TEST_F(ScreenCanvasTest, TheHiddenSequenceThenTwoDigitsRequestsALevel) {
  for (int32_t code : ScreenCanvas::kSequenceCodes) canvas_->processKey(code, true);
  // Clears the flags that the sequence's own keys raised but keeps the place in the sequence, so
  // the digits still count and the flag checks below speak for the digits alone.
  ScreenCanvas::resetInput();
  canvas_->processKey('0', true);
  canvas_->processKey('7', true);  // "7" is down-left, but the digits set no flag
  EXPECT_EQ(InputState::levelJumpRequested, 1);
  // The first digit is the tens and the second the units: '0' then '7' gives 0 * 10 + 7 = 7.
  EXPECT_EQ(InputState::levelJumpNumber, 7);
  EXPECT_EQ(InputState::downLeft, 0);
  EXPECT_EQ(InputState::anyKey, 0);
  EXPECT_EQ(ScreenCanvas::sequenceIndex, 0);
}

TEST_F(ScreenCanvasTest, AWrongKeyRestartsTheSequenceAndReleasesDoNotCount) {
  const auto& codes = ScreenCanvas::kSequenceCodes;
  canvas_->processKey(codes[0], true);
  canvas_->processKey(codes[0], false);
  canvas_->processKey(codes[1], true);
  // The index counts the presses matched so far. The release between the two presses neither
  // advances nor restarts it.
  EXPECT_EQ(ScreenCanvas::sequenceIndex, 2);
  canvas_->processKey(kUnmapped, true);
  EXPECT_EQ(ScreenCanvas::sequenceIndex, 0);
  for (int32_t code : codes) canvas_->processKey(code, true);
  canvas_->processKey('4', true);
  canvas_->processKey('2', true);
  EXPECT_EQ(InputState::levelJumpNumber, 42);
  // Without the sequence's array nothing is watched.
  ScreenCanvas::keySequence.release();
  // The request for level 42 is still up; it has to go before the 0 expected below can mean
  // anything.
  InputState::levelJumpRequested = 0;
  for (int32_t code : codes) canvas_->processKey(code, true);
  canvas_->processKey('1', true);
  canvas_->processKey('1', true);
  EXPECT_EQ(InputState::levelJumpRequested, 0);
  // With nothing watching, '1' is an ordinary key again and raises its own flag.
  EXPECT_EQ(InputState::upLeft, 1);
}

TEST_F(ScreenCanvasTest, ResetInputKeepsTheLevelJumpTheLastCodeAndThePositions) {
  InputState::left = InputState::softKey2 = InputState::anyKey = InputState::pointerDragged = 1;
  InputState::levelJumpRequested = 1;
  // Values other than 0, so that a reset which wrote to these fields would show.
  InputState::lastKeyCode = 77;
  InputState::pointerX = 9;
  ScreenCanvas::resetInput();
  EXPECT_EQ(
      InputState::left | InputState::softKey2 | InputState::anyKey | InputState::pointerDragged, 0);
  EXPECT_EQ(InputState::levelJumpRequested, 1);
  EXPECT_EQ(InputState::lastKeyCode, 77);
  EXPECT_EQ(InputState::pointerX, 9);
}

TEST_F(ScreenCanvasTest, SizeChangedToTheSameSizeKeepsEverything) {
  canvas_->keyPressed('5');
  // Raised by hand because the queued press has not been applied; the list and the flag are thus
  // checked separately.
  InputState::fire = 1;
  canvas_->sizeChanged(kWidth, kHeight);
  EXPECT_EQ(ScreenCanvas::keyWriteIndex, 0);
  EXPECT_EQ(InputState::fire, 1);
  // Any difference in size empties the key list and drops the flags. The size passed in is not
  // stored: screenWidth stays 240 although 241 was given.
  canvas_->sizeChanged(kWidth + 1, kHeight);
  EXPECT_EQ(ScreenCanvas::keyWriteIndex, -1);
  EXPECT_EQ(InputState::fire, 0);
  EXPECT_EQ(ScreenCanvas::screenWidth, kWidth);  // the canvas's own size
}

TEST_F(ScreenCanvasTest, ShowingTheCanvasRestartsTheFrameClock) {
  GameLib::stepTime = 0;
  wince::advanceManualClock(5000);
  // The canvas is already the current one, and setting it again still restarts the clock. stepTime
  // was 0, so the 6000 can only be the present time, 1000 from SetUp plus the 5000 advanced.
  display_->setCurrent(canvas_);
  EXPECT_EQ(GameLib::stepTime, 6000);
}

}  // namespace
