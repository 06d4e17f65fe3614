/*
 * Releases each kind of C handle with the matching function of its library; the pointer's type
 * picks the overload, so a further kind of handle needs an overload of its own.
 */
#include "wince/Owners.h"

#include <SDL.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace wince {

void CHandleDeleter::operator()(SDL_Renderer* renderer) const {
  SDL_DestroyRenderer(renderer);
}
void CHandleDeleter::operator()(SDL_Surface* surface) const {
  SDL_FreeSurface(surface);
}
// SDL_DestroyRenderer also frees the renderer's textures, so a texture has to be released before
// its renderer.
void CHandleDeleter::operator()(SDL_Texture* texture) const {
  SDL_DestroyTexture(texture);
}
void CHandleDeleter::operator()(SDL_Window* window) const {
  SDL_DestroyWindow(window);
}
// FT_Done_FreeType discards the library's faces too, so faces go first.
void CHandleDeleter::operator()(FT_FaceRec_* face) const {
  FT_Done_Face(face);
}
void CHandleDeleter::operator()(FT_LibraryRec_* library) const {
  FT_Done_FreeType(library);
}
void CHandleDeleter::operator()(_FcConfig* config) const {
  FcConfigDestroy(config);
}
void CHandleDeleter::operator()(_FcPattern* pattern) const {
  FcPatternDestroy(pattern);
}
void CHandleDeleter::operator()(std::FILE* file) const {
  std::fclose(file);
}
void CHandleDeleter::operator()(DIR* folder) const {
  closedir(folder);
}

}  // namespace wince
