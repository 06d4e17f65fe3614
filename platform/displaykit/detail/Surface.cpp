/*
 * Makes zero-filled 16-bit pixel buffers owned by a Surface, and joins a Surface with a colour key
 * in one heap record that DeleteKeyedSurface frees together with the surface. A refused size or a
 * failed allocation comes back as null.
 */
#include <new>
#include <utility>

#include "displaykit/DisplayKit.h"

namespace displaykit {

std::unique_ptr<Surface> Surface::Create(int32_t width, int32_t height) {
  if (width < 1 || height < 1 || width > kMaxSurfaceSide || height > kMaxSurfaceSide) {
    return nullptr;
  }
  const int32_t pitch = PitchFor(width);
  // The pitch counts bytes, so half of it is the words in a row.
  const size_t words = static_cast<size_t>(pitch / 2) * static_cast<size_t>(height);
  uint16_t* pixels = new (std::nothrow) uint16_t[words]();
  if (pixels == nullptr) {
    return nullptr;
  }
  std::unique_ptr<Surface> surface(new (std::nothrow) Surface(width, height, pitch, pixels, true));
  // Without a Surface no destructor will free the pixels, so they are freed here.
  if (!surface) {
    delete[] pixels;
  }
  return surface;
}

Surface::Surface(int32_t width, int32_t height, int32_t pitch, uint16_t* pixels, bool ownsPixels)
    : width(width), height(height), pitch(pitch), pixels(pixels), ownsPixels(ownsPixels) {}

Surface::~Surface() {
  if (ownsPixels) {
    delete[] pixels;
  }
}

void DeleteKeyedSurface(KeyedSurface* keyed) {
  if (keyed == nullptr) {
    return;
  }
  delete keyed->surface;
  delete keyed;
}

KeyedSurfacePtr MakeKeyedSurface(std::unique_ptr<Surface> surface, int32_t colourKey) {
  if (!surface) {
    return nullptr;
  }
  auto* keyed = new (std::nothrow) KeyedSurface;
  if (keyed == nullptr) {
    return nullptr;
  }
  // Released only once the record exists; on the return above, the unique_ptr still frees the
  // surface.
  keyed->surface = surface.release();
  keyed->colourKey = colourKey;
  return KeyedSurfacePtr(keyed);
}

}  // namespace displaykit
