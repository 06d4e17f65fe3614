// How the sound manager reaches its files: the resource lookup's size of a named resource and a
// stream over it (ResourceLookup by default). One place, so tests can put their own files here.
#pragma once

#include <cstdint>
#include <functional>

#include "win/io/DInputStream.h"
#include "win/lang/DString.h"

namespace gamelib {

class SoundResources {
 public:
  // The size in bytes, -1 when absent; may raise a framework exception as the lookup does.
  using SizeQuery = std::function<int32_t(zan::lang::DStringPtr name)>;
  // A stream over the resource, null when absent.
  using Opener = std::function<zan::io::DInputStreamPtr(zan::lang::DStringPtr name)>;

  static int32_t getResourceSize(zan::lang::DStringPtr name);
  static zan::io::DInputStreamPtr openResource(zan::lang::DStringPtr name);

  // Replaces the lookup; empty functions restore the game's own.
  static void use(SizeQuery sizeQuery, Opener opener);
};

}  // namespace gamelib
