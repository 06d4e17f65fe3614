// The framework's view of its environment: the built-in system properties (text and number
// tables), the millisecond clock and the integer helper abs.
#pragma once

#include <cstdint>

#include "win/lang/DString.ptr"

namespace zan::lang {

class DSystem {
 public:
  // The text property of the key, or null for a key not in the table. "user.language" is the
  // desktop's language as a lower-case ISO 639 code ("de"), null when the desktop names none.
  static DStringPtr getProperty(DStringPtr key);
  // The number property of the key, or -1 for a key not in the table.
  static int32_t getIntProperty(DStringPtr key);

  // Milliseconds on a 64-bit monotonic count that never wraps.
  static int64_t currentTimeMillis();
  // The low 32 bits of the same count: what seeds the random generator.
  static uint32_t tickCount();
  // Tells the host's message wait when the application's next step is due (a time of
  // currentTimeMillis), so the loop sleeps until then instead of polling.
  static void nextStepDueAt(int64_t time);
  // Waits until currentTimeMillis reaches `time` without using the processor: the window keeps
  // its picture and its messages queue up for later. False at once when the window is closed
  // meanwhile. Under a replay's virtual clock it reads the clock as a busy wait does.
  static bool waitUntil(int64_t time);

  // The program folder ("app.fullpath"): the program's own file name cut before its last
  // backslash. Copied with its terminating 0 when shorter than `capacity` units; answers its
  // length, or the length + 1 when it did not fit and nothing was copied.
  static int32_t applicationFolder(char16_t* buffer, int32_t capacity);

  // The larger of x and -x in 32-bit arithmetic: abs(INT32_MIN) stays negative.
  static int32_t abs(int32_t x);
};

}  // namespace zan::lang
