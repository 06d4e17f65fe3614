/*
 * Turns the host's command line into the size of the display. parse walks the line word by word
 * and fills the options, calling readNumber for the two sizes, and displaySize decides whether
 * they replace the screen's size. Nothing is kept between calls, and unknown words are skipped.
 */
#include "win/host/CommandLine.h"

#include <limits>

namespace zan::host {

namespace {

constexpr std::u16string_view kNoFullScreen = u"/nofullscreen";
constexpr std::u16string_view kWidth = u"/width";
constexpr std::u16string_view kHeight = u"/height";
// The one character between an option's name and its number ("=", ":" or the blank).
constexpr size_t kSeparatorLength = 1;
constexpr int32_t kDecimalBase = 10;

bool isBlank(char16_t unit) {
  return unit == u' ' || unit == u'\t';
}

bool isDigit(char16_t unit) {
  return unit >= u'0' && unit <= u'9';
}

// Adds one digit to a magnitude that stops growing at `limit`.
int64_t appendDigit(int64_t magnitude, char16_t digit, int64_t limit) {
  int64_t grown = magnitude * kDecimalBase + (digit - u'0');
  return grown > limit ? limit : grown;
}

}  // namespace

int32_t CommandLine::readNumber(std::u16string_view line, size_t position) {
  if (position >= line.size()) return 0;
  size_t at = position;
  while (at < line.size() && isBlank(line[at])) ++at;
  bool negative = false;
  if (at < line.size() && (line[at] == u'+' || line[at] == u'-')) {
    negative = line[at] == u'-';
    ++at;
  }
  // The negative limit is one larger, 2147483648, so that the smallest int32_t can be reached.
  // Holding the magnitude at the limit also keeps the next multiplication by ten far inside
  // int64_t, however many digits follow.
  const int64_t limit = negative ? -int64_t{std::numeric_limits<int32_t>::min()}
                                 : int64_t{std::numeric_limits<int32_t>::max()};
  int64_t magnitude = 0;
  for (; at < line.size() && isDigit(line[at]); ++at) {
    magnitude = appendDigit(magnitude, line[at], limit);
  }
  return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

CommandLineOptions CommandLine::parse(std::u16string_view line) {
  CommandLineOptions options;
  size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && isBlank(line[at])) ++at;
    const size_t wordStart = at;
    while (at < line.size() && !isBlank(line[at])) ++at;
    if (at == wordStart) break;
    const std::u16string_view word = line.substr(wordStart, at - wordStart);
    if (word.starts_with(kNoFullScreen)) {
      options.noFullScreen = true;
    } else if (word.starts_with(kWidth)) {
      // The number is read from the whole line, not from the word, so it may lie past the blank.
      // In "/width 240" it starts at index 7; the loop then meets "240" as a word of its own and
      // ignores it.
      options.width = readNumber(line, wordStart + kWidth.size() + kSeparatorLength);
    } else if (word.starts_with(kHeight)) {
      options.height = readNumber(line, wordStart + kHeight.size() + kSeparatorLength);
    }
  }
  return options;
}

DisplaySize CommandLine::displaySize(std::u16string_view line, DisplaySize screen) {
  const CommandLineOptions options = parse(line);
  if (options.noFullScreen && options.width > 0 && options.height > 0) {
    return DisplaySize{options.width, options.height};
  }
  return screen;
}

}  // namespace zan::host
