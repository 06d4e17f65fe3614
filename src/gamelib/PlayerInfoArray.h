// Object array of sound entries, one per sound index.
#pragma once

#include "PlayerInfo.h"
#include "PlayerInfoArray.ptr"
#include "win/lang/DObjectArrayOf.h"

namespace gamelib {

class PlayerInfoArray : public zan::lang::DElementArray<PlayerInfo> {
 public:
  using DElementArray::DElementArray;
};

}  // namespace gamelib
