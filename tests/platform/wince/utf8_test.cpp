/*
 * Checks the conversion between UTF-16 and UTF-8, in which bytes that do not decode travel as lone
 * surrogates. Valid text must convert both ways unchanged, while the RawBytes mode decides whether
 * a lone surrogate is refused, turned back into its byte or shown as U+FFFD.
 */
#include <gtest/gtest.h>

#include <string>

#include "wince/WinCE.h"

namespace {

using wince::RawBytes;

struct TextCase {
  std::u16string wide;
  std::string utf8;
};

void PrintTo(const TextCase& c, std::ostream* out) {
  *out << c.wide.size() << " units";
}

class Utf8RoundTrip : public ::testing::TestWithParam<TextCase> {};

TEST_P(Utf8RoundTrip, ConvertsBothWays) {
  EXPECT_EQ(wince::toUtf8(GetParam().wide), GetParam().utf8);
  EXPECT_EQ(wince::fromUtf8(GetParam().utf8), GetParam().wide);
}

// The texts cover sequences of one to four bytes; U+1F600 is a surrogate pair, two units that
// become four bytes.
INSTANTIATE_TEST_SUITE_P(Texts, Utf8RoundTrip,
                         ::testing::Values(TextCase{u"", ""}, TextCase{u"abc", "abc"},
                                           TextCase{u"\u00e9", "\xC3\xA9"},
                                           TextCase{u"\u20AC", "\xE2\x82\xAC"},
                                           TextCase{u"\U0001F600", "\xF0\x9F\x98\x80"},
                                           TextCase{u"\uFFFF", "\xEF\xBF\xBF"}));

TEST(Utf8Test, UnpairedSurrogatesAreRefusedUnlessTheyCarryARawByte) {
  EXPECT_EQ(wince::toUtf8(u"a\xD800"), std::nullopt);
  EXPECT_EQ(wince::toUtf8(u"\xDC00"), std::nullopt);
  EXPECT_EQ(wince::toUtf8(u"\xDCE9"), std::nullopt);
  EXPECT_EQ(wince::toUtf8(u"\xDCE9", RawBytes::kEscaped), "\xE9");
  // A byte below 0x80 decodes by itself and needs no escape, so 0xDC7F carries none.
  EXPECT_EQ(wince::toUtf8(u"\xDC7F", RawBytes::kEscaped), std::nullopt);
}

// Text only shown (window titles) keeps every paired character and shows U+FFFD for each
// unpaired surrogate, escaped bytes included.
TEST(Utf8Test, ReplacedSurrogatesBecomeTheReplacementCharacter) {
  // The literal is split because "b" is a hexadecimal digit and would otherwise join the escape
  // before it.
  EXPECT_EQ(wince::toUtf8(u"a\xD800"
                          u"b",
                          RawBytes::kReplaced),
            "a\xEF\xBF\xBD"
            "b");
  EXPECT_EQ(wince::toUtf8(u"\xDCE9", RawBytes::kReplaced), "\xEF\xBF\xBD");
  EXPECT_EQ(wince::toUtf8(u"\U0001F600\xDC00", RawBytes::kReplaced),
            "\xF0\x9F\x98\x80\xEF\xBF\xBD");
}

TEST(Utf8Test, BytesThatDoNotDecodeBecomeRawBytes) {
  // In order: a lead byte alone, an overlong form, an encoded surrogate, a value above U+10FFFF, a
  // cut sequence and a byte UTF-8 never uses. One unit stands for each byte, so E2 82 becomes DCE2
  // DC82.
  const std::string damaged[] = {"\xE9",     "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                                 "\xE2\x82", "\xFF"};
  for (const std::string& bytes : damaged) {
    const std::u16string wide = wince::fromUtf8(bytes);
    EXPECT_EQ(wide.size(), bytes.size());
    EXPECT_EQ(wince::toUtf8(wide, RawBytes::kEscaped), bytes);
  }
}

}  // namespace
