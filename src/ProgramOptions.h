// What the program answers on its own command line before it starts the device: --help (-h)
// and --version print their text and end the program; a word it does not know ends it with the
// usage on standard error. The device's own options (/nofullscreen, /width, /height) pass on to
// the host, which reads them from the command line as the device does.
#pragma once

#include <iosfwd>
#include <optional>

namespace sunnybeads {

// The process's exit status when the command line is answered here, without a window: 0 for
// --help and --version (their text on `out`), 2 for a word not known (one line and the usage on
// `errors`). nullopt when the game is to start.
std::optional<int> answerProgramOptions(int argc, const char* const* argv, std::ostream& out,
                                        std::ostream& errors);

}  // namespace sunnybeads
