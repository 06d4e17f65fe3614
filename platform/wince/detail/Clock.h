// The system clock of the stand-in: a 64-bit monotonic millisecond count that never wraps.
// Tests set it by hand; an input replay switches it to a virtual clock that advances by a fixed
// step at every read, so a run is reproducible and faster than real time.
#pragma once

#include <cstdint>

#include "wince/detail/WinTypes.h"

namespace wince {

// Milliseconds since an arbitrary start.
uint64_t tickCount64();

// Real time (CLOCK_MONOTONIC). The default.
void useRealClock();
// A clock that stays at `now` until set again or advanced.
void useManualClock(uint64_t now);
void advanceManualClock(uint64_t milliseconds);
// A clock that answers `start` first and then `step` more at every read.
void useVirtualClock(uint64_t start, uint64_t step);

bool clockIsVirtual();

// Microseconds of real time until the tick count reaches `tick`: 0 once it has, and always 0
// unless the clock is the real one (waiting does not move a set clock). Reads no clock but the
// real one, so it leaves a virtual clock where it is.
uint64_t realMicrosecondsUntil(uint64_t tick);

}  // namespace wince

// The 32-bit tick count, low bits of tickCount64().
DWORD GetTickCount();
