#include "win/lang/DInteger.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "win/lang/DString.h"

namespace zan::lang {

namespace {

constexpr char16_t kDigits[] = u"0123456789abcdef";
constexpr int32_t kMaxDigits = 32;
constexpr int32_t kDecimalRadix = DInteger::kDecimalRadix;

// Blanks as the C library's wide whitespace test sees them in the neutral locale.
bool isBlank(char16_t unit) {
  return unit == u' ' || (unit >= u'\t' && unit <= u'\r');
}

bool isDecimalDigit(char16_t unit) {
  return unit >= u'0' && unit <= u'9';
}

DStringPtr formatMagnitude(int32_t value, uint32_t radix) {
  bool negative = value < 0;
  // The magnitude in unsigned arithmetic, so the most negative value has one too.
  uint32_t magnitude = negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  char16_t digits[kMaxDigits + 1];
  int32_t start = kMaxDigits;
  do {
    digits[--start] = kDigits[magnitude % radix];
    magnitude /= radix;
  } while (magnitude != 0);
  if (negative) digits[--start] = u'-';
  return new DString(std::u16string_view(digits + start, static_cast<size_t>(kMaxDigits - start)));
}

// The leading decimal number of the text, or nothing when there is none or it does not fit.
std::optional<int32_t> readDecimal(std::u16string_view units) {
  size_t i = 0;
  while (i < units.size() && isBlank(units[i])) ++i;
  bool negative = false;
  if (i < units.size() && (units[i] == u'-' || units[i] == u'+')) negative = units[i++] == u'-';
  if (i >= units.size() || !isDecimalDigit(units[i])) return std::nullopt;
  // Accumulated as a negative number, which reaches one step further than a positive one.
  constexpr int64_t kLowest = INT32_MIN;
  int64_t accumulated = 0;
  for (; i < units.size() && isDecimalDigit(units[i]); ++i) {
    accumulated = accumulated * kDecimalRadix - (units[i] - u'0');
    if (accumulated < kLowest) return std::nullopt;
  }
  if (negative) return static_cast<int32_t>(accumulated);
  if (accumulated == kLowest) return std::nullopt;
  return static_cast<int32_t>(-accumulated);
}

}  // namespace

DStringPtr DInteger::toString() {
  return toString(value_);
}

bool DInteger::equals(DObjectPtr other) {
  auto* integer = dynamic_cast<DInteger*>(other.get());
  return integer != nullptr && integer->value_ == value_;
}

DStringPtr DInteger::toString(int32_t value) {
  return formatMagnitude(value, kDecimalRadix);
}

DStringPtr DInteger::toString(int32_t value, int32_t radix) {
  if (radix != kDecimalRadix && radix != kHexadecimalRadix) return new DString();
  return formatMagnitude(value, static_cast<uint32_t>(radix));
}

DStringPtr DInteger::toHexString(int32_t value) {
  return toString(value, kHexadecimalRadix);
}

int32_t DInteger::parseInt(DStringPtr text) {
  return parseInt(std::move(text), kDecimalRadix);
}

int32_t DInteger::parseInt(DStringPtr text, int32_t /*radix: always read as decimal*/) {
  std::optional<int32_t> number = readDecimal(text->view());
  if (!number) throwException(kNumberFormatException);
  return *number;
}

}  // namespace zan::lang
