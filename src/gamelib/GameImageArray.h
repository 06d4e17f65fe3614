// The GameImage objects of one table, in slots that start null.
#pragma once

#include "GameImage.h"
#include "GameImageArray.ptr"
#include "win/lang/DObjectArrayOf.h"

namespace gamelib {

class GameImageArray : public zan::lang::DElementArray<GameImage> {
 public:
  using DElementArray::DElementArray;
};

}  // namespace gamelib
