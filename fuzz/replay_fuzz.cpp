// Reads arbitrary text as an input replay. A refused script must leave the events untouched and
// name its line; an accepted one must hold only events the window can be fed: times that never
// go back, nothing after "end", key codes 1-254, positions 0-65535 and active states 0 or 1.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/Survives.h"
#include "wince/WinCE.h"

using fuzzing::check;
using wince::ReplayAction;
using wince::ReplayEvent;

namespace {

constexpr size_t kMaxInput = 1 << 16;

bool isPosition(int value) {
  return value >= 0 && value <= 65535;
}

void checkEvent(const ReplayEvent& event) {
  switch (event.action) {
    case ReplayAction::kKeyDown:
    case ReplayAction::kKeyUp:
      check(event.first >= 1 && event.first <= 254);
      break;
    case ReplayAction::kStylusDown:
    case ReplayAction::kStylusMove:
    case ReplayAction::kStylusUp:
      check(isPosition(event.first) && isPosition(event.second));
      break;
    case ReplayAction::kActivate:
      check(event.first == 0 || event.first == 1);
      break;
    case ReplayAction::kEnd:
      break;
    default:
      fuzzing::finding();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxInput) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ReplayEvent sentinel{7, ReplayAction::kStylusMove, 1, 2};
  std::vector<ReplayEvent> events{sentinel};
  std::string error;
  if (!wince::parseReplay(text, events, error)) {
    check(events.size() == 1 && events[0] == sentinel);
    check(error.starts_with("line "));
    return 0;
  }
  for (size_t i = 0; i < events.size(); ++i) {
    checkEvent(events[i]);
    if (i > 0) {
      check(events[i].time >= events[i - 1].time);
      check(events[i - 1].action != ReplayAction::kEnd);
    }
  }
  return 0;
}
