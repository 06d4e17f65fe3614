// The one exception type of the system. A failure is a heap record holding a code, thrown as a
// pointer; the catch site that handles it deletes the record, one that does not throws the same
// pointer on. Codes form a bit hierarchy: a member keeps all bits of its family.
#pragma once

#include <cstdint>
#include <memory>

struct DExceptionBase {
  static constexpr int kMessageUnits = 124;  // including the terminating 0

  explicit DExceptionBase(uint32_t code);
  DExceptionBase(uint32_t code, const char16_t* message);

  // True when this exception belongs to the family (or is the single code) f.
  bool isA(uint32_t family) const { return (code & family) == family; }

  uint32_t code;
  char16_t message[kMessageUnits];
};

namespace zan::lang {

// Codes and their family bits.
enum ExceptionCode : uint32_t {
  kException = 0x4000000,
  kIOException = 0x6000000,
  kRuntimeException = 0x5000000,
  kIndexOutOfBoundsException = 0x5800000,
  kIllegalArgumentException = 0x5400000,
  kRecordStoreException = 0x4200000,
  kClassNotFoundException = 0x4000001,
  kIllegalAccessException = 0x4000002,
  kInterruptedException = 0x4000004,
  kInstantiationException = 0x4000008,
  kMediaException = 0x4000010,
  kMIDletStateChangeException = 0x4000020,
  kVideoException = 0x4000040,
  kConnectionNotFoundException = 0x6000001,
  kEOFException = 0x6000002,
  kInterruptedIOException = 0x6000004,
  kUnsupportedEncodingException = 0x6000008,
  kUTFDataFormatException = 0x6000010,
  kCertificateException = 0x6000020,
  kArithmeticException = 0x5000001,
  kArrayStoreException = 0x5000002,
  kClassCastException = 0x5000004,
  kEmptyStackException = 0x5000008,
  kIllegalMonitorStateException = 0x5000010,
  kNegativeArraySizeException = 0x5000020,
  kNoSuchElementException = 0x5000040,
  kNullPointerException = 0x5000080,
  kSecurityException = 0x4100000,
  kIllegalStateException = 0x5000100,
  kArrayIndexOutOfBoundsException = 0x5800001,
  kStringIndexOutOfBoundsException = 0x5800002,
  kIllegalThreadStateException = 0x5400001,
  kNumberFormatException = 0x5400002,
  kInvalidRecordIDException = 0x4200001,
  kRecordStoreFullException = 0x4200002,
  kRecordStoreNotFoundException = 0x4200004,
  kRecordStoreNotOpenException = 0x4200008,
};

// Raises a new record with the code and an empty message.
[[noreturn]] void throwException(uint32_t code);
// Raises a new record with the code and a message, cut to the record's size.
[[noreturn]] void throwException(uint32_t code, const char16_t* message);

// The one out-of-line thrower of checked dereferences; its arguments are for the reader only.
[[noreturn]] void throwNullPointerException(void* slot, const char* className,
                                            const char* headerName, int line);

// The name of a code, or the code in lower-case hexadecimal. The text lives in a static buffer
// that the next call for an unknown code overwrites.
const char16_t* exceptionName(uint32_t code);

// Owner for a caught record: `catch (DExceptionBase* raw) { CaughtException e(raw); ... }`.
// Rethrowing hands the same pointer on with `throw e.release();`.
using CaughtException = std::unique_ptr<DExceptionBase>;

}  // namespace zan::lang
