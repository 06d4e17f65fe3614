/*
 * Exercises DStringBuffer through gtest cases that each build their own buffers, so no state
 * passes between them. The capacity counts storage units including the terminator, which is why a
 * text of n units needs at least n + 1. After growing or shortening, the tests compare the text
 * with what was put in and have expectClearedTail walk the storage behind it. Refused calls go
 * through codeOf, which turns a raised framework exception into its number.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "lumakit/support/FrameworkTestSupport.h"
#include "win/lang/DString.h"
#include "win/lang/DStringBuffer.h"

using namespace zan::lang;
using namespace std::string_view_literals;

namespace {

using test_support::codeOf;

// Every unit from the length to the end of the storage is 0.
void expectClearedTail(const DStringBufferPtr& buffer) {
  for (int32_t i = buffer->length(); i < buffer->capacity(); ++i) {
    // ASSERT leaves only this helper at the first non-zero unit, so a bad tail gives one failure
    // and the calling test goes on.
    ASSERT_EQ(buffer->chars()[i], u'\0') << "unit " << i;
  }
}

}  // namespace

TEST(DStringBufferTest, StartsEmptyWithSixteenUnits) {
  DStringBufferPtr buffer = new DStringBuffer();
  EXPECT_EQ(buffer->length(), 0);
  EXPECT_EQ(buffer->capacity(), 16);
  expectClearedTail(buffer);
  EXPECT_EQ(DStringBufferPtr(new DStringBuffer(0))->capacity(), 1) << "room for the terminator";
  EXPECT_EQ(DStringBufferPtr(new DStringBuffer(-4))->capacity(), 1);
}

TEST(DStringBufferTest, GrowthOfUnitAppends) {
  // (units appended so far, capacity): a unit needs length + 2, and growth doubles.
  struct Step {
    int32_t units, capacity;
  };
  // The unit counts must rise, because one buffer is filled further from step to step. The 15th
  // unit needs 14 + 2 = 16 and fits; the 16th needs 15 + 2 = 17, so 16 doubles to 32.
  const Step steps[] = {{1, 16}, {15, 16}, {16, 32}, {31, 32}, {32, 64}, {63, 64}, {64, 128}};
  DStringBufferPtr buffer = new DStringBuffer();
  std::u16string expected;
  int32_t appended = 0;
  for (const Step& step : steps) {
    while (appended < step.units) {
      char16_t unit = static_cast<char16_t>(u'a' + appended % 26);
      EXPECT_EQ(buffer->append(unit), buffer) << "the buffer itself comes back";
      expected.push_back(unit);
      ++appended;
    }
    EXPECT_EQ(buffer->capacity(), step.capacity) << "after " << step.units << " units";
    EXPECT_EQ(std::u16string(buffer->view()), expected);
    expectClearedTail(buffer);
  }
}

TEST(DStringBufferTest, GrowthOfTextAppendsTakesTheLargerOfNeedAndDouble) {
  // An append of n units needs length + n + 1.
  struct Case {
    int32_t initial, units, capacity;
  };
  const Case cases[] = {
      {16, 15, 16},  // fits
      {16, 16, 32},  // 17 needed, doubled
      {16, 40, 41},  // 41 needed beats 32
      {4, 0, 4},
  };
  for (const Case& c : cases) {
    DStringBufferPtr buffer = new DStringBuffer(c.initial);
    std::u16string text(static_cast<size_t>(c.units), u'x');
    buffer->append(new DString(text));
    EXPECT_EQ(buffer->capacity(), c.capacity) << c.units << " units";
    EXPECT_EQ(buffer->view(), text);
    expectClearedTail(buffer);
  }
}

TEST(DStringBufferTest, AppendsNullAsTextAndChains) {
  DStringBufferPtr buffer = new DStringBuffer();
  // The typed null pointers select the string and raw text overloads; both append the four units
  // "null".
  buffer->append(DStringPtr())->append(u'/')->append(static_cast<const char16_t*>(nullptr));
  buffer->append(u"+x")->append(new DString(u"a\0b"sv));
  EXPECT_EQ(buffer->view(), u"null/null+xa\0b"sv);
  EXPECT_EQ(buffer->referenceCount(), 1) << "the handed-back pointers are gone";
}

TEST(DStringBufferTest, AppendingItsOwnUnitsWhileGrowing) {
  DStringBufferPtr buffer = new DStringBuffer(4);
  buffer->append(u"abc");
  // The source lies in the buffer's own storage. The append needs 3 + 3 + 1 = 7 units and only 4
  // are there, so the old storage must stay readable until its units are copied.
  buffer->append(buffer->chars());
  EXPECT_EQ(buffer->view(), u"abcabc");
}

TEST(DStringBufferTest, SetLengthShortensWithZerosAndLengthensWithZeros) {
  DStringBufferPtr buffer = new DStringBuffer();
  buffer->append(u"hello world");
  buffer->setLength(5);
  EXPECT_EQ(buffer->view(), u"hello");
  expectClearedTail(buffer);
  // Units 5 to 7 held " wo" before the cut, so this would show old text if shortening or
  // lengthening left them in place.
  buffer->setLength(8);
  EXPECT_EQ(buffer->view(), u"hello\0\0\0"sv);
  buffer->setLength(40);
  EXPECT_EQ(buffer->capacity(), 41) << "n + 1 needed beats double";
  EXPECT_EQ(buffer->length(), 40);
  expectClearedTail(buffer);
  buffer->setLength(0);
  EXPECT_EQ(buffer->view(), u"");
  EXPECT_EQ(codeOf([&] { buffer->setLength(-1); }), kStringIndexOutOfBoundsException);
  EXPECT_EQ(buffer->capacity(), 41);
}

TEST(DStringBufferTest, SetCharAtAndCharAtCheckTheIndex) {
  DStringBufferPtr buffer = new DStringBuffer();
  buffer->append(u"cat");
  buffer->setCharAt(0, u'b');
  EXPECT_EQ(buffer->view(), u"bat");
  EXPECT_EQ(buffer->charAt(2), u't');
  // Index 3 is the length and 15 still lies within the 16 units of storage: the check goes by
  // length, not capacity.
  for (int32_t index : {-1, 3, 15, INT32_MIN}) {
    EXPECT_EQ(codeOf([&] { buffer->setCharAt(index, u'x'); }), kStringIndexOutOfBoundsException);
    EXPECT_EQ(codeOf([&] { buffer->charAt(index); }), kStringIndexOutOfBoundsException);
  }
  EXPECT_EQ(buffer->view(), u"bat") << "a refused write changes nothing";
}

TEST(DStringBufferTest, ToStringCopiesTheUnits) {
  DStringBufferPtr buffer = new DStringBuffer();
  buffer->append(u"abc");
  DStringPtr first = buffer->toString();
  // Were the storage shared, this write would show up in the string taken before it.
  buffer->setCharAt(0, u'x');
  EXPECT_EQ(first->view(), u"abc");
  EXPECT_EQ(buffer->toString()->view(), u"xbc");
  EXPECT_NE(buffer->toString(), buffer->toString());
}
