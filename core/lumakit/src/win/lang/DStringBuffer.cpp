/*
 * Builds text in one zero-filled array that grows on demand. Both text appends funnel through
 * appendUnits, while the single-unit append and setLength reserve room themselves. They all call
 * ensureCapacity before they write or change the length, and count the terminating 0 in the
 * request.
 */
#include "win/lang/DStringBuffer.h"

#include <algorithm>
#include <limits>

#include "win/lang/DString.h"

namespace zan::lang {

namespace {

constexpr std::u16string_view kNullText = u"null";
constexpr int64_t kMaxCapacity = std::numeric_limits<int32_t>::max();

}  // namespace

// The clamped capacity_ sizes the array, so it must stay declared before units_ in the class.
DStringBuffer::DStringBuffer(int32_t capacity)
    : capacity_(std::max(capacity, int32_t{1})),
      units_(new char16_t[static_cast<size_t>(capacity_)]()) {}

char16_t DStringBuffer::charAt(int32_t index) const {
  if (index < 0 || index >= length_) throwException(kStringIndexOutOfBoundsException);
  return units_[static_cast<size_t>(index)];
}

DStringBufferPtr DStringBuffer::append(DStringPtr text) {
  appendUnits(text.isNull() ? kNullText : text->view());
  return this;
}

DStringBufferPtr DStringBuffer::append(const char16_t* text) {
  appendUnits(text == nullptr ? kNullText : std::u16string_view(text));
  return this;
}

DStringBufferPtr DStringBuffer::append(char16_t unit) {
  // One place for the new unit and one for the 0 that must follow it.
  ensureCapacity(int64_t{length_} + 2);
  units_[static_cast<size_t>(length_++)] = unit;
  return this;
}

void DStringBuffer::setLength(int32_t newLength) {
  if (newLength < 0) throwException(kStringIndexOutOfBoundsException);
  ensureCapacity(int64_t{newLength} + 1);
  // Only shortening needs a fill, because units beyond the old length are already 0 when the text
  // lengthens.
  if (newLength < length_) std::fill(&units_[newLength], &units_[length_], u'\0');
  length_ = newLength;
}

void DStringBuffer::setCharAt(int32_t index, char16_t unit) {
  if (index < 0 || index >= length_) throwException(kStringIndexOutOfBoundsException);
  units_[static_cast<size_t>(index)] = unit;
}

DStringPtr DStringBuffer::toString() {
  return new DString(view());
}

void DStringBuffer::appendUnits(std::u16string_view text) {
  // The text may be this buffer's own units: keep the old storage until they are copied.
  std::unique_ptr<char16_t[]> retired =
      ensureCapacity(int64_t{length_} + static_cast<int64_t>(text.size()) + 1);
  std::copy(text.begin(), text.end(), &units_[length_]);
  length_ += static_cast<int32_t>(text.size());
}

std::unique_ptr<char16_t[]> DStringBuffer::ensureCapacity(int64_t needed) {
  if (needed <= capacity_) return nullptr;
  // A text whose length would not fit 32 bits is out of every index's reach.
  if (needed > kMaxCapacity) throwException(kStringIndexOutOfBoundsException);
  // Doubling wins for small appends and the exact need for large ones: from capacity 16, a need of
  // 17 gives 32, but a need of 51 gives 51.
  int32_t grown =
      static_cast<int32_t>(std::max(needed, std::min(2 * int64_t{capacity_}, kMaxCapacity)));
  // The trailing parentheses zero the new array, which keeps the tail 0 after only the used units
  // are copied.
  std::unique_ptr<char16_t[]> units(new char16_t[static_cast<size_t>(grown)]());
  std::copy(&units_[0], &units_[length_], &units[0]);
  units_.swap(units);
  capacity_ = grown;
  return units;
}

}  // namespace zan::lang
