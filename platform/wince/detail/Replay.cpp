/*
 * Turns a text script of timed input into a queue of events and hands them out as a virtual clock
 * passes their times. parseReplay cuts the text into lines and gives each to parseReplayLine,
 * which picks a reader by the second word. startReplay puts the events into the one session and
 * switches the clock; takeDueReplayEvents then moves through them until stopReplay clears the
 * session and brings back the real clock.
 */
#include "wince/detail/Replay.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "wince/detail/Clock.h"

namespace wince {

namespace {

constexpr uint64_t kLargestTime = std::numeric_limits<uint32_t>::max();
constexpr int kLargestKeyCode = 254;
constexpr int kLargestCoordinate = 0xFFFF;
// The longest event is a stylus line, such as "120 stylus down 40 60".
constexpr size_t kMostWords = 5;

// running stays true after the last event is taken; only stopReplay clears it. next is the index
// of the first event not yet taken, and taken events stay in the vector before it. environmentRead
// survives stopReplay, so the variable is not read again.
struct ReplaySession {
  bool running = false;
  bool environmentRead = false;
  std::vector<ReplayEvent> events;
  size_t next = 0;
};

ReplaySession& session() {
  static ReplaySession state;
  return state;
}

// The words are views into the line, so the text behind it must outlive them. The carriage return
// counts as a blank, which lets files with Windows line ends parse.
std::vector<std::string_view> wordsOf(std::string_view line) {
  std::vector<std::string_view> words;
  size_t position = 0;
  // One word beyond the limit is still collected, so that the caller can tell a line that is too
  // long from a full one; the rest is left unread.
  while (words.size() <= kMostWords) {
    position = line.find_first_not_of(" \t\r", position);
    if (position == std::string_view::npos) break;
    size_t end = line.find_first_of(" \t\r", position);
    if (end == std::string_view::npos) end = line.size();
    words.push_back(line.substr(position, end - position));
    position = end;
  }
  return words;
}

// A decimal number, or a hexadecimal one after "0x", within 0 .. largest.
bool readNumber(std::string_view word, uint64_t largest, uint64_t& value) {
  int base = 10;
  if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
    word.remove_prefix(2);
    base = 16;
  }
  if (word.empty()) return false;
  // from_chars takes no sign and stops at the first character that is not a digit, so the end
  // check turns down "12a"; a number beyond 64 bits comes back as a failure. "0x1B" arrives here
  // as "1B" in base 16 and gives 27, while a bare "0x" stays decimal and stops at the x.
  auto [end, failure] = std::from_chars(word.data(), word.data() + word.size(), value, base);
  return failure == std::errc{} && end == word.data() + word.size() && value <= largest;
}

ReplayLine malformed(std::string& reason, const char* why) {
  reason = why;
  return ReplayLine::kMalformed;
}

// The word count is tested first because the code below indexes words[2] and words[3]. The event
// may be half filled when a later word fails, so the caller passes a scratch event.
ReplayLine readKey(const std::vector<std::string_view>& words, ReplayEvent& event,
                   std::string& reason) {
  if (words.size() != 4) return malformed(reason, "key needs down or up and a key code");
  if (words[2] == "down") {
    event.action = ReplayAction::kKeyDown;
  } else if (words[2] == "up") {
    event.action = ReplayAction::kKeyUp;
  } else {
    return malformed(reason, "key must be down or up");
  }
  uint64_t code = 0;
  // Zero lies within the range readNumber accepts, so it is turned down separately.
  if (!readNumber(words[3], kLargestKeyCode, code) || code == 0) {
    return malformed(reason, "key code must be 1 to 254");
  }
  event.first = static_cast<int>(code);
  return ReplayLine::kEvent;
}

ReplayLine readStylus(const std::vector<std::string_view>& words, ReplayEvent& event,
                      std::string& reason) {
  if (words.size() != 5) return malformed(reason, "stylus needs down, move or up and x y");
  if (words[2] == "down") {
    event.action = ReplayAction::kStylusDown;
  } else if (words[2] == "move") {
    event.action = ReplayAction::kStylusMove;
  } else if (words[2] == "up") {
    event.action = ReplayAction::kStylusUp;
  } else {
    return malformed(reason, "stylus must be down, move or up");
  }
  uint64_t x = 0;
  uint64_t y = 0;
  if (!readNumber(words[3], kLargestCoordinate, x) ||
      !readNumber(words[4], kLargestCoordinate, y)) {
    return malformed(reason, "stylus coordinates must be 0 to 65535");
  }
  event.first = static_cast<int>(x);
  event.second = static_cast<int>(y);
  return ReplayLine::kEvent;
}

ReplayLine readActive(const std::vector<std::string_view>& words, ReplayEvent& event,
                      std::string& reason) {
  if (words.size() != 3 || (words[2] != "0" && words[2] != "1")) {
    return malformed(reason, "active needs 0 or 1");
  }
  event.action = ReplayAction::kActivate;
  event.first = words[2] == "1" ? 1 : 0;
  return ReplayLine::kEvent;
}

// Taking the last event's time keeps the times in order and makes the end due together with that
// event: a script whose last event is at 900 ends at 900, and an empty one ends at 0.
void ensureEnd(std::vector<ReplayEvent>& events) {
  if (!events.empty() && events.back().action == ReplayAction::kEnd) return;
  ReplayEvent end;
  end.time = events.empty() ? 0 : events.back().time;
  events.push_back(end);
}

// A replay is a few kilobytes of text; anything near this size is not one, and is refused before
// it is read.
constexpr uintmax_t kMaxReplayBytes = 16u << 20;

// Reads the whole file; on failure `error` says why.
bool readFile(const char* path, std::string& text, std::string& error) {
  std::error_code status;
  const std::filesystem::file_status kind = std::filesystem::status(path, status);
  if (status) {
    error = status.message();
    return false;
  }
  if (!std::filesystem::is_regular_file(kind)) {
    error = "not a file";
    return false;
  }
  const uintmax_t size = std::filesystem::file_size(path, status);
  if (!status && size > kMaxReplayBytes) {
    error = "larger than " + std::to_string(kMaxReplayBytes >> 20) + " MiB, too large for a replay";
    return false;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = std::strerror(errno);
    return false;
  }
  std::ostringstream contents;
  contents << file.rdbuf();
  text = contents.str();
  if (file.bad() || text.size() > kMaxReplayBytes) {
    error = file.bad() ? "read error" : "grew too large while being read";
    return false;
  }
  return true;
}

}  // namespace

