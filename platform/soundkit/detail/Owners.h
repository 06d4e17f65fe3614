// Owners of the C handles the sound kit gets from SDL and libxmp: one unique_ptr alias per
// handle type, all freed by the one deleter below.
#pragma once

#include <cstdint>
#include <memory>

struct SDL_RWops;

namespace soundkit {

// A libxmp context is a char* (xmp_context); SDL's WAVE buffers are bytes it allocated.
struct CHandleDeleter {
  void operator()(SDL_RWops* source) const;
  void operator()(char* xmpContext) const;
  void operator()(uint8_t* wavBuffer) const;
};

using RWopsPtr = std::unique_ptr<SDL_RWops, CHandleDeleter>;
using XmpContextPtr = std::unique_ptr<char, CHandleDeleter>;
using WavBufferPtr = std::unique_ptr<uint8_t, CHandleDeleter>;

}  // namespace soundkit
