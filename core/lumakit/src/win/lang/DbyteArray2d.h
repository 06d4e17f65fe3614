// Rows of DbyteArray, null when made; the caller stores rows of any length afterwards.
#pragma once

#include "win/lang/DObjectArrayOf.h"
#include "win/lang/DbyteArray.h"
#include "win/lang/DbyteArray2d.ptr"

namespace zan::lang {

class DbyteArray2d : public DObjectArrayOf<DbyteArray> {
 public:
  explicit DbyteArray2d(int32_t rows) : DObjectArrayOf(rows) {}
  const char* getClassName() const override { return "DbyteArray2d"; }
};

}  // namespace zan::lang
