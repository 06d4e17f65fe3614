/*
 * Checks how integers become text, how text is read back as an integer, and how the boxed integer
 * behaves as an object. The first two parts run tables of inputs that include both 32-bit limits.
 * Raised exceptions are compared by their code, and the parser must also let go of its argument
 * when it raises.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "lumakit/support/FrameworkTestSupport.h"
#include "win/lang/DInteger.h"
#include "win/lang/DString.h"

using namespace zan::lang;
using namespace std::string_view_literals;

namespace {

using test_support::codeOf;

using test_support::textOf;

}  // namespace

TEST(DIntegerFormat, DecimalAndHexadecimalIncludingTheLimits) {
  struct Case {
    int32_t value;
    int32_t radix;
    std::u16string_view expected;
  };
  // Hexadecimal is written as a sign and a magnitude, not as two's complement: -255 gives -ff.
  // INT32_MIN is the hard case, as its magnitude 0x80000000 does not fit in int32_t. A radix other
  // than 10 or 16 gives empty text and raises nothing.
  const Case cases[] = {
      {0, 10, u"0"},
      {7, 10, u"7"},
      {-12, 10, u"-12"},
      {INT32_MAX, 10, u"2147483647"},
      {INT32_MIN, 10, u"-2147483648"},
      {0, 16, u"0"},
      {255, 16, u"ff"},
      {-255, 16, u"-ff"},
      {-1, 16, u"-1"},
      {0x7ABC0000, 16, u"7abc0000"},
      {INT32_MAX, 16, u"7fffffff"},
      {INT32_MIN, 16, u"-80000000"},
      {-255, 8, u""},
      {10, 2, u""},
      {10, 36, u""},
      {10, 0, u""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(textOf(DInteger::toString(c.value, c.radix)), c.expected)
        << c.value << " in radix " << c.radix;
  }
  EXPECT_EQ(textOf(DInteger::toString(-305)), u"-305");
  EXPECT_EQ(textOf(DInteger::toHexString(4096)), u"1000");
  EXPECT_EQ(textOf(DIntegerPtr(new DInteger(-9))->toString()), u"-9");
}

TEST(DIntegerParse, ReadsTheLeadingDecimalNumber) {
  struct Case {
    std::u16string_view text;
    int32_t expected;
  };
  // Leading white space is skipped and reading stops at the first character that is no digit, an
  // embedded NUL included. That literal is in two pieces because \06 would be read as one octal
  // escape, and the sv suffix keeps the characters after the NUL.
  const Case cases[] = {
      {u"42", 42},
      {u"  42xyz", 42},
      {u"\t\r\n 9", 9},
      {u"+7", 7},
      {u"-0", 0},
      {u"007", 7},
      {u"12 34", 12},
      {u"-2147483648", INT32_MIN},
      {u"2147483647", INT32_MAX},
      {u"5\0"
       u"6"sv,
       5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DInteger::parseInt(new DString(c.text)), c.expected)
        << std::string(c.text.begin(), c.text.end());
  }
}

TEST(DIntegerParse, RaisesNumberFormatWhenNoNumberFitsThirtyTwoBits) {
  // A sign needs a digit right behind it, the two values one past the limits are refused rather
  // than wrapped, and a leading NUL does not count as white space.
  const std::u16string_view refused[] = {
      u"",
      u"abc",
      u"-",
      u"+",
      u"   ",
      u"x12",
      u"- 1",
      u"--1",
      u"2147483648",
      u"-2147483649",
      u"99999999999",
      u"\0"
      u"1"sv,
  };
  for (std::u16string_view text : refused) {
    // Kept in a named pointer so that its count can be read after the raise.
    DStringPtr argument = new DString(text);
    EXPECT_EQ(codeOf([&] { DInteger::parseInt(argument); }), kNumberFormatException)
        << std::string(text.begin(), text.end());
    EXPECT_EQ(argument->referenceCount(), 1) << "the argument is released when raising";
  }
  EXPECT_EQ(codeOf([] { DInteger::parseInt(DStringPtr()); }), kNullPointerException);
}

TEST(DIntegerParse, ReadsDecimalWhateverTheRadix) {
  EXPECT_EQ(DInteger::parseInt(new DString(u"10"), 16), 10);
  EXPECT_EQ(DInteger::parseInt(new DString(u"-31"), 8), -31);
  // With the radix ignored, "ff" has no leading decimal digit, so it raises instead of giving 255.
  EXPECT_EQ(codeOf([] { DInteger::parseInt(new DString(u"ff"), 16); }), kNumberFormatException);
}

TEST(DIntegerObject, HashIsTheValueAndEqualityNeedsAnInteger) {
  DIntegerPtr seven = new DInteger(7);
  EXPECT_EQ(seven->intValue(), 7);
  EXPECT_EQ(seven->hashCode(), 7);
  EXPECT_EQ(DIntegerPtr(new DInteger(-3))->hashCode(), -3);
  EXPECT_STREQ(seven->getClassName(), "DInteger");
  EXPECT_TRUE(seven->equals(DObjectPtr(new DInteger(7))));
  EXPECT_FALSE(seven->equals(DObjectPtr(new DInteger(8))));
  EXPECT_FALSE(seven->equals(DObjectPtr(new DString(u"7")))) << "no reinterpretation";
  EXPECT_FALSE(seven->equals(DObjectPtr(new DObject())));
  EXPECT_EQ(codeOf([&] { seven->equals(DObjectPtr()); }), kNullPointerException);
}

TEST(DIntegerObject, ObjectTextUsesTheHexadecimalHash) {
  DObjectPtr plain = new DObject();
  DStringPtr text = plain->toString();
  EXPECT_TRUE(text->view().starts_with(u"DObject@"));
  // "DObject@" is 8 characters long, so the text from index 8 on is the hash alone.
  EXPECT_EQ(textOf(text->substring(8)), textOf(DInteger::toString(plain->hashCode(), 16)));
}
