// Inside the resource stand-in: the pictures of the program, drawn in code.
#pragma once

#include <string>

#include "wince/detail/PaintPicture.h"

namespace wince::detail {

// Bitmap 101: sunny sky, the sun and a row of coloured beads.
PaintPicture splashPicture();
// Icon 103: one glossy bead, transparent around it, 32 pixels square.
PaintPicture iconPicture();
// The same bead drawn `side` pixels square (the desktop's icon sizes).
PaintPicture iconPicture(int side);
// The same bead as a scalable SVG document.
std::string iconSvg();
// The icon picture behind a handle LoadIcon gave, or null.
const PaintPicture* pictureOfIcon(HICON icon);

}  // namespace wince::detail
