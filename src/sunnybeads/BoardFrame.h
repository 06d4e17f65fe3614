// The frame around the playing field as a list of draws, in drawing order, so the painting only
// replays it into the board picture. Every straight edge of the field gets a strip outside the
// cell it borders; convex corners get a corner piece outside the field, concave corners (a hole
// between two field cells) one inside the hole.
#pragma once

#include <cstdint>
#include <vector>

#include "FrameDraw.h"

namespace sunnybeads {

class Game;

class BoardFrame {
 public:
  // borderHeight: height of the horizontal strip; borderWidth: width of the upright one.
  static std::vector<FrameDraw> plan(const Game& game, int32_t borderHeight, int32_t borderWidth);
};

}  // namespace sunnybeads
