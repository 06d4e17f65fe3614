// Surfaces for images and the canvas, made so that a failure is an exception rather than a null
// surface that a later draw would stumble over.
#pragma once

#include <cstdint>

#include "displaykit/DisplayKit.h"

namespace zan::microedition::lcdui {

// A new surface of width x height wrapped with the colour key, every pixel 0. A side below 1 or
// above the kit's limit raises IllegalArgumentException; memory running out raises
// RuntimeException.
displaykit::KeyedSurfacePtr makeSurface(int32_t width, int32_t height, int32_t colourKey);

}  // namespace zan::microedition::lcdui
