// The host's command line: blank-separated words, each tested by its beginning for
// "/nofullscreen", "/width" and "/height". A number is read as the C library's wide "to long"
// reads it (leading blanks, an optional sign, decimal digits up to the first other character),
// one character after the option's name: so /width=240, /width:240 and "/width 240" all give 240.
// A number that would start beyond the end of the line counts as absent, and one too large for
// 32 bits saturates.
#pragma once

#include <cstdint>
#include <string_view>

namespace zan::host {

struct DisplaySize {
  int32_t width;
  int32_t height;
  bool operator==(const DisplaySize&) const = default;
};

struct CommandLineOptions {
  bool noFullScreen = false;
  int32_t width = 0;  // 0 when absent
  int32_t height = 0;
};

class CommandLine {
 public:
  static CommandLineOptions parse(std::u16string_view line);
  // The size for the display kit: the given one only with "/nofullscreen" and when both
  // numbers are above 0, otherwise the screen's.
  static DisplaySize displaySize(std::u16string_view line, DisplaySize screen);
  // The number at `position`, as described above; 0 when the position lies beyond the line.
  static int32_t readNumber(std::u16string_view line, size_t position);
};

}  // namespace zan::host
