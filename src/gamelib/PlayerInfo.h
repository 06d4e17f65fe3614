// What the sound manager knows of one sound: its kind and group, the file found for it, its
// size as stored and when it was last started.
#pragma once

#include <cstdint>

#include "PlayerInfo.ptr"
#include "win/lang/DObject.h"
#include "win/lang/DString.h"

namespace gamelib {

class PlayerInfo : public zan::lang::DObject {
 public:
  const char* getClassName() const override { return "PlayerInfo"; }

  // The game's classification, used by SoundManager::stop.
  int32_t kind = 0;
  int32_t group = 0;
  // name + ".wav" or name + ".mod"; null when neither exists.
  zan::lang::DStringPtr name;
  // The clock in milliseconds at the last start; 0 before.
  uint64_t startTime = 0;
  // The encoded file's size in bytes; 0 when the lookup gives none.
  int32_t size = 0;
};

}  // namespace gamelib
