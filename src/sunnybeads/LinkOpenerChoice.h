// How the program opens links. SUNNYBEADS_OPENER names a file: every link the program opens is
// appended to it, one a line, instead of starting a browser, so whole-program runs can check what
// would have been opened. Only addresses the shell accepts reach it; a line that cannot be
// written counts as a link that did not open. Without the variable the shell's own opener stays.
#pragma once

namespace sunnybeads {

void useRecordingOpenerWhenAsked();

}  // namespace sunnybeads
