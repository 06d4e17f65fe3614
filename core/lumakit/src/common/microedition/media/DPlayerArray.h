// Object array of players. The sound output keeps one as its registry, one slot per kit channel
// (music channels first); the sound manager keeps one slot per sound.
#pragma once

#include "common/microedition/media/DPlayer.h"
#include "common/microedition/media/DPlayerArray.ptr"
#include "win/lang/DObjectArrayOf.h"

namespace zan::microedition::media {

class DPlayerArray : public zan::lang::DElementArray<DPlayer> {
 public:
  using DElementArray::DElementArray;
};

}  // namespace zan::microedition::media
