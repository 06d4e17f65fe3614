// The desktop's signals that the device never sends. SDL turns SIGTERM and SIGINT into a close
// of the window (what a pause keeps is then kept); a hang-up (the terminal the program was
// started from closed, a logout) ends the program the same way, by SIGTERM. A closed pipe is no
// reason to end: SIGPIPE is ignored, so a write to a closed standard error just fails, and that
// failure is dropped. A hang-up already ignored (nohup) stays ignored.
#pragma once

namespace wince::detail {

// Sets both up once a process; later calls do nothing.
void takeProcessSignals();

}  // namespace wince::detail
