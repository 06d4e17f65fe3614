// The menu tune and the three game tunes.
#pragma once

#include "Composer.h"

namespace sbsound {

TuneSpec menuTune();
TuneSpec gameTune1();
TuneSpec gameTune2();
TuneSpec gameTune3();

}  // namespace sbsound
