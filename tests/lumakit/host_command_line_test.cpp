// The host's command line: which size the display kit is asked for.
#include <gtest/gtest.h>

#include <string>

#include "win/host/CommandLine.h"

namespace {

using zan::host::CommandLine;
using zan::host::DisplaySize;

constexpr DisplaySize kScreen{480, 640};

TEST(HostCommandLine, SizeForTheDisplayKit) {
  const struct {
    std::u16string line;
    DisplaySize size;
  } cases[] = {
      {u"", kScreen},
      {u"/nofullscreen /width=240 /height=320", {240, 320}},
      {u"/width=240 /height=320", kScreen},
      {u"/nofullscreen /width=0 /height=320", kScreen},
      {u"/nofullscreen /width:240 /height:320", {240, 320}},
      {u"/nofullscreen /width 240 /height 320", {240, 320}},
      {u"/height=320 /width=240 /nofullscreen", {240, 320}},
      {u"/nofullscreenplease /widthX200 /heightX300", {200, 300}},
      {u"/nofullscreen /widths=200 /heights=300", kScreen},
      {u"/nofullscreen /width=-240 /height=320", kScreen},
      {u"/nofullscreen /width=+240 /height=320", {240, 320}},
      {u"/nofullscreen /width=240px /height=320px", {240, 320}},
      {u"/nofullscreen /width=x240 /height=320", kScreen},
      {u"/nofullscreen /width=  240 /height=320", {240, 320}},
      {u"/nofullscreen\t/width=240\t/height=320", {240, 320}},
      {u"  /nofullscreen   /width=240   /height=320  ", {240, 320}},
      {u"/nofullscreen /width=100 /width=200 /height=300", {200, 300}},
      // Options at the very end of the line: nothing to read, so absent.
      {u"/nofullscreen /width=240 /height", kScreen},
      {u"/nofullscreen /width=240 /height=", kScreen},
      {u"/nofullscreen /height=320 /width", kScreen},
      // Numbers beyond 32 bits saturate instead of wrapping into small or negative sizes.
      {u"/nofullscreen /width=99999999999999999999 /height=320", {2147483647, 320}},
      {u"/nofullscreen /width=4294967536 /height=320", {2147483647, 320}},
      {u"/nofullscreen /width=-99999999999 /height=320", kScreen},
      // Not an option: words are tested by their beginning only.
      {u"x/nofullscreen /width=240 /height=320", kScreen},
  };
  for (const auto& c : cases) {
    const DisplaySize size = CommandLine::displaySize(c.line, kScreen);
    EXPECT_EQ(size.width, c.size.width) << std::string(c.line.begin(), c.line.end());
    EXPECT_EQ(size.height, c.size.height) << std::string(c.line.begin(), c.line.end());
  }
}

TEST(HostCommandLine, NumbersAreReadOnlyInsideTheLine) {
  const std::u16string line = u"/width";
  EXPECT_EQ(CommandLine::readNumber(line, 7), 0);
  EXPECT_EQ(CommandLine::readNumber(line, 6), 0);
  EXPECT_EQ(CommandLine::readNumber(u"12", 0), 12);
  EXPECT_EQ(CommandLine::readNumber(u"-2147483648", 0), -2147483647 - 1);
  EXPECT_EQ(CommandLine::readNumber(u"-2147483649", 0), -2147483647 - 1);
  EXPECT_EQ(CommandLine::readNumber(u"2147483647", 0), 2147483647);
  EXPECT_EQ(CommandLine::readNumber(u"2147483648", 0), 2147483647);
  // The number may run past the word that names it, as the device's reader does.
  EXPECT_EQ(CommandLine::parse(u"/width  17").width, 17);
}

}  // namespace
