// Owners of the C handles the platform gets from its libraries (SDL, FreeType, fontconfig and the
// C library): one unique_ptr alias per handle type, all freed by the one deleter below. The
// window stand-in uses them, and the display kit for what it makes in the stand-in's windows;
// code above the platform never holds these handles.
#pragma once

#include <dirent.h>

#include <cstdio>
#include <memory>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
struct FT_FaceRec_;
struct FT_LibraryRec_;
struct _FcConfig;
struct _FcPattern;

namespace wince {

// Frees each handle with its library's own call; a null handle is never passed to it.
struct CHandleDeleter {
  void operator()(SDL_Renderer* renderer) const;
  void operator()(SDL_Surface* surface) const;
  void operator()(SDL_Texture* texture) const;
  void operator()(SDL_Window* window) const;
  void operator()(FT_FaceRec_* face) const;
  void operator()(FT_LibraryRec_* library) const;
  void operator()(_FcConfig* config) const;
  void operator()(_FcPattern* pattern) const;
  void operator()(std::FILE* file) const;
  void operator()(DIR* folder) const;
};

using SdlRendererPtr = std::unique_ptr<SDL_Renderer, CHandleDeleter>;
using SdlSurfacePtr = std::unique_ptr<SDL_Surface, CHandleDeleter>;
using SdlTexturePtr = std::unique_ptr<SDL_Texture, CHandleDeleter>;
using SdlWindowPtr = std::unique_ptr<SDL_Window, CHandleDeleter>;
using FreeTypeFacePtr = std::unique_ptr<FT_FaceRec_, CHandleDeleter>;
using FreeTypeLibraryPtr = std::unique_ptr<FT_LibraryRec_, CHandleDeleter>;
using FontConfigPtr = std::unique_ptr<_FcConfig, CHandleDeleter>;
using FontPatternPtr = std::unique_ptr<_FcPattern, CHandleDeleter>;
using FilePtr = std::unique_ptr<std::FILE, CHandleDeleter>;
using DirPtr = std::unique_ptr<DIR, CHandleDeleter>;

}  // namespace wince
