// Array of vectors.
#pragma once

#include "common/util/DVector.h"
#include "common/util/DVectorArray.ptr"
#include "win/lang/DObjectArrayOf.h"

namespace zan::util {

// An array whose elements are counted pointers to vectors; it takes over DElementArray's
// constructors unchanged.
class DVectorArray : public zan::lang::DElementArray<DVector> {
 public:
  using DElementArray::DElementArray;
};

}  // namespace zan::util
