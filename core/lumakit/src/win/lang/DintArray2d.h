// Rows of DintArray: null rows, or rows of `cols` zeros.
#pragma once

#include "win/lang/DObjectArrayOf.h"
#include "win/lang/DintArray.h"
#include "win/lang/DintArray2d.ptr"

namespace zan::lang {

class DintArray2d : public DObjectArrayOf<DintArray> {
 public:
  explicit DintArray2d(int32_t rows) : DObjectArrayOf(rows) {}
  DintArray2d(int32_t rows, int32_t cols) : DObjectArrayOf(rows) {
    for (int32_t r = 0; r < rows; ++r) set(r, new DintArray(cols));
  }
  const char* getClassName() const override { return "DintArray2d"; }
};

}  // namespace zan::lang
