// The two things the board takes from the game library: resources opened by name and the size
// of the screen it is laid out on. Kept behind one seam so the rules, tests, fuzzers and the
// benchmark need no archive and no window; the resource lookup and the screen canvas set these
// when the application starts.
#pragma once

#include <cstdint>

#include "win/io/DInputStream.h"
#include "win/lang/DString.h"

namespace sunnybeads {

class GameResources {
 public:
  // Answers the opened resource, or null when it was found nowhere.
  using Opener = zan::io::DInputStreamPtr (*)(zan::lang::DStringPtr name);

  static constexpr int32_t kDefaultScreenWidth = 240;
  static constexpr int32_t kDefaultScreenHeight = 320;

  // Null when no opener is set or the opener found nothing.
  static zan::io::DInputStreamPtr openResource(zan::lang::DStringPtr name);

  static Opener opener;
  static int32_t screenWidth;
  static int32_t screenHeight;
};

}  // namespace sunnybeads
