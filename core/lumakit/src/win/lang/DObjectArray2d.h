// Two-dimensional arrays are object arrays of typed rows.
#pragma once

#include "win/lang/DObjectArray2d.ptr"
#include "win/lang/DObjectArrayOf.h"

namespace zan::lang {

// Every row a new DObjectArray of `cols` null slots.
class DObjectArray2d : public DObjectArrayOf<DObjectArray> {
 public:
  DObjectArray2d(int32_t rows, int32_t cols) : DObjectArrayOf(rows) {
    for (int32_t r = 0; r < rows; ++r) set(r, new DObjectArray(cols));
  }
};

// Rows of an element array class (CellArray2d): named after element 0's class with "2d", or
// "DObjectArray2d" when the array is empty or element 0 is null.
template <class Row>
class DElementArray2d : public DObjectArrayOf<Row> {
 public:
  DElementArray2d(int32_t rows, int32_t cols) : DObjectArrayOf<Row>(rows) {
    for (int32_t r = 0; r < rows; ++r) this->set(r, new Row(cols));
  }
  const char* getClassName() const override {
    return this->composedClassName("2d", "DObjectArray2d", true);
  }
};

}  // namespace zan::lang
