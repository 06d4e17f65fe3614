// Storage rules shared by every array: the byte size of a length is computed in size_t and
// refused when it would not fit a 32-bit byte count, so no short buffer is ever allocated.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win/lang/DExceptionBase.h"

namespace zan::lang {

constexpr size_t kMaxArrayBytes = 0xFFFFFFFFu;

// Elements to allocate for a length: 0 below 1; raises ArrayIndexOutOfBoundsException when the
// byte size is out of reach.
inline size_t arrayAllocationCount(int32_t length, size_t elementSize) {
  if (length < 1) return 0;
  size_t count = static_cast<size_t>(length);
  if (count > kMaxArrayBytes / elementSize) throwException(kArrayIndexOutOfBoundsException);
  return count;
}

inline void checkArrayIndex(int32_t index, int32_t length) {
  if (index < 0 || index >= length) throwException(kArrayIndexOutOfBoundsException);
}

}  // namespace zan::lang
