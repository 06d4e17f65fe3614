// Immutable UTF-16 text with its length in code units, a NUL-terminated buffer and a cached hash.
// The length is authoritative: an embedded NUL is an ordinary unit for equality, comparison,
// search and hashing. Operations that yield text yield a new string or, where said, this very
// one; a null operand of a concatenation reads as the text "null".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "win/lang/DObject.h"
#include "win/lang/DString.ptr"
#include "win/lang/DbyteArray.ptr"

namespace zan::lang {

class DString : public DObject {
 public:
  DString() = default;
  explicit DString(std::u16string_view text) : units_(text) {}
  explicit DString(std::u16string&& text) : units_(std::move(text)) {}
  // A NUL-terminated wide text; null raises NullPointerException.
  explicit DString(const char16_t* text);
  // A copy of another string; null raises NullPointerException.
  explicit DString(DStringPtr other);

  // The usual way literals become strings; null raises NullPointerException.
  static DStringPtr fromWide(const char16_t* text);
  // ASCII (or Latin-1) narrow text, one unit per byte.
  static DStringPtr fromAscii(std::string_view text);

  // One allocation for the result, whose length is the sum of the operands' lengths.
  static DStringPtr concat(DStringPtr left, DStringPtr right);
  static DStringPtr concat(DStringPtr left, const char16_t* right);
  static DStringPtr concat(const char16_t* left, DStringPtr right);
  static DStringPtr concat(const char16_t* left, const char16_t* right);
  // The integer in decimal.
  static DStringPtr concat(DStringPtr left, int32_t right);

  int32_t length() const { return static_cast<int32_t>(units_.size()); }
  // Raises StringIndexOutOfBoundsException outside the string.
  char16_t charAt(int32_t index) const;
  // The units followed by one 0 unit.
  const char16_t* chars() const { return units_.c_str(); }
  std::u16string_view view() const { return units_; }

  // Raise StringIndexOutOfBoundsException for begin below 0, end above the length or begin
  // above end; always a new string.
  DStringPtr substring(int32_t begin, int32_t end) const;
  DStringPtr substring(int32_t begin) const;

  // -1 when absent. A negative `from` counts as 0.
  int32_t indexOf(char16_t unit) const;
  int32_t indexOf(char16_t unit, int32_t from) const;
  // An empty text is found at `from` (up to and including the length).
  int32_t indexOf(DStringPtr text, int32_t from) const;
  int32_t indexOf(DStringPtr text) const { return indexOf(std::move(text), 0); }
  int32_t lastIndexOf(char16_t unit) const;

  // -1, 0 or 1 in unsigned unit order; a proper prefix is the smaller.
  int32_t compareTo(DStringPtr other) const;
  bool startsWith(DStringPtr prefix) const;
  bool endsWith(DStringPtr suffix) const;

  int32_t hashCode() override;
  // A null other raises NullPointerException; otherwise other's toString() has the same units,
  // so the text "7" equals the integer 7.
  bool equals(DObjectPtr other) override;
  // False for null; otherwise the same units.
  bool equals(DStringPtr other);
  // The same units as the NUL-terminated text; false for null.
  bool equals(const char16_t* text);
  // This very string.
  DStringPtr toString() override { return this; }

  // Without the leading and trailing units of value 32 or less; this very string when there is
  // nothing to remove.
  DStringPtr trim();
  // The ASCII letters mapped, every other unit kept: the result never depends on the user's
  // locale. Always a new string.
  DStringPtr toLowerCase() const;
  DStringPtr toUpperCase() const;
  // Every `from` unit replaced; this very string when it is empty, else always a new one.
  DStringPtr replace(char16_t from, char16_t to);
  // Every occurrence of `target`, left to right, replaced; this very string when the string or
  // the target is empty or nothing matches.
  DStringPtr replace(DStringPtr target, DStringPtr replacement);
  // The text in the Windows-1252 code page, "?" for every character it cannot hold; exactly
  // the bytes produced, no terminator.
  DbyteArrayPtr getBytes() const;

 private:
  std::u16string units_;
  int32_t hash_ = 0;  // 0: not yet computed
};

// `left` (kept) followed by `right` (released).
DStringPtr concatStrings(const DStringPtr& left, DStringPtr right);
DStringPtr concatStringText(const DStringPtr& left, const char16_t* right);
DStringPtr concatTextString(const char16_t* left, DStringPtr right);

// False when the pointer is null; else the string's equals with the text.
bool equals(const DStringPtr& string, const char16_t* text);

}  // namespace zan::lang
