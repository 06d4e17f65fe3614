// A sprite drawn with cairo into a w x h canvas and flattened against the colour it sits on.
#pragma once

#include <functional>

#include "Cairo.h"

namespace sbart {

inline sbmedia::Picture sprite(int width, int height, uint32_t matte,
                               const std::function<void(cairo_t*)>& draw) {
  Sketch sketch(width, height);
  draw(sketch.cr());
  return sketch.keyed(matte);
}

inline sbmedia::Picture solid(int width, int height, uint32_t background,
                              const std::function<void(cairo_t*)>& draw) {
  Sketch sketch(width, height);
  draw(sketch.cr());
  return sketch.opaque(background);
}

}  // namespace sbart
