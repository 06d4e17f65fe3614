/*
 * Hands each C handle back to the library that made it, SDL or libxmp, with the overload picked by
 * pointer type.
 */
#include "soundkit/detail/Owners.h"

#include <SDL.h>
#include <xmp.h>

namespace soundkit {

void CHandleDeleter::operator()(SDL_RWops* source) const {
  SDL_RWclose(source);
}
void CHandleDeleter::operator()(char* xmpContext) const {
  xmp_free_context(xmpContext);
}
void CHandleDeleter::operator()(uint8_t* wavBuffer) const {
  SDL_FreeWAV(wavBuffer);
}

}  // namespace soundkit
