// The board: rows of cells, indexed [row][column].
#pragma once

#include "CellArray.h"
#include "CellArray2d.ptr"
#include "win/lang/DObjectArray2d.h"

namespace sunnybeads {

class CellArray2d : public zan::lang::DElementArray2d<CellArray> {
 public:
  using DElementArray2d::DElementArray2d;
};

}  // namespace sunnybeads
