#include "SoundResources.h"

#include <utility>

namespace gamelib {

namespace {

// The game's own lookup. Until the resource lookup is linked in, no sound resource exists.
int32_t noResourceSize(zan::lang::DStringPtr) {
  return -1;
}
zan::io::DInputStreamPtr noResource(zan::lang::DStringPtr) {
  return nullptr;
}

struct Lookup {
  SoundResources::SizeQuery sizeQuery = noResourceSize;
  SoundResources::Opener opener = noResource;
};

Lookup& lookup() {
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
  l.sizeQuery = sizeQuery ? std::move(sizeQuery) : SizeQuery(noResourceSize);
  l.opener = opener ? std::move(opener) : Opener(noResource);
}

}  // namespace gamelib