// The comment is cut off before the words are counted, so a line holding only a comment is empty,
// and words after '#' don't count towards the limit. The time is checked before the event name, so
// a line with both wrong reports the time.
ReplayLine parseReplayLine(std::string_view line, ReplayEvent& event, std::string& reason) {
  if (size_t comment = line.find('#'); comment != std::string_view::npos) {
    line = line.substr(0, comment);
  }
  std::vector<std::string_view> words = wordsOf(line);
  if (words.empty()) return ReplayLine::kEmpty;
  if (words.size() > kMostWords) return malformed(reason, "too many words");
  uint64_t time = 0;
  if (!readNumber(words[0], kLargestTime, time) || words[0].starts_with("0x")) {
    return malformed(reason, "time must be milliseconds, 0 to 4294967295");
  }
  if (words.size() < 2) return malformed(reason, "time without an event");
  // The readers fill this local event, and the caller's is assigned only on success.
  ReplayEvent read;
  read.time = static_cast<uint32_t>(time);
  ReplayLine result = ReplayLine::kMalformed;
  if (words[1] == "key") {
    result = readKey(words, read, reason);
  } else if (words[1] == "stylus") {
    result = readStylus(words, read, reason);
  } else if (words[1] == "active") {
    result = readActive(words, read, reason);
  } else if (words[1] == "end") {
    read.action = ReplayAction::kEnd;
    result = words.size() == 2 ? ReplayLine::kEvent : malformed(reason, "end takes nothing");
  } else {
    result = malformed(reason, "unknown event");
  }
  if (result == ReplayLine::kEvent) event = read;
  return result;
}

bool parseReplay(std::string_view text, std::vector<ReplayEvent>& events, std::string& error) {
  std::vector<ReplayEvent> staged;
  int lineNumber = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Without a newline the rest of the text is the last line, and clearing the text ends the
    // loop. A newline at the very end starts no further line.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    ++lineNumber;
    ReplayEvent event;
    std::string reason;
    ReplayLine kind = parseReplayLine(line, event, reason);
    if (kind == ReplayLine::kEmpty) continue;
    if (kind == ReplayLine::kEvent && !staged.empty() &&
        staged.back().action == ReplayAction::kEnd) {
      kind = malformed(reason, "event after end");
    }
    // Equal times are allowed, and such events keep their order in the file.
    if (kind == ReplayLine::kEvent && !staged.empty() && event.time < staged.back().time) {
      kind = malformed(reason, "time goes back");
    }
    if (kind == ReplayLine::kMalformed) {
      error = "line " + std::to_string(lineNumber) + ": " + reason;
      return false;
    }
    staged.push_back(event);
  }
  events = std::move(staged);
  return true;
}

// Calling this during a replay drops the events still to come and starts the clock over.
void startReplay(std::vector<ReplayEvent> events) {
  ReplaySession& state = session();
  ensureEnd(events);
  state.events = std::move(events);
  state.next = 0;
  state.running = true;
  useVirtualClock(kReplayClockStart, kReplayClockStep);
}

void startReplayFromEnvironment() {
  ReplaySession& state = session();
  if (state.environmentRead) return;
  // Set before the file is tried, so one call alone does the work, even when the variable is unset
  // or empty.
  state.environmentRead = true;
  const char* path = std::getenv("SUNNYBEADS_REPLAY");
  if (path == nullptr || *path == 0) return;
  std::string text;
  std::vector<ReplayEvent> events;
  std::string error;
  if (!readFile(path, text, error)) {
    std::fprintf(stderr, "sunnybeads: cannot read the replay %s: %s\n", path, error.c_str());
    std::exit(EXIT_FAILURE);
  }
  if (!parseReplay(text, events, error)) {
    std::fprintf(stderr, "sunnybeads: the replay %s is malformed: %s\n", path, error.c_str());
    std::exit(EXIT_FAILURE);
  }
  startReplay(std::move(events));
}

void stopReplay() {
  ReplaySession& state = session();
  state.running = false;
  state.events.clear();
  state.next = 0;
  useRealClock();
}

bool replayRunning() {
  return session().running;
}

bool replayEventsLeft() {
  const ReplaySession& state = session();
  return state.running && state.next < state.events.size();
}

// Takes every event whose time has been reached, which may be several or none. With events at 0,
// 5, 5 and 20 and 5 ms elapsed, the first three are returned and next becomes 3.
std::vector<ReplayEvent> takeDueReplayEvents() {
  ReplaySession& state = session();
  std::vector<ReplayEvent> due;
  if (!replayEventsLeft()) return due;
  // The clock is read once for the whole batch, since each read moves the virtual clock on;
  // reading it in the loop condition would make later events due too early.
  uint64_t elapsed = tickCount64() - kReplayClockStart;
  while (state.next < state.events.size() && state.events[state.next].time <= elapsed) {
    due.push_back(state.events[state.next++]);
  }
  return due;
}

}  // namespace wince
