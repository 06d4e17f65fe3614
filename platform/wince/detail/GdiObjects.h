// How the two halves of the GDI stand-in share their objects: Paint.cpp owns the device
// contexts and the bitmaps and brushes, Gdi.cpp owns the fonts. Platform-internal.
#pragma once

#include "wince/detail/PaintTypes.h"

namespace wince::detail {

// Fonts (Gdi.cpp).
bool isFont(HGDIOBJ object);
void destroyFont(HGDIOBJ object);

// Contexts (Paint.cpp).
bool isContext(HDC context);
// The font selected into a context, or null.
HGDIOBJ fontOfContext(HDC context);

}  // namespace wince::detail
