// The image set "img/Menu": soft-key label, menu button looks, scroll areas, slider parts,
// scroll marks, language arrows, the icons of the more-games list and the scroll bar's parts.
#pragma once

#include "Art.h"

namespace sbart {

inline constexpr int kMenuAnimations = 20;

// The design sizes of the menu set, shared with the pictures that match them.
struct MenuSizes {
  int buttonWidth, buttonHeight;
  int labelWidth, labelHeight;
  int textInset;  // of the text tag inside buttons and labels
};
MenuSizes menuSizes(const Screen& screen);

void drawMenuSet(const Screen& screen, const Output& output);

}  // namespace sbart
