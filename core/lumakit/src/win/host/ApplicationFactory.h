// How the host obtains the application it runs without knowing the layers above it: the game
// library's factory is installed here (by the program's main) before WinMain runs.
#pragma once

#include "win/microedition/midlet/DMIDlet.h"

namespace zan::host {

class ApplicationFactory {
 public:
  using Maker = zan::microedition::midlet::DMIDletPtr (*)();

  // Null removes the maker.
  static void install(Maker maker);
  // A new application from the installed maker; null when none is installed.
  static zan::microedition::midlet::DMIDletPtr create();
};

}  // namespace zan::host
