// A save of the player's data that did not happen is said, never passed over: each failure
// writes one line to standard error naming what was being saved, the path and the system's
// reason; the first of a run also asks the game for a notice on screen. Play goes on either way.
#pragma once

#include <string>
#include <string_view>

namespace gamelib {

class SaveFailures {
 public:
  // `what`: the record store's name or the file that could not be written.
  static void report(std::u16string_view what);
  // True once a run, after the first failure, for the notice on screen.
  static bool takeNotice();
  // Where the saves go, for the notice's text.
  static std::u16string saveFolder();
  // Forgets the failures of the run (for tests).
  static void reset();

 private:
  static bool noticeDue_;
  static bool noticeGiven_;
};

}  // namespace gamelib
