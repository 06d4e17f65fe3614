/*
 * Works out the pieces of the border around the board's field cells without drawing anything.
 * plan() walks the board twice: planFieldCell() adds strips and outer corners for sides that face
 * no field, then planHole() adds inner corners. Both passes get their neighbours from
 * fieldAround(), where a position off the board counts as no field. The order of the list matters,
 * since later pieces cover earlier ones.
 */
#include "BoardFrame.h"

#include "CellType.h"
#include "Game.h"

namespace sunnybeads {

namespace {

// True means there is field on that side; planFieldCell() negates the flags to get the open sides.
struct Sides {
  bool left, up, right, down;
};

// A side of a field cell is open towards the board's edge or a hole.
bool isField(const Game& game, int32_t x, int32_t y) {
  const Cell* cell = game.cellAt(x, y);
  return cell != nullptr && cell->type != CellType::kHole;
}

Sides fieldAround(const Game& game, int32_t x, int32_t y) {
  // The values fill Sides by position, so their order must stay left, up, right, down.
  return {isField(game, x - 1, y), isField(game, x, y - 1), isField(game, x + 1, y),
          isField(game, x, y + 1)};
}

// The clip equals the strip's own rectangle, so a longer image is cut off at the cell's end.
FrameDraw strip(int32_t image, int32_t x, int32_t y, int32_t width, int32_t height) {
  FrameDraw draw;
  draw.image = image;
  draw.x = x;
  draw.y = y;
  draw.clipped = true;
  draw.clipX = x;
  draw.clipY = y;
  draw.clipWidth = width;
  draw.clipHeight = height;
  return draw;
}

FrameDraw corner(int32_t image, int32_t x, int32_t y, int32_t anchor) {
  FrameDraw draw;
  draw.image = image;
  draw.x = x;
  draw.y = y;
  draw.anchor = anchor;
  return draw;
}

// For a cell of size 20 at (40, 60) with bh 4 and bw 3, the top strip covers 40 to 60 across and
// 56 to 60 down, and the left one 37 to 40 across and 60 to 80 down. The top-left corner piece has
// its bottom right at (40, 60), filling the gap between them.
void planFieldCell(const Game& game, int32_t cx, int32_t cy, int32_t bh, int32_t bw,
                   std::vector<FrameDraw>& out) {
  int32_t cs = game.cellSize;
  int32_t x = game.cellLeft(cx);
  int32_t y = game.cellTop(cy);
  Sides field = fieldAround(game, cx, cy);
  bool left = !field.left, top = !field.up, right = !field.right, bottom = !field.down;
  if (top) out.push_back(strip(FrameDraw::kBorder, x, y - bh, cs, bh));
  if (left) out.push_back(strip(FrameDraw::kBorderVertical, x - bw, y, bw, cs));
  if (bottom) out.push_back(strip(FrameDraw::kBorder, x, y + cs, cs, bh));
  if (right) out.push_back(strip(FrameDraw::kBorderVertical, x + cs, y, bw, cs));
  if (left && top) {
    out.push_back(corner(FrameDraw::kCornerTopLeft, x, y, FrameDraw::kAnchorBottomRight));
  }
  if (right && top) {
    out.push_back(corner(FrameDraw::kCornerTopRight, x + cs, y, FrameDraw::kAnchorBottomLeft));
  }
  if (right && bottom) {
    out.push_back(corner(FrameDraw::kCornerBottomRight, x + cs, y + cs, FrameDraw::kAnchorTopLeft));
  }
  if (left && bottom) {
    out.push_back(corner(FrameDraw::kCornerBottomLeft, x, y + cs, FrameDraw::kAnchorTopRight));
  }
}

// Two adjoining field sides have each laid a strip inside this hole, and the strips cross at the
// shared corner. The piece is anchored to extend into the hole, over that crossing.
void planHole(const Game& game, int32_t cx, int32_t cy, std::vector<FrameDraw>& out) {
  int32_t cs = game.cellSize;
  int32_t x = game.cellLeft(cx);
  int32_t y = game.cellTop(cy);
  Sides field = fieldAround(game, cx, cy);
  if (field.left && field.up) {
    out.push_back(corner(FrameDraw::kCornerTopLeft, x, y, FrameDraw::kAnchorTopLeft));
  }
  if (field.right && field.up) {
    out.push_back(corner(FrameDraw::kCornerTopRight, x + cs, y, FrameDraw::kAnchorTopRight));
  }
  if (field.right && field.down) {
    out.push_back(
        corner(FrameDraw::kCornerBottomRight, x + cs, y + cs, FrameDraw::kAnchorBottomRight));
  }
  if (field.left && field.down) {
    out.push_back(corner(FrameDraw::kCornerBottomLeft, x, y + cs, FrameDraw::kAnchorBottomLeft));
  }
}

}  // namespace

std::vector<FrameDraw> BoardFrame::plan(const Game& game, int32_t borderHeight,
                                        int32_t borderWidth) {
  std::vector<FrameDraw> draws;
  for (int32_t y = 0; y < game.boardHeight; ++y) {
    for (int32_t x = 0; x < game.boardWidth; ++x) {
      if (isField(game, x, y)) planFieldCell(game, x, y, borderHeight, borderWidth, draws);
    }
  }
  // A second pass, because a hole's right and lower neighbours come later in reading order and
  // their strips would cover its corners.
  for (int32_t y = 0; y < game.boardHeight; ++y) {
    for (int32_t x = 0; x < game.boardWidth; ++x) {
      const Cell* cell = game.cellAt(x, y);
      if (cell != nullptr && cell->type == CellType::kHole) planHole(game, x, y, draws);
    }
  }
  return draws;
}

}  // namespace sunnybeads
