/*
 * Implements the array of counted pointers and the copy between such arrays. A length below 1
 * leaves slots_ null while length_ keeps the given value, and the index check then refuses access
 * before slots_ is touched. Composed class names live in static buffers shared by all arrays, so a
 * returned name lasts until the next call that writes the same buffer.
 */
#include "win/lang/DObjectArray.h"

#include <cstring>
#include <new>

#include "win/lang/DArrayStorage.h"

namespace zan::lang {

namespace {

char arrayNameBuffer[256];
char array2dNameBuffer[256];

}  // namespace

DObjectArray::DObjectArray(int32_t length) : length_(length) {
  size_t count = arrayAllocationCount(length, sizeof(DObjectPtr));
  if (count == 0) return;
  slots_ = new (std::nothrow) DObjectPtr[count];
  // A failed allocation raises the same code as a length that is too large.
  if (slots_ == nullptr) throwException(kArrayIndexOutOfBoundsException);
}

DObjectArray::~DObjectArray() {
  if (slots_ == nullptr) return;
  // Releases explicitly because delete[] destroys elements from the last to the first; by then the
  // slots are already null.
  DObjectPtr::releaseRange(slots_, length_);
  delete[] slots_;
}

DObjectPtr& DObjectArray::elementAt(int32_t index) {
  checkArrayIndex(index, length_);
  return slots_[index];
}

const DObjectPtr& DObjectArray::elementAt(int32_t index) const {
  checkArrayIndex(index, length_);
  return slots_[index];
}

const char* DObjectArray::composedClassName(const char* suffix, const char* fallback,
                                            bool nullGivesFallback) const {
  if (length_ < 1) return fallback;
  DObject* first = slots_[0].rawGet();
  // With the flag off, a null element 0 counts as "DObject", so the suffix "Array" gives
  // "DObjectArray".
  if (first == nullptr && nullGivesFallback) return fallback;
  const char* base = first != nullptr ? first->getClassName() : "DObject";
  char* buffer = std::strcmp(suffix, "2d") == 0 ? array2dNameBuffer : arrayNameBuffer;
  size_t baseLength = std::strlen(base);
  size_t suffixLength = std::strlen(suffix);
  // Reserves space for the suffix and the terminator: "Array" leaves 256 - 1 - 5 = 250 characters
  // for the base name, and a longer one is cut.
  size_t room = sizeof(arrayNameBuffer) - 1 - suffixLength;
  if (baseLength > room) baseLength = room;
  // The base may already lie in this buffer, when element 0 is itself an array that composed its
  // name here, so the copy must allow overlap.
  std::memmove(buffer, base, baseLength);
  std::memcpy(buffer + baseLength, suffix, suffixLength + 1);
  return buffer;
}

void arraycopyObjects(DObjectArrayPtr src, int32_t srcPos, DObjectArrayPtr dst, int32_t dstPos,
                      int32_t len) {
  if (src.isNull() || dst.isNull()) throwException(kNullPointerException);
  int32_t srcLength = src->length();
  int32_t dstLength = dst->length();
  if (srcPos < 0 || dstPos < 0 || len < 0 || srcPos > srcLength || dstPos > dstLength) {
    throwException(kIndexOutOfBoundsException);
  }
  // Clips to the room in the destination: len 5 into length 4 at position 2 copies 2 elements.
  // Subtracting avoids the overflow that dstPos + len could cause.
  int32_t n = len < dstLength - dstPos ? len : dstLength - dstPos;

  if (src == dst) {
    // Through a temporary, so overlapping ranges copy correctly; reading past the source's end
    // raises before any destination slot has changed.
    DObjectArrayPtr staging = new DObjectArray(n);
    for (int32_t i = 0; i < n; ++i) staging->elementAt(i) = src->elementAt(srcPos + i);
    for (int32_t i = 0; i < n; ++i) dst->elementAt(dstPos + i) = staging->elementAt(i);
    return;
  }
  for (int32_t j = dstPos; j < dstPos + n; ++j) {
    int32_t from = srcPos + (j - dstPos);
    // Between two different arrays, a source that runs out ends the copy quietly and leaves the
    // remaining slots as they were.
    if (from >= srcLength) break;
    dst->elementAt(j) = src->elementAt(from);
  }
}

}  // namespace zan::lang
