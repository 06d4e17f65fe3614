#include "win/lang/DObject.h"

#include <cstdint>

#include "win/lang/DInteger.h"
#include "win/lang/DString.h"

namespace zan::lang {

void addReference(DObject* object) noexcept {
  ++object->count_;
}

void releaseReference(DObject* object) {
  // An object that no counted pointer owns (count below 1) belongs to whoever made it.
  if (object->count_ < 1) return;
  if (--object->count_ == 0) delete object;
}

DStringPtr DObject::toString() {
  return DString::concat(u"DObject@", DInteger::toString(hashCode(), DInteger::kHexadecimalRadix));
}

int32_t DObject::hashCode() {
  return static_cast<int32_t>(reinterpret_cast<uintptr_t>(this) & 0x7FFFFFFF);
}

bool DObject::equals(DObjectPtr other) {
  return other.rawGet() == this;
}

}  // namespace zan::lang
