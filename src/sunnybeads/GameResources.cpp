/*
 * Holds the opener and screen size shared by the whole game, and passes each request for a
 * resource to the opener.
 */
#include "GameResources.h"

namespace sunnybeads {

GameResources::Opener GameResources::opener = nullptr;
int32_t GameResources::screenWidth = GameResources::kDefaultScreenWidth;
int32_t GameResources::screenHeight = GameResources::kDefaultScreenHeight;

zan::io::DInputStreamPtr GameResources::openResource(zan::lang::DStringPtr name) {
  if (opener == nullptr) return nullptr;
  return opener(std::move(name));
}

}  // namespace sunnybeads
