/*
 * Checks the arithmetic that places the title panel, the time bar, the cells and the border around
 * the board. The tests write the geometry straight into a Game, call a placement method and
 * compare pixel positions, so no images are needed. The border is checked as a plan:
 * BoardFrame::plan returns a list of draws, which is compared entry by entry and in order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BoardFrame.h"
#include "Game.h"
#include "GameResources.h"
#include "sunnybeads/support/BoardText.h"

using sunnybeads::BoardFrame;
using sunnybeads::FrameDraw;
using sunnybeads::Game;
using sunnybeads::GamePtr;
using sunnybeads::GameResources;
using sunnybeads::test::setBoard;

namespace {

// A 9 x 9 board of 20-pixel cells laid out on the 240 x 320 screen.
GamePtr laidOutGame() {
  // Nine cells of 20 make 180 pixels, centred across 240 at x = 30. The board's bottom edge is at
  // 74 + 180 = 254.
  GamePtr game = new Game();
  game->cellSize = 20;
  game->boardPixelWidth = game->boardPixelHeight = 180;
  game->boardX = 30;
  game->boardY = 74;
  return game;
}

// A border strip: the image is drawn at x, y and clipped to w by h from that same point, so a
// longer image shows only the part one cell needs.
FrameDraw strip(int32_t image, int32_t x, int32_t y, int32_t w, int32_t h) {
  FrameDraw draw;
  draw.image = image;
  draw.x = draw.clipX = x;
  draw.y = draw.clipY = y;
  draw.clipWidth = w;
  draw.clipHeight = h;
  draw.clipped = true;
  return draw;
}

// A corner is drawn whole; the anchor names the point of the image that lands on x, y.
FrameDraw corner(int32_t image, int32_t x, int32_t y, int32_t anchor) {
  FrameDraw draw;
  draw.image = image;
  draw.x = x;
  draw.y = y;
  draw.anchor = anchor;
  return draw;
}

class BoardPictureTest : public ::testing::Test {
 protected:
  // The screen height is static and would carry over into later tests.
  void TearDown() override { GameResources::screenHeight = GameResources::kDefaultScreenHeight; }
};

}  // namespace

TEST_F(BoardPictureTest, TitlePanelSitsCentredAboveTheBoard) {
  struct Case {
    int32_t width, height, border, x, y;
  };
  // The x is 30 + (180 - width) / 2 rounded down: 201 gives 19, and a panel wider than the board
  // may start at -30. The panel ends one and a half borders above the board, rounded down: 74 - 30
  // - 9 = 35 and 74 - 10 - 7 = 57.
  const Case cases[] = {{200, 30, 6, 20, 35}, {201, 30, 6, 19, 35}, {300, 10, 5, -30, 57}};
  for (const Case& c : cases) {
    GamePtr game = laidOutGame();
    game->titleWidth = c.width;
    game->titleHeight = c.height;
    game->placeTitlePanel(c.border);
    EXPECT_EQ(game->titleX, c.x) << c.width;
    EXPECT_EQ(game->titleY, c.y) << c.width;
  }
}

TEST_F(BoardPictureTest, TimeBarUnderTheBoard) {
  struct Case {
    int32_t screenHeight, barY;
  };
  // 264 + 5/4 of 8 = 274 must stay below the screen height - 2 for the bar to move down by 2.
  for (Case c : {Case{320, 266}, Case{277, 266}, Case{276, 264}}) {
    GameResources::screenHeight = c.screenHeight;
    GamePtr game = laidOutGame();
    EXPECT_TRUE(game->placeTimeBar(10, 6, 8));
    EXPECT_EQ(game->barX, 40);
    EXPECT_EQ(game->barY, c.barY) << c.screenHeight;
    EXPECT_EQ(game->barWidth, 160);
    EXPECT_EQ(game->barHeight, 8);
  }
}

TEST_F(BoardPictureTest, NarrowBoardPreparesNoTimeBar) {
  // A width of 20 leaves exactly nothing between the two margins of 10, and the smaller widths
  // less than nothing.
  for (int32_t pixelWidth : {20, 19, 0}) {
    GamePtr game = laidOutGame();
    game->boardPixelWidth = pixelWidth;
    // Leftovers of an earlier level, which a refused placement must reset to 0.
    game->barWidth = 160;
    game->barHeight = 8;
    EXPECT_FALSE(game->placeTimeBar(10, 6, 8)) << pixelWidth;
    EXPECT_EQ(game->barWidth, 0);
    EXPECT_EQ(game->barHeight, 0);
  }
}

TEST_F(BoardPictureTest, BarImageIsRebuiltForAnotherSize) {
  GamePtr game = laidOutGame();
  game->boardPixelWidth = 100;
  game->placeTimeBar(10, 6, 8);
  // The bar is 100 - 20 = 80 wide here and 160 after the change. An image of the old size no
  // longer fits, which tells the caller to build another.
  EXPECT_TRUE(game->barImageFits(80, 8));
  game->boardPixelWidth = 180;  // a wider board in a later level
  game->placeTimeBar(10, 6, 8);
  EXPECT_FALSE(game->barImageFits(80, 8));
  EXPECT_TRUE(game->barImageFits(160, 8));
}

TEST_F(BoardPictureTest, CellPixelsFollowTheGeometry) {
  GamePtr game = laidOutGame();
  EXPECT_EQ(game->cellLeft(0), 30);
  EXPECT_EQ(game->cellLeft(8), 190);
  EXPECT_EQ(game->cellTop(2), 114);
}

TEST_F(BoardPictureTest, FrameOfARowOfTwo) {
  GamePtr game = new Game();
  // The border is 3 thick along the top and bottom and 2 at the sides, so strips start at 50 - 3 =
  // 47 and 100 - 2 = 98. Draws come cell by cell, strips before corners, and the side shared by
  // the cells at x = 110 gets none. The anchors push the outer corners away from the board.
  setBoard(*game, "..");
  game->cellSize = 10;
  game->boardX = 100;
  game->boardY = 50;
  std::vector<FrameDraw> expected = {
      strip(FrameDraw::kBorder, 100, 47, 10, 3),
      strip(FrameDraw::kBorderVertical, 98, 50, 2, 10),
      strip(FrameDraw::kBorder, 100, 60, 10, 3),
      corner(FrameDraw::kCornerTopLeft, 100, 50, FrameDraw::kAnchorBottomRight),
      corner(FrameDraw::kCornerBottomLeft, 100, 60, FrameDraw::kAnchorTopRight),
      strip(FrameDraw::kBorder, 110, 47, 10, 3),
      strip(FrameDraw::kBorder, 110, 60, 10, 3),
      strip(FrameDraw::kBorderVertical, 120, 50, 2, 10),
      corner(FrameDraw::kCornerTopRight, 120, 50, FrameDraw::kAnchorBottomLeft),
      corner(FrameDraw::kCornerBottomRight, 120, 60, FrameDraw::kAnchorTopLeft),
  };
  EXPECT_EQ(BoardFrame::plan(*game, 3, 2), expected);
}

TEST_F(BoardPictureTest, HoleGetsConcaveCornersInside) {
  GamePtr game = new Game();
  // The # is a hole in the middle cell, from 10 to 20 both ways since the board origin is left at
  // 0.
  setBoard(*game, ".../.#./...");
  game->cellSize = 10;
  std::vector<FrameDraw> draws = BoardFrame::plan(*game, 3, 2);
  int strips = 0;
  for (const FrameDraw& draw : draws) strips += draw.clipped ? 1 : 0;
  EXPECT_EQ(strips, 16);  // the outline and the four sides facing the hole
  // Twelve outline strips, four around the hole, four outer corners and four hole corners, with
  // the hole's corners last. Each of those is anchored at its own corner, so it is drawn into the
  // hole.
  ASSERT_EQ(draws.size(), 24u);
  std::vector<FrameDraw> holeCorners(draws.end() - 4, draws.end());
  std::vector<FrameDraw> expected = {
      corner(FrameDraw::kCornerTopLeft, 10, 10, FrameDraw::kAnchorTopLeft),
      corner(FrameDraw::kCornerTopRight, 20, 10, FrameDraw::kAnchorTopRight),
      corner(FrameDraw::kCornerBottomRight, 20, 20, FrameDraw::kAnchorBottomRight),
      corner(FrameDraw::kCornerBottomLeft, 10, 20, FrameDraw::kAnchorBottomLeft),
  };
  EXPECT_EQ(holeCorners, expected);
}
