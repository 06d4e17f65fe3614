// Enumerator interface over the elements of a container.
#pragma once

#include "win/lang/DInterface.h"
#include "win/lang/DObject.h"

namespace zan::util {

class DEnumeration : public zan::lang::DInterface {
 public:
  using DInterface::DInterface;
  virtual bool hasMoreElements() = 0;
  // The next element, or null past the end.
  virtual zan::lang::DObjectPtr nextElement() = 0;
};

}  // namespace zan::util
