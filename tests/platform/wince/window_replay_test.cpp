/*
 * Checks replay scripts first as text and then in play. The parsing tests feed single lines and
 * whole scripts and compare the events, or the refusal and its message. The playing tests hand
 * events to startReplay and run an ordinary message loop; the clock is virtual during a replay, so
 * arrival times can be held against the script without real waiting. A replay ends by asking the
 * window to close, which is also what ends the polling loop here.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/WindowTestWindow.h"
#include "wince/WinCE.h"
#include "wince/WindowTesting.h"

using wince::ReplayAction;
using wince::ReplayEvent;
using wince::ReplayLine;

namespace {

struct LineCase {
  const char* line;
  ReplayLine kind;
  // Compared only for kEvent rows; the other rows leave it empty.
  ReplayEvent event;
};

// The rows sit on the edges of what is accepted. Times are decimal and must fit 32 unsigned bits,
// so 4294967295 passes and 4294967296 does not. Key codes run from 1 to 254 and may be
// hexadecimal, stylus positions from 0 to 65535, and active takes 0 or 1. Comments, extra blanks
// and a trailing carriage return are ignored, but surplus words are not.
const LineCase kLineCases[] = {
    {"0 key down 32", ReplayLine::kEvent, {0, ReplayAction::kKeyDown, 32, 0}},
    {"120 key up 0x0D", ReplayLine::kEvent, {120, ReplayAction::kKeyUp, 13, 0}},
    {"  5\tkey  down  254  # the last code",
     ReplayLine::kEvent,
     {5, ReplayAction::kKeyDown, 254, 0}},
    {"42 stylus down 10 20", ReplayLine::kEvent, {42, ReplayAction::kStylusDown, 10, 20}},
    {"84 stylus move 0 65535", ReplayLine::kEvent, {84, ReplayAction::kStylusMove, 0, 65535}},
    {"126 stylus up 239 319\r", ReplayLine::kEvent, {126, ReplayAction::kStylusUp, 239, 319}},
    {"300 active 0", ReplayLine::kEvent, {300, ReplayAction::kActivate, 0, 0}},
    {"400 active 1", ReplayLine::kEvent, {400, ReplayAction::kActivate, 1, 0}},
    {"4294967295 end", ReplayLine::kEvent, {4294967295u, ReplayAction::kEnd, 0, 0}},
    {"", ReplayLine::kEmpty, {}},
    {"   # only a comment", ReplayLine::kEmpty, {}},
    {"\r", ReplayLine::kEmpty, {}},
    {"key down 32", ReplayLine::kMalformed, {}},
    {"-1 key down 32", ReplayLine::kMalformed, {}},
    {"4294967296 end", ReplayLine::kMalformed, {}},
    {"0x10 end", ReplayLine::kMalformed, {}},
    {"10", ReplayLine::kMalformed, {}},
    {"10 key", ReplayLine::kMalformed, {}},
    {"10 key press 32", ReplayLine::kMalformed, {}},
    {"10 key down 0", ReplayLine::kMalformed, {}},
    {"10 key down 255", ReplayLine::kMalformed, {}},
    {"10 key down 0x", ReplayLine::kMalformed, {}},
    {"10 key down 32 33", ReplayLine::kMalformed, {}},
    {"10 stylus down 10", ReplayLine::kMalformed, {}},
    {"10 stylus tap 10 20", ReplayLine::kMalformed, {}},
    {"10 stylus down 65536 0", ReplayLine::kMalformed, {}},
    {"10 stylus down -1 0", ReplayLine::kMalformed, {}},
    {"10 active 2", ReplayLine::kMalformed, {}},
    {"10 active", ReplayLine::kMalformed, {}},
    {"10 end now", ReplayLine::kMalformed, {}},
    {"10 jump", ReplayLine::kMalformed, {}},
    {"10 stylus down 1 2 3 4 5 6", ReplayLine::kMalformed, {}},
};

TEST(WindowReplayTest, LinesReadAsEventsOrAreRefused) {
  for (const LineCase& entry : kLineCases) {
    SCOPED_TRACE(entry.line);
    // Filled with values of its own, so that a malformed line which wrote even part of an event
    // would show below.
    ReplayEvent event{7, ReplayAction::kKeyUp, 7, 7};
    std::string reason;
    ASSERT_EQ(wince::parseReplayLine(entry.line, event, reason), entry.kind);
    if (entry.kind == ReplayLine::kEvent) {
      EXPECT_EQ(event, entry.event);
    }
    if (entry.kind == ReplayLine::kMalformed) {
      EXPECT_FALSE(reason.empty());
      EXPECT_EQ(event, (ReplayEvent{7, ReplayAction::kKeyUp, 7, 7}));
    }
  }
}

TEST(WindowReplayTest, ScriptsAreTakenWholeOrNotAtAll) {
  std::vector<ReplayEvent> events;
  std::string error;
  ASSERT_TRUE(
      wince::parseReplay("# a tap\n100 stylus down 1 2\n\n142 stylus up 1 2\n", events, error));
  // The comment and the blank line yield no events.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].action, ReplayAction::kStylusUp);

  struct Case {
    const char* script;
    const char* error;
  };
  const Case broken[] = {
      {"100 key down 32\n50 key up 32\n", "line 2: "},
      {"100 end\n200 key down 32\n", "line 2: "},
      {"\n\n100 key wobble 32", "line 3: "},
  };
  for (const Case& entry : broken) {
    SCOPED_TRACE(entry.script);
    // Starts out holding the two good events, so a failed parse that cleared or extended the list
    // would be noticed.
    std::vector<ReplayEvent> kept = events;
    EXPECT_FALSE(wince::parseReplay(entry.script, kept, error));
    // rfind with position 0 can only match at the start, so this tests for a prefix and leaves the
    // rest of the text free.
    EXPECT_EQ(error.rfind(entry.error, 0), 0u) << error;
    EXPECT_EQ(kept, events);
  }
}

class WindowReplayPlayTest : public windowtest::WindowTest {
 protected:
  void TearDown() override {
    // The replay is started without reference to a window, so it is stopped before the fixture
    // takes its window down and cannot run on into the next test.
    wince::stopReplay();
    WindowTest::TearDown();
  }

  struct Arrival {
    MSG message;
    uint64_t at;  // virtual milliseconds since the replay began
  };

  // Polls like the program's loop until the window is asked to close.
  std::vector<Arrival> playUntilClose() {
    std::vector<Arrival> arrivals;
    // A replay that never closes the window ends here and fails the later checks, where an
    // unbounded loop would hang.
    constexpr int kMostPolls = 100000;
    for (int poll = 0; poll < kMostPolls; ++poll) {
      MSG message;
      // There is no sleep: the polling alone has to bring the virtual clock to the next event.
      if (!PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) continue;
      DispatchMessage(&message);
      // Paint messages are dispatched so that the window gets validated, but they are not part of
      // the script and would upset the count.
      if (message.message == WM_PAINT) continue;
      // Subtracting the clock's start makes the time comparable with the times in the script.
      arrivals.push_back({message, wince::tickCount64() - wince::kReplayClockStart});
      if (message.message == WM_CLOSE) break;
    }
    return arrivals;
  }
};

TEST_F(WindowReplayPlayTest, EventsArriveWhenTheVirtualClockReachesThem) {
  std::vector<ReplayEvent> events;
  std::string error;
  ASSERT_TRUE(
      wince::parseReplay("100 key down 0x25\n"
                         "142 key down 0x25\n"
                         "184 key up 0x25\n"
                         "200 stylus down 5 6\n"
                         "242 stylus move 7 8\n"
                         "284 stylus up 7 8\n"
                         "300 active 1\n"
                         "300 active 0\n"
                         "400 active 0\n"
                         "500 active 1\n",
                         events, error))
      << error;
  wince::startReplay(events);
  EXPECT_TRUE(wince::clockIsVirtual());
  std::vector<Arrival> arrivals = playUntilClose();

  struct Expected {
    UINT message;
    WPARAM wParam;
    uint64_t notBefore;
  };
  // Ten script lines give eight input messages and the close. The window is already active, so
  // "active 1" at 300 sends nothing, and neither does the repeated "active 0" at 400. The script
  // has no end line, so the close follows the last event at 500.
  const Expected expected[] = {
      {WM_KEYDOWN, 0x25, 100},           {WM_KEYDOWN, 0x25, 142},         {WM_KEYUP, 0x25, 184},
      {WM_LBUTTONDOWN, MK_LBUTTON, 200}, {WM_MOUSEMOVE, MK_LBUTTON, 242}, {WM_LBUTTONUP, 0, 284},
      {WM_ACTIVATE, WA_INACTIVE, 300},   {WM_ACTIVATE, WA_ACTIVE, 500},   {WM_CLOSE, 0, 500},
  };
  ASSERT_EQ(arrivals.size(), std::size(expected));
  uint64_t previous = 0;
  for (size_t i = 0; i < arrivals.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(arrivals[i].message.message, expected[i].message);
    // Only the low word is compared, since WM_ACTIVATE carries a second value in the high word.
    EXPECT_EQ(LOWORD(arrivals[i].message.wParam), expected[i].wParam);
    EXPECT_GE(arrivals[i].at, expected[i].notBefore);
    EXPECT_GE(arrivals[i].at, previous);
    previous = arrivals[i].at;
  }
  EXPECT_EQ(arrivals[0].message.lParam & kKeyWasDownBit, 0);
  // The key goes down at 142 without having come up since 100, so the second message is marked as
  // a repeat.
  EXPECT_NE(arrivals[1].message.lParam & kKeyWasDownBit, 0);
  EXPECT_EQ(arrivals[3].message.lParam, MAKELPARAM(5, 6));
  // Nothing comes early: the first key waits for 100 virtual milliseconds of polling.
  EXPECT_LT(arrivals[0].at, 100 + 10);
}

TEST_F(WindowReplayPlayTest, RealInputIsIgnoredAndGetMessageMovesTheClockOn) {
  wince::startReplay({{1000, ReplayAction::kKeyDown, 'A', 0}, {2000, ReplayAction::kEnd, 0, 0}});
  PostMessage(window, WM_USER, 0, 0);  // the program's own messages still come first
  SDL_Event typed{};
  typed.type = SDL_KEYDOWN;
  typed.key.windowID = wince::testing::DesktopWindowId(window);
  typed.key.keysym.sym = SDLK_b;
  // A key typed during the replay has to vanish: the next message that is not a paint must be the
  // scripted 'A', not this B.
  SDL_PushEvent(&typed);
  MSG message;
  ASSERT_EQ(GetMessage(&message, nullptr, 0, 0), 1);
  EXPECT_EQ(message.message, WM_USER);
  // A paint may come in between at any point, so such messages are passed over.
  do {
    ASSERT_EQ(GetMessage(&message, nullptr, 0, 0), 1);
  } while (message.message == WM_PAINT);
  EXPECT_EQ(message.message, WM_KEYDOWN);
  EXPECT_EQ(message.wParam, static_cast<WPARAM>('A'));
  // Only GetMessage was called, so it must have moved the clock to 1000 itself in place of waiting
  // a real second.
  EXPECT_GE(wince::tickCount64() - wince::kReplayClockStart, 1000u);
  do {
    ASSERT_EQ(GetMessage(&message, nullptr, 0, 0), 1);
  } while (message.message == WM_PAINT);
  EXPECT_EQ(message.message, WM_CLOSE);
  EXPECT_GE(wince::tickCount64() - wince::kReplayClockStart, 2000u);
  EXPECT_FALSE(wince::replayEventsLeft());
}

TEST_F(WindowReplayPlayTest, AnEmptyReplayClosesAtOnce) {
  wince::startReplay({});
  std::vector<Arrival> arrivals = playUntilClose();
  // With no events the close is the sole arrival.
  ASSERT_EQ(arrivals.size(), 1u);
  EXPECT_EQ(arrivals[0].message.message, WM_CLOSE);
}

}  // namespace
