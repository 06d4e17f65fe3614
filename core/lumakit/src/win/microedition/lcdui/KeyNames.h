// The names of key codes, as the key-binding screen shows them.
#pragma once

#include <cstdint>

#include "win/lang/DString.h"

namespace zan::microedition::lcdui {

class KeyNames {
 public:
  // A new text naming the key; "KEY " and the code in decimal for a code without a name.
  static zan::lang::DStringPtr nameOf(int32_t code);
};

}  // namespace zan::microedition::lcdui
