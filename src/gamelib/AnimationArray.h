// The Animation objects of one table, in slots that start null.
#pragma once

#include "Animation.h"
#include "AnimationArray.ptr"
#include "win/lang/DObjectArrayOf.h"

namespace gamelib {

class AnimationArray : public zan::lang::DElementArray<Animation> {
 public:
  using DElementArray::DElementArray;
};

}  // namespace gamelib
