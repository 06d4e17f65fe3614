/*
 * Builds the heap records that failures are thrown as and turns a code back into readable text.
 * Both throwException overloads allocate a record and throw its pointer, and
 * throwNullPointerException goes through the shorter one. exceptionName first searches a constant
 * table, then falls back to writing the number into a static buffer shared by its callers.
 */
#include "win/lang/DExceptionBase.h"

#include <algorithm>
#include <iterator>

namespace {

struct NamedCode {
  uint32_t code;
  const char16_t* name;
};

// In the order of the lookup table.
constexpr NamedCode kNames[] = {
    {0x4000000, u"Exception"},
    {0x6000000, u"IOException"},
    {0x5000000, u"RuntimeException"},
    {0x5800000, u"IndexOutOfBoundsException"},
    {0x5400000, u"IllegalArgumentException"},
    {0x4200000, u"RecordStoreException"},
    {0x4000001, u"ClassNotFoundException"},
    {0x4000002, u"IllegalAccessException"},
    {0x4000004, u"InterruptedException"},
    {0x4000008, u"InstantiationException"},
    {0x4000010, u"MediaException"},
    {0x4000020, u"MIDletStateChangeException"},
    {0x4000040, u"VideoException"},
    {0x6000001, u"ConnectionNotFoundException"},
    {0x6000002, u"EOFException"},
    {0x6000004, u"InterruptedIOException"},
    {0x6000008, u"UnsupportedEncodingException"},
    {0x6000010, u"UTFDataFormatException"},
    {0x6000020, u"CertificateException"},
    {0x5000001, u"ArithmeticException"},
    {0x5000002, u"ArrayStoreException"},
    {0x5000004, u"ClassCastException"},
    {0x5000008, u"EmptyStackException"},
    {0x5000010, u"IllegalMonitorStateException"},
    {0x5000020, u"NegativeArraySizeException"},
    {0x5000040, u"NoSuchElementException"},
    {0x5000080, u"NullPointerException"},
    {0x4100000, u"SecurityException"},
    {0x5000100, u"IllegalStateException"},
    {0x5800001, u"ArrayIndexOutOfBoundsException"},
    {0x5800002, u"StringIndexOutOfBoundsException"},
    {0x5400001, u"IllegalThreadStateException"},
    {0x5400002, u"NumberFormatException"},
    {0x4200001, u"InvalidRecordIDException"},
    {0x4200002, u"RecordStoreFullException"},
    {0x4200004, u"RecordStoreNotFoundException"},
    {0x4200008, u"RecordStoreNotOpenException"},
};

// A 32-bit code needs at most ten units here: a minus sign, eight digits and the closing 0.
char16_t unknownNameBuffer[16];

}  // namespace

DExceptionBase::DExceptionBase(uint32_t code) : code(code), message{} {}

DExceptionBase::DExceptionBase(uint32_t code, const char16_t* text) : code(code), message{} {
  if (text == nullptr) return;
  // Copies at most 123 units. The array was zeroed before the loop, so the unit after the last
  // copied one is already the terminator.
  for (int i = 0; i < kMessageUnits - 1 && text[i] != 0; ++i) message[i] = text[i];
}

namespace zan::lang {

void throwException(uint32_t code) {
  throw new DExceptionBase(code);
}

void throwException(uint32_t code, const char16_t* message) {
  throw new DExceptionBase(code, message);
}

void throwNullPointerException(void*, const char*, const char*, int) {
  throwException(kNullPointerException);
}

const char16_t* exceptionName(uint32_t code) {
  // Matches the exact code, not its family: 0x5000003 carries the RuntimeException bits but has no
  // entry, so it comes out as a number.
  auto found = std::find_if(std::begin(kNames), std::end(kNames),
                            [code](const NamedCode& n) { return n.code == code; });
  if (found != std::end(kNames)) return found->name;

  // Unknown codes read as signed numbers in radix 16, like the integer formatter does.
  int32_t value = static_cast<int32_t>(code);
  // Negating in unsigned arithmetic also works for 0x80000000, which has no positive int32_t
  // counterpart. 0xFFFFFFFE gives magnitude 2 and the text "-2".
  uint32_t magnitude = value < 0 ? 0u - code : code;
  char16_t digits[12];
  int n = 0;
  // Runs at least once, so code 0 yields "0". Digits arrive lowest first and are copied out
  // backwards below.
  do {
    digits[n++] = u"0123456789abcdef"[magnitude & 0xF];
    magnitude >>= 4;
  } while (magnitude != 0);
  int out = 0;
  if (value < 0) unknownNameBuffer[out++] = u'-';
  while (n > 0) unknownNameBuffer[out++] = digits[--n];
  unknownNameBuffer[out] = 0;
  return unknownNameBuffer;
}

}  // namespace zan::lang
