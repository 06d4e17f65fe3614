// A boxed 32-bit integer: the usual hash-table key (its hash code is the value) and the
// formatter and parser of decimal and hexadecimal text.
#pragma once

#include <cstdint>

#include "win/lang/DInteger.ptr"
#include "win/lang/DObject.h"
#include "win/lang/DString.ptr"

namespace zan::lang {

class DInteger : public DObject {
 public:
  static constexpr int32_t kDecimalRadix = 10;
  static constexpr int32_t kHexadecimalRadix = 16;

  explicit DInteger(int32_t value) : value_(value) {}

  int32_t intValue() const { return value_; }

  const char* getClassName() const override { return "DInteger"; }
  // The value in decimal.
  DStringPtr toString() override;
  int32_t hashCode() override { return value_; }
  // A null other raises NullPointerException; an object that is not a DInteger is never equal.
  bool equals(DObjectPtr other) override;

  // Decimal, "-" before negative values.
  static DStringPtr toString(int32_t value);
  // Radix 10 or 16 (lower case, a negative value as "-" and the digits of its magnitude); any
  // other radix gives the empty string.
  static DStringPtr toString(int32_t value, int32_t radix);
  static DStringPtr toHexString(int32_t value);

  // Reads a decimal number whatever the radix: leading blanks are skipped, an optional sign and
  // the digits that follow are taken, the rest is ignored. Raises NumberFormatException when no
  // digit starts the number or when the number does not fit 32 bits.
  static int32_t parseInt(DStringPtr text);
  static int32_t parseInt(DStringPtr text, int32_t radix);

 private:
  int32_t value_;
};

}  // namespace zan::lang
