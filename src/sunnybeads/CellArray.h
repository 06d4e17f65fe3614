// The next pieces: cells of their own, copied onto board cells when placed.
#pragma once

#include "Cell.h"
#include "CellArray.ptr"
#include "win/lang/DObjectArrayOf.h"

namespace sunnybeads {

class CellArray : public zan::lang::DElementArray<Cell> {
 public:
  using DElementArray::DElementArray;
};

}  // namespace sunnybeads
