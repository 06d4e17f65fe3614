// Array of signed 32-bit elements.
#pragma once

#include "win/lang/DPrimitiveArray.h"
#include "win/lang/DintArray.ptr"

namespace zan::lang {

class DintArray : public DPrimitiveArray<int32_t> {
 public:
  using DPrimitiveArray::DPrimitiveArray;
  const char* getClassName() const override { return "DintArray"; }
};

}  // namespace zan::lang
