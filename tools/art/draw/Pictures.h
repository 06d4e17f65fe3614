// The single pictures: the board's square, frame and title panel, the backdrops, the time bar's
// fill, the logos, the language flags and the name-entry panel.
#pragma once

#include "Art.h"
#include "Fonts.h"
#include "Typeface.h"

namespace sbart {

struct PictureFaces {
  const Typeface* bold;
};

void drawBoardPictures(const Screen& screen, const Output& output);
void drawBackdrops(const Screen& screen, const Output& output);
void drawLogos(const Screen& screen, const Output& output, const PictureFaces& faces);
void drawFlags(const Screen& screen, const Output& output, const std::vector<std::string>& codes);
// The panel is sized for the keys the game lays out over it: six columns and five rows of
// keys as wide and high as " OK " (the label with a blank each side) in the game font plus 4,
// and the line of the typed name.
void drawInputPanel(const Screen& screen, const Output& output, const BitmapFont& gameFont);

}  // namespace sbart
