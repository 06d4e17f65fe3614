/*
 * Answers the tick count from the monotonic system clock, a value set by hand, or a counter that
 * moves at each read. The mode picks the source, and the manual and virtual clocks share one
 * stored time.
 */
#include "wince/detail/Clock.h"

#include <time.h>

#include <atomic>

namespace wince {

namespace {

enum class Mode { kReal, kManual, kVirtual };

std::atomic<Mode> mode{Mode::kReal};
std::atomic<uint64_t> setTime{0};
std::atomic<uint64_t> virtualStep{0};

uint64_t realMicros() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint64_t>(now.tv_sec) * 1000000u + static_cast<uint64_t>(now.tv_nsec) / 1000u;
}

uint64_t realMillis() {
  return realMicros() / 1000u;
}

}  // namespace

uint64_t tickCount64() {
  switch (mode.load()) {
    case Mode::kManual:
      return setTime.load();
    case Mode::kVirtual:
      // fetch_add answers the value before the addition: start 100 and step 5 give 100, 105, 110.
      return setTime.fetch_add(virtualStep.load());
    case Mode::kReal:
      break;
  }
  return realMillis();
}

void useRealClock() {
  mode = Mode::kReal;
}

void useManualClock(uint64_t now) {
  setTime = now;
  // Set after the time, so a reader that sees this mode also sees its time.
  mode = Mode::kManual;
}

void advanceManualClock(uint64_t milliseconds) {
  setTime += milliseconds;
}

void useVirtualClock(uint64_t start, uint64_t step) {
  setTime = start;
  virtualStep = step;
  mode = Mode::kVirtual;
}

bool clockIsVirtual() {
  return mode.load() == Mode::kVirtual;
}

uint64_t realMicrosecondsUntil(uint64_t tick) {
  if (mode.load() != Mode::kReal) return 0;
  const uint64_t now = realMicros();
  // Beyond this the product below would overflow.
  if (tick > UINT64_MAX / 1000u) return UINT64_MAX - now;
  const uint64_t due = tick * 1000u;
  return due > now ? due - now : 0;
}

}  // namespace wince

DWORD GetTickCount() {
  return static_cast<DWORD>(wince::tickCount64());
}
