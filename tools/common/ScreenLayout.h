// Where the game screen puts the board, its frame, the title panel and the goal display, at the
// art sizes planned for one screen resolution (the real sizes come from the pictures).
#pragma once

#include <string>
#include <vector>

#include "Level.h"

namespace sbtools {

struct ScreenLayout {
  std::string name;  // "240x320"
  int width = 0;     // screen
  int height = 0;
  int cell = 0;        // width of "img/square"
  int border = 0;      // height of "img/border" (and width of its turned copy and the corners)
  int title = 0;       // height of "img/titlel"
  int icon = 0;        // width of the next-piece icons (animation 71)
  int digit = 0;       // width of "0" in the score font
  int ruleIcon = 0;    // width of the rule icons (animations 68, 69)
  int bar = 0;         // height of "pbar_back"
  int barEnd = 0;      // width of the time bar's ends (animation 41)
  int barEdge = 0;     // height of the time bar's top and bottom edges (animations 40, 43)
  int textLine = 0;    // height of the menu font, which shows the points still needed
  int menuButton = 0;  // size of the menu button (animation 70) in the top-left corner
};

// The placement rules of the game screen, worked out for one level.
struct BoardPlacement {
  int boardX, boardY, boardWidth, boardHeight;
  int titleX, titleY, titleWidth;
  int barX, barY, barWidth;
  int goalTextTop;  // top of the area that shows the points still needed
};

BoardPlacement placeBoard(const Level& level, const ScreenLayout& layout);

// Everything of the level's screen that would lie outside the screen or overlap.
std::vector<std::string> layoutProblems(const Level& level, const ScreenLayout& layout);

}  // namespace sbtools
