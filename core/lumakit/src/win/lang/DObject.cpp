#include "win/lang/DObject.h"

#include <cstdint>
#include <string>

#include "win/lang/DString.h"

namespace zan::lang {

void addReference(DObject* object) noexcept { ++object->count_; }

void releaseReference(DObject* object) {
  // An object that no counted pointer owns (count below 1) belongs to whoever made it.
  if (object->count_ < 1) return;
  if (--object->count_ == 0) delete object;
}

DStringPtr DObject::toString() {
  std::u16string text = u"DObject@";
  uint32_t value = static_cast<uint32_t>(hashCode());
  std::u16string digits;
  do {
    digits.insert(digits.begin(), u"0123456789abcdef"[value & 0xF]);
    value >>= 4;
  } while (value != 0);
  return new DString(text + digits);
}

int32_t DObject::hashCode() {
  return static_cast<int32_t>(reinterpret_cast<uintptr_t>(this) & 0x7FFFFFFF);
}

bool DObject::equals(DObjectPtr other) { return other.rawGet() == this; }

}  // namespace zan::lang
