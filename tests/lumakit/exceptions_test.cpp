/*
 * Checks how exception codes are grouped and named, how a record stores its message, and how a
 * record passes from one handler to the next. Exceptions travel as raw pointers, so each handler
 * here wraps the pointer in a CaughtException before using it.
 */
#include <gtest/gtest.h>

#include <string>

#include "win/lang/DExceptionBase.h"

using namespace zan::lang;

namespace {

std::u16string name(uint32_t code) {
  return exceptionName(code);
}

}  // namespace

TEST(ExceptionFamily, MembersKeepTheirFamilyBits) {
  struct Case {
    uint32_t code;
    uint32_t family;
    bool member;
  };
  // Membership holds when every bit of the family is set in the code: 0x6000002 & 0x5000000 leaves
  // 0x4000000, so it is not a member.
  const Case cases[] = {
      {0x6000002, 0x6000000, true},  {0x6000002, 0x4000000, true},  {0x6000002, 0x5000000, false},
      {0x5800001, 0x5800000, true},  {0x5800001, 0x5000000, true},  {0x5800001, 0x4000000, true},
      {0x5800001, 0x5400000, false}, {0x4200004, 0x4200000, true},  {0x4200004, 0x6000000, false},
      {0x5400002, 0x5400000, true},  {0x5000080, 0x5000080, true},  {0x5000080, 0x5800000, false},
      {0x4100000, 0x4000000, true},  {0x4100000, 0x4200000, false},
  };
  for (const Case& c : cases) {
    DExceptionBase e(c.code);
    EXPECT_EQ(e.isA(c.family), c.member) << std::hex << c.code << " in " << c.family;
  }
}

TEST(ExceptionName, KnownCodesAndHexForOthers) {
  struct Case {
    uint32_t code;
    std::u16string text;
  };
  // Codes without a name print as signed lower-case hex, hence "-1" for 0xFFFFFFFF.
  const Case cases[] = {
      {0x6000002, u"EOFException"},
      {0x5000080, u"NullPointerException"},
      {0x4000000, u"Exception"},
      {0x4200008, u"RecordStoreNotOpenException"},
      {0x1234, u"1234"},
      {0x7ABC0000, u"7abc0000"},
      {0, u"0"},
      {0xFFFFFFFF, u"-1"},
      {0x80000000, u"-80000000"},
  };
  for (const Case& c : cases) EXPECT_EQ(name(c.code), c.text) << std::hex << c.code;
}

TEST(ExceptionRecord, MessagesAreCutToTheRecord) {
  // 500 units exceed the record, so the text is cut and one unit stays free for the terminator.
  std::u16string longText(500, u'x');
  DExceptionBase e(kIOException, longText.c_str());
  EXPECT_EQ(std::u16string(e.message).size(), size_t{DExceptionBase::kMessageUnits - 1});
  DExceptionBase empty(kIOException);
  EXPECT_EQ(empty.message[0], 0);
  DExceptionBase nullText(kIOException, nullptr);
  EXPECT_EQ(nullText.message[0], 0);
}

TEST(ExceptionRecord, RethrowHandsTheSameRecordOn) {
  DExceptionBase* first = nullptr;
  try {
    try {
      throwException(kEOFException);
    } catch (DExceptionBase* raw) {
      CaughtException e(raw);
      first = e.get();
      // The inner wrapper must give the record up here; the outer handler still reads its code
      // after the inner wrapper is gone.
      if (!e->isA(kRecordStoreException)) throw e.release();
    }
  } catch (DExceptionBase* raw) {
    CaughtException e(raw);
    EXPECT_EQ(e.get(), first);
    EXPECT_EQ(e->code, kEOFException);
  }
}
