// The image set "img/Game": the beads in their seven states, the falling decoration, the time
// bar's runner and frame, the keyboard cursor and the route dot, the panel's icons, the menu
// button and the goal icons of the level intro.
#pragma once

#include "Art.h"

namespace sbart {

inline constexpr int kGameAnimations = 81;

void drawGameSet(const Screen& screen, const Output& output);

}  // namespace sbart
