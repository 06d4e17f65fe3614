// Reads arbitrary bytes as the program's arguments (split at NUL bytes), turned into the device's
// command line as the program's main does: each argument from UTF-8 to UTF-16, joined by blanks.
// Every argument must come back byte for byte from its UTF-16 form, and the display size must be
// the screen's unless the line asks for a window of a size above 0.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/Survives.h"
#include "win/host/CommandLine.h"
#include "wince/WinCE.h"

using fuzzing::check;
using zan::host::CommandLine;
using zan::host::CommandLineOptions;
using zan::host::DisplaySize;

namespace {

constexpr size_t kMaxInput = 1 << 12;
constexpr DisplaySize kScreen{240, 320};

std::vector<std::string_view> argumentsOf(std::string_view bytes) {
  std::vector<std::string_view> arguments;
  for (size_t start = 0; start <= bytes.size();) {
    const size_t end = std::min(bytes.find('\0', start), bytes.size());
    arguments.push_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  return arguments;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxInput) return 0;
  std::u16string line;
  const std::vector<std::string_view> arguments =
      argumentsOf(std::string_view(reinterpret_cast<const char*>(data), size));
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    const std::u16string wide = wince::fromUtf8(argument);
    const std::optional<std::string> back = wince::toUtf8(wide, wince::RawBytes::kEscaped);
    check(back.has_value() && *back == argument);
    if (i > 0) line.push_back(u' ');
    line += wide;
  }
  const CommandLineOptions options = CommandLine::parse(line);
  const DisplaySize shown = CommandLine::displaySize(line, kScreen);
  if (options.noFullScreen && options.width > 0 && options.height > 0) {
    check(shown == DisplaySize{options.width, options.height});
  } else {
    check(shown == kScreen);
  }
  // Past the end of the line a number is absent.
  check(CommandLine::readNumber(line, line.size()) == 0);
  return 0;
}
