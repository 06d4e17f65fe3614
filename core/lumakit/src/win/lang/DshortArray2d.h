// Rows of DshortArray, null when made; the caller stores rows of any length afterwards.
#pragma once

#include "win/lang/DObjectArrayOf.h"
#include "win/lang/DshortArray.h"
#include "win/lang/DshortArray2d.ptr"

namespace zan::lang {

class DshortArray2d : public DObjectArrayOf<DshortArray> {
 public:
  explicit DshortArray2d(int32_t rows) : DObjectArrayOf(rows) {}
  const char* getClassName() const override { return "DshortArray2d"; }
};

}  // namespace zan::lang
