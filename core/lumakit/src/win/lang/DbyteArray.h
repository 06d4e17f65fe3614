// Array of 8-bit elements; users say whether they read them signed.
#pragma once

#include "win/lang/DPrimitiveArray.h"
#include "win/lang/DbyteArray.ptr"

namespace zan::lang {

class DbyteArray : public DPrimitiveArray<uint8_t> {
 public:
  using DPrimitiveArray::DPrimitiveArray;
  const char* getClassName() const override { return "DbyteArray"; }
};

}  // namespace zan::lang
