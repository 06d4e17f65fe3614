/*
 * Sorts the command line, word by word from left to right, into three outcomes: a text printed
 * with status 0, a refusal with status 2, or nullopt when every word was accepted. The first word
 * that settles the matter ends the scan, so "--help foo" answers 0 while "foo --help" answers 2.
 * Nothing is kept between calls.
 */
#include "ProgramOptions.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <string_view>

namespace sunnybeads {

namespace {

constexpr int kUsageError = 2;

constexpr std::string_view kUsage =
    "Usage: sunnybeads [/nofullscreen /width=W /height=H]\n"
    "       sunnybeads --help | --version\n"
    "A colour-bead puzzle: move beads into lines of one colour.\n"
    "\n"
    "Options:\n"
    "  -h, --help           print this help and exit\n"
    "  --version            print the version and exit\n"
    "  /nofullscreen        with /width and /height: a device display of W x H pixels\n"
    "  /width=W, /height=H  the display's size, used only with /nofullscreen and when both\n"
    "                       are above 0 (also /width:W or /width W)\n"
    "\n"
    "Environment:\n"
    "  SUNNYBEADS_SCREEN    emulated device screen WxH (default 240x320; also 480x640)\n"
    "  SUNNYBEADS_PLATFORM  PocketPC (default, stylus) or SmartPhone (keys only)\n"
    "  SUNNYBEADS_REPLAY    a file of timed input events, played on a virtual clock\n"
    "  SUNNYBEADS_DUMP      folder for presented frames as PNG\n"
    "  SUNNYBEADS_DUMP_EVERY  dump every Nth frame (default: only frames that changed)\n"
    "  SUNNYBEADS_OPENER    a file that receives the web links the game opens\n"
    "  SDL_RENDER_DRIVER    SDL's renderer for the window (default: software)\n"
    "\n"
    "Keys, files and more: the manual page sunnybeads(6).\n";

// The device tests each word by its beginning, so /width=240 and /widthx240 are both its own.
constexpr std::array<std::string_view, 3> kDeviceOptions = {"/nofullscreen", "/width", "/height"};
// "/width 240": the number is the next word.
constexpr std::array<std::string_view, 2> kOptionsWithNumber = {"/width", "/height"};

bool isDeviceOption(std::string_view word) {
  return std::any_of(kDeviceOptions.begin(), kDeviceOptions.end(),
                     [word](std::string_view option) { return word.starts_with(option); });
}

// Compares the whole word, not its beginning: "/width" lets a number follow, while "/width=240"
// already carries its own, so in "/width=240 320" the 320 is refused.
bool takesNextWordAsNumber(std::string_view word) {
  return std::find(kOptionsWithNumber.begin(), kOptionsWithNumber.end(), word) !=
         kOptionsWithNumber.end();
}

// Digits, possibly after a sign, as the device's number reader accepts them.
bool isNumber(std::string_view word) {
  // The view is a copy, so dropping the sign leaves the caller's word as it was. The second empty
  // test turns down a lone "-" or "+", which all_of would accept, being true for an empty range.
  if (!word.empty() && (word.front() == '-' || word.front() == '+')) word.remove_prefix(1);
  return !word.empty() &&
         std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int refuse(std::string_view word, std::ostream& errors) {
  // Chooses only the wording; the status is the same for both.
  const bool option = word.starts_with('-') || word.starts_with('/');
  errors << "sunnybeads: " << (option ? "unknown option" : "unexpected argument") << " '" << word
         << "'\n"
         << kUsage;
  return kUsageError;
}

}  // namespace

std::optional<int> answerProgramOptions(int argc, const char* const* argv, std::ostream& out,
                                        std::ostream& errors) {
  bool numberMayFollow = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    // Worked out before the flag is cleared, since the flag speaks for one following word: in
    // "/width 240 320" the 240 is skipped and the 320 refused. It also lets "-5" through after
    // "/width", where alone it would be refused as an option.
    const bool numberOfPrevious = numberMayFollow && isNumber(word);
    numberMayFollow = false;
    if (word == "--help" || word == "-h") {
      out << kUsage;
      return 0;
    }
    if (word == "--version") {
      out << "sunnybeads " << SUNNYBEADS_VERSION << "\n";
      return 0;
    }
    if (word.empty() || numberOfPrevious) continue;
    if (!isDeviceOption(word)) return refuse(word, errors);
    numberMayFollow = takesNextWordAsNumber(word);
  }
  return std::nullopt;
}

}  // namespace sunnybeads
