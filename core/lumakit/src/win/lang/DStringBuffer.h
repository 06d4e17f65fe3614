// A growable UTF-16 text. Every unit from the length to the end of the storage is 0, so the text
// is always followed by a 0 unit. The storage doubles when it grows, so appending unit by unit
// costs amortised constant time.
//
// The appends hand back the buffer itself through a counted pointer, so a buffer is always owned
// by one (`DStringBufferPtr b = new DStringBuffer();`).
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "win/lang/DObject.h"
#include "win/lang/DString.ptr"
#include "win/lang/DStringBuffer.ptr"

namespace zan::lang {

class DStringBuffer : public DObject {
 public:
  static constexpr int32_t kInitialCapacity = 16;

  DStringBuffer() : DStringBuffer(kInitialCapacity) {}
  // Room for `capacity` units (at least one, for the terminating 0).
  explicit DStringBuffer(int32_t capacity);

  int32_t length() const { return length_; }
  int32_t capacity() const { return capacity_; }
  // The units in use, followed by a 0 unit.
  const char16_t* chars() const { return units_.get(); }
  std::u16string_view view() const { return {units_.get(), static_cast<size_t>(length_)}; }
  // Raises StringIndexOutOfBoundsException outside the text.
  char16_t charAt(int32_t index) const;

  // A null string appends "null".
  DStringBufferPtr append(DStringPtr text);
  // A null text appends "null".
  DStringBufferPtr append(const char16_t* text);
  DStringBufferPtr append(char16_t unit);
  // A negative length raises StringIndexOutOfBoundsException; shortening clears the units cut.
  void setLength(int32_t newLength);
  // Raises StringIndexOutOfBoundsException outside the text.
  void setCharAt(int32_t index, char16_t unit);

  // A new string holding a copy of the units.
  DStringPtr toString() override;

 private:
  void appendUnits(std::u16string_view text);
  // Makes room for `needed` units (the terminating 0 included); hands back the storage it
  // replaced, if any.
  std::unique_ptr<char16_t[]> ensureCapacity(int64_t needed);

  int32_t length_ = 0;
  int32_t capacity_;
  std::unique_ptr<char16_t[]> units_;
};

}  // namespace zan::lang
