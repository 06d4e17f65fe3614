// Array of 16-bit elements; users say whether they read them signed.
#pragma once

#include "win/lang/DPrimitiveArray.h"
#include "win/lang/DshortArray.ptr"

namespace zan::lang {

class DshortArray : public DPrimitiveArray<uint16_t> {
 public:
  using DPrimitiveArray::DPrimitiveArray;
  const char* getClassName() const override { return "DshortArray"; }
};

}  // namespace zan::lang
