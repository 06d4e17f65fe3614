/*
 * Runs DString through construction, joining, access, search, comparison, hashing and derived
 * strings, mostly with tables of inputs and expected results. Inputs are built by str from a view,
 * so a NUL can sit inside a text, and results are read back as units by textOf. Comparing two
 * DStringPtr values with EXPECT_EQ or EXPECT_NE asks whether they are the same object, while
 * equals compares content. Many cases depend on that difference, since some operations hand back
 * the string itself and others make a new one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lumakit/support/FrameworkTestSupport.h"
#include "win/lang/DInteger.h"
#include "win/lang/DString.h"
#include "win/lang/DbyteArray.h"

using namespace zan::lang;
using namespace std::string_view_literals;

namespace {

using test_support::codeOf;

// Takes the length from the view. A literal with an embedded NUL needs the sv suffix, because a
// plain literal becomes a view that ends at its first NUL.
DStringPtr str(std::u16string_view text) {
  return new DString(text);
}
using test_support::textOf;

}  // namespace

TEST(DStringConstruction, CopiesUpToTheTerminatorAndRefusesNull) {
  EXPECT_EQ(textOf(DString::fromWide(u"abc")), u"abc");
  EXPECT_EQ(DString::fromWide(u"")->length(), 0);
  // Even an empty string has a terminator that can be read through chars().
  EXPECT_EQ(DString::fromWide(u"")->chars()[0], u'\0');
  DStringPtr original = str(u"a\0b"sv);
  DStringPtr copy = new DString(original);
  EXPECT_NE(copy, original);
  EXPECT_EQ(copy->length(), 3) << "a copy keeps embedded units";
  EXPECT_EQ(original->referenceCount(), 1) << "the copied pointer is released";

  // The cast selects the raw text constructor; the last check of this test covers the null
  // DStringPtr.
  EXPECT_EQ(codeOf([] { DStringPtr s = new DString(static_cast<const char16_t*>(nullptr)); }),
            kNullPointerException);
  EXPECT_EQ(codeOf([] { DString::fromWide(nullptr); }), kNullPointerException);
  EXPECT_EQ(codeOf([] { DStringPtr s = new DString(DStringPtr()); }), kNullPointerException);
}

TEST(DStringConcatenation, NullOperandsReadAsNull) {
  DStringPtr abc = str(u"abc");
  // A null operand joins as the four units "null", so with "abc" the length is 4 + 3 = 7.
  DStringPtr none;
  EXPECT_EQ(textOf(DString::concat(none, abc)), u"nullabc");
  EXPECT_EQ(DString::concat(none, abc)->length(), 7);
  EXPECT_EQ(textOf(DString::concat(abc, none)), u"abcnull");
  EXPECT_EQ(textOf(DString::concat(abc, static_cast<const char16_t*>(nullptr))), u"abcnull");
  EXPECT_EQ(textOf(DString::concat(static_cast<const char16_t*>(nullptr), abc)), u"nullabc");
  EXPECT_EQ(textOf(DString::concat(u"x", u"y")), u"xy");
  EXPECT_EQ(textOf(DString::concat(u"", u"")), u"");
  EXPECT_EQ(textOf(DString::concat(abc, -12)), u"abc-12");
  // INT32_MIN has no positive counterpart in 32 bits, so its digits cannot be had by simply
  // negating the value.
  EXPECT_EQ(textOf(DString::concat(abc, INT32_MIN)), u"abc-2147483648");
  // Both NULs survive only if joining goes by the lengths and not by the terminators.
  EXPECT_EQ(textOf(DString::concat(str(u"a\0"sv), str(u"\0b"sv))), u"a\0\0b"sv);
}

TEST(DStringConcatenation, HelpersKeepTheLeftOperand) {
  DStringPtr left = str(u"key");
  DStringPtr right = str(u"=1");
  EXPECT_EQ(textOf(concatStrings(left, right)), u"key=1");
  EXPECT_EQ(textOf(concatStringText(left, u"_0")), u"key_0");
  EXPECT_EQ(textOf(concatTextString(u"res_", right)), u"res_=1");
  EXPECT_EQ(textOf(concatStrings(DStringPtr(), DStringPtr())), u"nullnull");
  // A count of 1 shows that the helpers neither kept a reference to an operand nor released one
  // too many.
  EXPECT_EQ(left->referenceCount(), 1);
  EXPECT_EQ(right->referenceCount(), 1);
}

TEST(DStringAccess, CharAtAndSubstringCheckTheirRange) {
  DStringPtr s = str(u"hello");
  EXPECT_EQ(s->charAt(0), u'h');
  EXPECT_EQ(s->charAt(4), u'o');
  EXPECT_EQ(textOf(s->substring(1, 3)), u"el");
  EXPECT_EQ(textOf(s->substring(3)), u"lo");
  EXPECT_EQ(s->substring(2, 2)->length(), 0);
  // A begin equal to the length is allowed and gives an empty string, though charAt(5) is refused.
  EXPECT_EQ(s->substring(5)->length(), 0);
  DStringPtr whole = s->substring(0, 5);
  EXPECT_NE(whole, s) << "the whole range is still a new string";
  EXPECT_TRUE(whole->equals(s));

  struct Range {
    int32_t begin, end;
  };
  // {6, 6} is an empty range but starts past the length of 5, so it is refused like the reversed
  // {3, 2}.
  for (Range r : {Range{-1, 2}, Range{0, 6}, Range{3, 2}, Range{6, 6}}) {
    EXPECT_EQ(codeOf([&] { s->substring(r.begin, r.end); }), kStringIndexOutOfBoundsException)
        << r.begin << ".." << r.end;
  }
  for (int32_t index : {-1, 5, INT32_MIN, INT32_MAX}) {
    EXPECT_EQ(codeOf([&] { s->charAt(index); }), kStringIndexOutOfBoundsException) << index;
  }
  EXPECT_EQ(codeOf([] { str(u"")->charAt(0); }), kStringIndexOutOfBoundsException);
}

TEST(DStringSearch, IndexOfUnit) {
  struct Case {
    std::u16string_view text;
    char16_t unit;
    int32_t from;
    int32_t expected;
  };
  // A negative start counts as 0, and a start at or past the end finds nothing. INT32_MAX shows
  // that even the largest start is handled without reading outside the text.
  const Case cases[] = {
      {u"banana", u'a', 0, 1},       {u"banana", u'a', 2, 3},   {u"banana", u'a', 6, -1},
      {u"banana", u'a', -5, 1},      {u"banana", u'x', 0, -1},  {u"", u'a', 0, -1},
      {u"banana", u'b', 1, -1},      {u"ab\0c"sv, u'\0', 0, 2}, {u"ab\0c"sv, u'c', 0, 3},
      {u"abc", u'c', INT32_MAX, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(str(c.text)->indexOf(c.unit, c.from), c.expected)
        << std::string(c.text.begin(), c.text.end()) << " from " << c.from;
  }
  EXPECT_EQ(str(u"banana")->indexOf(u'n'), 2);
  EXPECT_EQ(str(u"banana")->lastIndexOf(u'a'), 5);
  EXPECT_EQ(str(u"banana")->lastIndexOf(u'x'), -1);
  EXPECT_EQ(str(u"")->lastIndexOf(u'x'), -1);
  // The NUL at index 3 belongs to the text; the terminator at index 4 is not searched.
  EXPECT_EQ(str(u"a\0b\0"sv)->lastIndexOf(u'\0'), 3);
}

TEST(DStringSearch, IndexOfText) {
  struct Case {
    std::u16string_view text;
    std::u16string_view wanted;
    int32_t from;
    int32_t expected;
  };
  // An empty wanted text is found at the start position itself as long as that is not past the
  // length: in "hello" 5 gives 5, 6 gives -1, and -2 is raised to 0. The rows with \0 show that
  // matching goes on behind a NUL, so "\0b" is not found in "a\0c".
  const Case cases[] = {
      {u"hello", u"", 3, 3},
      {u"hello", u"", 5, 5},
      {u"hello", u"", 6, -1},
      {u"hello", u"", -2, 0},
      {u"hello", u"ll", 0, 2},
      {u"hello", u"ll", 3, -1},
      {u"hello", u"lo", 3, 3},
      {u"hello", u"hello!", 0, -1},
      {u"abab", u"ab", 1, 2},
      {u"a\0b"sv, u"\0b"sv, 0, 1},
      {u"a\0c"sv, u"\0b"sv, 0, -1},
      {u"aaa", u"aa", -7, 0},
      {u"", u"", 0, 0},
      {u"", u"a", 0, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(str(c.text)->indexOf(str(c.wanted), c.from), c.expected)
        << std::string(c.text.begin(), c.text.end()) << " / "
        << std::string(c.wanted.begin(), c.wanted.end()) << " from " << c.from;
  }
  EXPECT_EQ(str(u"xyz")->indexOf(str(u"z")), 2);
  // Searching refuses a null text, unlike concat, which reads it as "null".
  EXPECT_EQ(codeOf([] { str(u"abc")->indexOf(DStringPtr(), 0); }), kNullPointerException);
}

TEST(DStringSearch, StartsWithAndEndsWith) {
  struct Case {
    std::u16string_view text;
    std::u16string_view part;
    bool starts, ends;
  };
  // A part longer than the text never matches and an empty one matches at both ends. An embedded
  // NUL is a unit like the others, so "a\0" does not end with "a".
  const Case cases[] = {
      {u"menu_bg.png", u"menu", true, false}, {u"menu_bg.png", u".png", false, true},
      {u"ab", u"abc", false, false},          {u"abc", u"", true, true},
      {u"abc", u"abc", true, true},           {u"a\0"sv, u"a", true, false},
      {u"\0a"sv, u"a", false, true},
  };
  for (const Case& c : cases) {
    DStringPtr text = str(c.text);
    EXPECT_EQ(text->startsWith(str(c.part)), c.starts) << std::string(c.part.begin(), c.part.end());
    EXPECT_EQ(text->endsWith(str(c.part)), c.ends) << std::string(c.part.begin(), c.part.end());
  }
}

TEST(DStringComparison, UnsignedUnitOrderAndPrefixesFirst) {
  struct Case {
    std::u16string_view left, right;
    int32_t expected;
  };
  // The result is exactly -1, 0 or 1, not the distance between units. U+FFFF must come after 'a',
  // which a signed 16-bit comparison would reverse. When one text is the start of the other, the
  // shorter comes first, so "ab\0" is greater than "ab".
  const Case cases[] = {
      {u"ab", u"abc", -1},     {u"b", u"abc", 1},
      {u"abc", u"abc", 0},     {u"", u"", 0},
      {u"", u"a", -1},         {u"a", u"", 1},
      {u"\uFFFF", u"a", 1},    {u"\u00E9", u"z", 1},
      {u"ab\0"sv, u"ab", 1},   {u"a\0b"sv, u"a\0c"sv, -1},
      {u"a\0"sv, u"a\0"sv, 0}, {u"Z", u"a", -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(str(c.left)->compareTo(str(c.right)), c.expected)
        << std::string(c.left.begin(), c.left.end()) << " vs "
        << std::string(c.right.begin(), c.right.end());
    // equals must be true for just those pairs that compareTo puts at 0.
    EXPECT_EQ(str(c.left)->equals(str(c.right)), c.expected == 0);
  }
}

TEST(DStringEquality, EveryFormAgreesOnUnitsAndLength) {
  DStringPtr s = str(u"a\0b"sv);
  EXPECT_FALSE(s->equals(u"a")) << "an embedded NUL does not end the text";
  EXPECT_TRUE(str(u"abc")->equals(u"abc"));
  EXPECT_FALSE(str(u"abc")->equals(u"abcd"));
  EXPECT_FALSE(str(u"abc")->equals(static_cast<const char16_t*>(nullptr)));
  EXPECT_FALSE(str(u"abc")->equals(DStringPtr()));
  EXPECT_TRUE(equals(str(u"ok"), u"ok"));
  // The free function takes a null left side and answers false, where a member call would need an
  // object.
  EXPECT_FALSE(equals(DStringPtr(), u"ok"));

  // Declared as DObjectPtr to reach the overload for objects. That one raises on null, while the
  // string and raw text forms answer false.
  DObjectPtr same = str(u"a\0b"sv);
  DObjectPtr shorter = str(u"a");
  EXPECT_TRUE(s->equals(same));
  EXPECT_FALSE(s->equals(shorter));
  EXPECT_EQ(codeOf([&] { s->equals(DObjectPtr()); }), kNullPointerException);
}

TEST(DStringEquality, AnotherObjectIsComparedByItsText) {
  EXPECT_TRUE(str(u"7")->equals(DObjectPtr(new DInteger(7))));
  EXPECT_TRUE(str(u"-12")->equals(DObjectPtr(new DInteger(-12))));
  // The number's text is "7", so the comparison is by units and not by numeric value.
  EXPECT_FALSE(str(u"07")->equals(DObjectPtr(new DInteger(7))));
  DObjectPtr plain = new DObject();
  // This holds only if a plain object gives the same text both times it is asked.
  EXPECT_TRUE(plain->toString()->equals(plain));
}

TEST(DStringHash, MatchesTheFixedFormulaAndCountsEveryUnit) {
  struct Case {
    std::u16string_view text;
    int32_t expected;
  };
  // The hash starts at 0 and takes hash * 31 + unit for each unit, wrapping at 32 bits. For "abc":
  // 97, then 97 * 31 + 98 = 3105, then 3105 * 31 + 99 = 96354. A trailing NUL still multiplies, so
  // "a\0" gives 97 * 31 = 3007. U+1F600 counts as its two surrogates: 0xD83D * 31 + 0xDE00 =
  // 1772899.
  const Case cases[] = {
      {u"", 0},
      {u"a", 97},
      {u"abc", 96354},
      {u"hello", 99162322},
      {u"The quick brown fox jumps over the lazy dog", -609428141},
      {u"a\0"sv, 3007},
      {u"\uFFFF", 65535},
      {u"img/menu/button_pressed.png", 1325692212},
      {u"\U0001F600", 1772899},
  };
  for (const Case& c : cases) {
    DStringPtr s = str(c.text);
    EXPECT_EQ(s->hashCode(), c.expected) << std::string(c.text.begin(), c.text.end());
    EXPECT_EQ(s->hashCode(), c.expected) << "the cached value is the same";
  }
}

TEST(DStringDerived, TrimKeepsTheSameObjectWhenNothingIsRemoved) {
  DStringPtr plain = str(u"word");
  EXPECT_EQ(plain->trim(), plain);
  DStringPtr empty = str(u"");
  EXPECT_EQ(empty->trim(), empty);
  DStringPtr blanks = str(u"   ");
  DStringPtr trimmed = blanks->trim();
  // Removing everything still makes a new, empty string; only a text with nothing to trim comes
  // back itself.
  EXPECT_NE(trimmed, blanks);
  EXPECT_EQ(trimmed->length(), 0);

  struct Case {
    std::u16string_view text, expected;
  };
  // Spaces, tabs, line breaks and NULs go from both ends, while the space inside "x y" stays. 0x21
  // is the first unit above the space and is kept, as are 0x7F and the no-break space U+00A0.
  const Case cases[] = {
      {u"  x  ", u"x"},     {u"\t\r\nx y\n", u"x y"}, {u"\0a\0"sv, u"a"},
      {u"\x21!", u"\x21!"}, {u" \x7F", u"\x7F"},      {u"\u00A0x", u"\u00A0x"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(textOf(str(c.text)->trim()), c.expected);
  }
}

TEST(DStringDerived, CaseMappingCoversAsciiOnly) {
  struct Case {
    std::u16string_view text, lower, upper;
  };
  // '@', '[', '`' and '{' are the direct neighbours of the two letter ranges, so a range bound
  // that is off by one would change them.
  const Case cases[] = {
      {u"Hello, World!", u"hello, world!", u"HELLO, WORLD!"},
      {u"@AZ[`az{", u"@az[`az{", u"@AZ[`AZ{"},
      {u"\u00C4\u00E4\u0130", u"\u00C4\u00E4\u0130", u"\u00C4\u00E4\u0130"},
      {u"i\0I"sv, u"i\0i"sv, u"I\0I"sv},
      {u"", u"", u""},
  };
  for (const Case& c : cases) {
    DStringPtr s = str(c.text);
    DStringPtr lower = s->toLowerCase();
    DStringPtr upper = s->toUpperCase();
    EXPECT_EQ(textOf(lower), c.lower);
    EXPECT_EQ(textOf(upper), c.upper);
    EXPECT_NE(lower, s) << "always a new string";
    EXPECT_NE(upper, s);
  }
}

TEST(DStringDerived, ReplaceUnit) {
  DStringPtr empty = str(u"");
  EXPECT_EQ(empty->replace(u'a', u'b'), empty);
  DStringPtr s = str(u"a/b/c");
  DStringPtr replaced = s->replace(u'/', u'\\');
  EXPECT_EQ(textOf(replaced), u"a\\b\\c");
  // The unit form makes a copy even when nothing matches; the text form tested below returns the
  // same object then. Only an empty string comes back itself here.
  DStringPtr unchanged = s->replace(u'x', u'y');
  EXPECT_NE(unchanged, s);
  EXPECT_TRUE(unchanged->equals(s));
  EXPECT_EQ(textOf(str(u"a\0b"sv)->replace(u'\0', u'-')), u"a-b");
}

TEST(DStringDerived, ReplaceText) {
  struct Case {
    std::u16string_view text, target, replacement, expected;
  };
  // The search runs from the left and resumes behind each match: in "aaa" the first "aa" becomes
  // "b" and the single 'a' left over stays, giving "ba". Inserted text is not searched again,
  // otherwise replacing "%s" by "%s%s" would not end.
  const Case cases[] = {
      {u"a.b.c", u".", u"--", u"a--b--c"},
      {u"aaaa", u"aa", u"b", u"bb"},
      {u"aaa", u"aa", u"b", u"ba"},
      {u"abcabc", u"abc", u"", u""},
      {u"xabc", u"abc", u"1", u"x1"},
      {u"abcx", u"abc", u"1", u"1x"},
      {u"a\0b\0c"sv, u"\0"sv, u"+", u"a+b+c"},
      {u"%s and %s", u"%s", u"%s%s", u"%s%s and %s%s"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(textOf(str(c.text)->replace(str(c.target), str(c.replacement))), c.expected)
        << std::string(c.text.begin(), c.text.end());
  }

  // The very same object when nothing can or does match; an empty target ends at once.
  for (auto [text, target] : {std::pair{u"abc"sv, u"x"sv}, std::pair{u""sv, u"a"sv},
                              std::pair{u"abc"sv, u""sv}, std::pair{u""sv, u""sv}}) {
    DStringPtr s = str(text);
    EXPECT_EQ(s->replace(str(target), str(u"X")), s);
  }
  EXPECT_EQ(codeOf([] { str(u"abc")->replace(DStringPtr(), str(u"X")); }), kNullPointerException);
}

TEST(DStringDerived, GetBytesUsesWindows1252) {
  struct Case {
    std::u16string_view text;
    std::vector<uint8_t> expected;
  };
  // U+20AC maps to byte 0x80, so the control unit U+0080 has no byte left and becomes '?'. 0x81
  // and 0x8D have no character in the code page and pass through unchanged. A surrogate pair gives
  // a single '?', and so does each lone surrogate.
  const Case cases[] = {
      {u"", {}},
      {u"Az09", {'A', 'z', '0', '9'}},
      {u"\u00E9\u00FF\u00A0", {0xE9, 0xFF, 0xA0}},
      {u"\u20AC\u2026\u0178\u017E", {0x80, 0x85, 0x9F, 0x9E}},
      {u"\u0081\u008D", {0x81, 0x8D}},
      {u"\u0080\u0100\u4E2D", {'?', '?', '?'}},
      {u"a\U0001F600b", {'a', '?', 'b'}},
      {u"\xD800x\xDC00", {'?', 'x', '?'}},
      {u"a\0b"sv, {'a', 0, 'b'}},
  };
  for (const Case& c : cases) {
    DbyteArrayPtr bytes = str(c.text)->getBytes();
    // Built from the pointer and length, so a zero byte in the middle is kept and an extra
    // terminator would fail the comparison.
    std::vector<uint8_t> actual(bytes->data(), bytes->data() + bytes->length());
    EXPECT_EQ(actual, c.expected) << "case of " << c.text.size() << " units";
  }
}

TEST(DStringDerived, ToStringIsTheSameObject) {
  DStringPtr s = str(u"x");
  // No copy is made here, whereas DStringBuffer::toString gives a new object on each call.
  EXPECT_EQ(s->toString(), s);
  EXPECT_STREQ(s->getClassName(), "DObject");
}
