/*
 * Passes size queries and opens to two replaceable functions kept in one shared Lookup, which
 * begins with those of ResourceLookup. A change made through use applies to the calls that follow
 * it.
 */
#include "SoundResources.h"

#include <utility>

#include "ResourceLookup.h"

namespace gamelib {

namespace {

// The game's own lookup: the archive, then loose files beside the program.
int32_t gameResourceSize(zan::lang::DStringPtr name) {
  return ResourceLookup::getResourceSize(std::move(name));
}

zan::io::DInputStreamPtr gameResource(zan::lang::DStringPtr name) {
  return ResourceLookup::openResource(std::move(name));
}

struct Lookup {
  SoundResources::SizeQuery sizeQuery = gameResourceSize;
  SoundResources::Opener opener = gameResource;
};

Lookup& lookup() {
  // Built on the first call, so it is ready even for code that runs during static initialization.
  static Lookup instance;
  return instance;
}

}  // namespace

int32_t SoundResources::getResourceSize(zan::lang::DStringPtr name) {
  return lookup().sizeQuery(std::move(name));
}

zan::io::DInputStreamPtr SoundResources::openResource(zan::lang::DStringPtr name) {
  return lookup().opener(std::move(name));
}

void SoundResources::use(SizeQuery sizeQuery, Opener opener) {
  Lookup& l = lookup();
  // Calling an empty std::function would throw, so each empty argument is replaced by its default,
  // independently of the other.
  l.sizeQuery = sizeQuery ? std::move(sizeQuery) : SizeQuery(gameResourceSize);
  l.opener = opener ? std::move(opener) : Opener(gameResource);
}

}  // namespace gamelib
