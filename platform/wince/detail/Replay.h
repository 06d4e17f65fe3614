// Input replay: a text file of timed input events fed as window messages on a virtual clock,
// for reproducible runs that go faster than real time. The environment variable
// SUNNYBEADS_REPLAY names the file; the window stand-in starts the replay at its first call.
//
// Format: one event per line; '#' starts a comment, blank lines are skipped; words are
// separated by blanks. Every event starts with its time in milliseconds since the replay began
// (never smaller than the time of the line before):
//
//   <ms> key down <vk>       WM_KEYDOWN; again while the key is down: a repeat (bit 30)
//   <ms> key up <vk>         WM_KEYUP
//   <ms> stylus down <x> <y> WM_LBUTTONDOWN at device pixel (x, y)
//   <ms> stylus move <x> <y> WM_MOUSEMOVE (with MK_LBUTTON while the stylus is down)
//   <ms> stylus up <x> <y>   WM_LBUTTONUP
//   <ms> active <0|1>        WM_ACTIVATE when the window's active state changes
//   <ms> end                 WM_CLOSE; no event may follow
//
// vk is a virtual-key code, decimal or 0x-hexadecimal, 1-254; x and y are 0-65535. After the
// last event (or at "end") the window receives WM_CLOSE. A file that cannot be read (missing, a
// folder, over 16 MiB) or holds a malformed line is reported in one line on standard error and
// the program ends at once with a failure status: the start has failed.
//
// Real keyboard, mouse and focus events are ignored while a replay runs. The program applies one
// key event and at most one stylus change per 42 ms step, so events closer together than that
// reach the game a step apart, in their order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wince {

enum class ReplayAction { kKeyDown, kKeyUp, kStylusDown, kStylusMove, kStylusUp, kActivate, kEnd };

struct ReplayEvent {
  uint32_t time = 0;
  ReplayAction action = ReplayAction::kEnd;
  int first = 0;   // key code, x, or the active state
  int second = 0;  // y
  bool operator==(const ReplayEvent&) const = default;
};

// The virtual clock of a replay: it starts here and advances by the step at every read.
constexpr uint64_t kReplayClockStart = 1000000;
constexpr uint64_t kReplayClockStep = 1;

enum class ReplayLine { kEvent, kEmpty, kMalformed };

// One line without its line end. kMalformed gives the reason.
ReplayLine parseReplayLine(std::string_view line, ReplayEvent& event, std::string& reason);
// A whole script. On failure the events are left untouched and the error names the line.
bool parseReplay(std::string_view text, std::vector<ReplayEvent>& events, std::string& error);

// Plays the events from now on, with the virtual clock; an "end" is added when missing.
void startReplay(std::vector<ReplayEvent> events);
// Reads SUNNYBEADS_REPLAY the first time it is called; later calls do nothing.
void startReplayFromEnvironment();
// Stops a replay and returns to the real clock.
void stopReplay();
// From the start of a replay until stopReplay, also after its last event.
bool replayRunning();
// Whether events of the running replay are still to come.
bool replayEventsLeft();

// The events due at virtual time now (milliseconds since the replay began), in order, taken
// off the replay. Empty when no replay runs.
std::vector<ReplayEvent> takeDueReplayEvents();

}  // namespace wince
