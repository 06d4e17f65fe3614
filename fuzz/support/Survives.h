// What every fuzz target does with the outcome of a run: a broken promise is a finding (a trap,
// which libFuzzer and the replay test both report), a framework exception is either an orderly
// failure the reader may raise or a finding.
#pragma once

#include <cstdint>
#include <cstdio>

#include "win/lang/DExceptionBase.h"

namespace fuzzing {

[[noreturn]] inline void finding() {
  __builtin_trap();
}

// Names the broken promise on standard error, so a finding tells which one it was.
inline void check(bool condition, const char* file = __builtin_FILE(),
                  int line = __builtin_LINE()) {
  if (condition) return;
  std::fprintf(stderr, "broken promise at %s:%d\n", file, line);
  finding();
}

// Runs `action`: true when it returns, false when it raises an exception whose code `accepted`
// takes; any other exception is a finding.
template <class Action, class Accepted>
bool survivesIf(Action&& action, Accepted&& accepted) {
  try {
    action();
    return true;
  } catch (DExceptionBase* raw) {
    zan::lang::CaughtException e(raw);
    if (!accepted(e->code)) {
      std::fprintf(stderr, "unexpected exception, code 0x%x\n", static_cast<unsigned>(e->code));
      finding();
    }
    return false;
  }
}

// As above, accepting every exception of `family` (any framework exception by default).
template <class Action>
bool survives(Action&& action, uint32_t family = zan::lang::kException) {
  return survivesIf(action, [family](uint32_t code) { return (code & family) == family; });
}

// An action that must not raise anything.
template <class Action>
void mustNotRaise(Action&& action) {
  survivesIf(action, [](uint32_t) { return false; });
}

}  // namespace fuzzing
