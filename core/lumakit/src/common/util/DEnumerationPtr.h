// Counted pointer to an enumeration; the reference counts on the enumerator object.
#pragma once

#include "common/util/DEnumeration.h"
#include "win/lang/DInterfacePtr.h"

namespace zan::util {

class DEnumerationPtr : public zan::lang::DInterfacePtr {
 public:
  using DInterfacePtr::DInterfacePtr;
  explicit DEnumerationPtr(DEnumeration* held) : DInterfacePtr(held) {}

  DEnumeration* get() const { return static_cast<DEnumeration*>(DInterfacePtr::get()); }
  DEnumeration* operator->() const { return get(); }
};

}  // namespace zan::util
