// Immutable UTF-16 text with its length in code units, a NUL-terminated buffer and a cached hash.
// An embedded NUL is an ordinary unit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "win/lang/DObject.h"
#include "win/lang/DString.ptr"

namespace zan::lang {

class DString : public DObject {
 public:
  DString() = default;
  explicit DString(std::u16string_view text) : units_(text) {}
  explicit DString(std::u16string&& text) : units_(std::move(text)) {}
  // A NUL-terminated wide text; null raises NullPointerException.
  explicit DString(const char16_t* text);

  // ASCII (or Latin-1) narrow text, one unit per byte.
  static DStringPtr fromAscii(std::string_view text);

  int32_t length() const { return static_cast<int32_t>(units_.size()); }
  // Raises StringIndexOutOfBoundsException outside the string.
  char16_t charAt(int32_t index) const;
  const char16_t* chars() const { return units_.c_str(); }
  std::u16string_view view() const { return units_; }

  int32_t hashCode() override;
  // Same units; a null other raises NullPointerException, another class gives false.
  bool equals(DObjectPtr other) override;

 private:
  std::u16string units_;
  int32_t hash_ = 0;  // 0: not yet computed
};

}  // namespace zan::lang
