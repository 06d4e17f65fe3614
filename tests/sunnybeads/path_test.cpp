/*
 * Runs the route search of a Game on small boards and checks the nodes it leaves behind. Each test
 * fills a board from text, sets the selected cell by hand and calls findPath with a target; the
 * search starts from that selection, so it has to be set first. The answer is then read from the
 * game: path holds node indices, pathNodes turns them into cells, and pathFoundNode is the node
 * from which the target was reached. A found path begins with the start node twice and ends one
 * cell before the target.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Game.h"
#include "sunnybeads/support/BoardText.h"

using sunnybeads::Game;
using sunnybeads::GamePtr;
using sunnybeads::PathNode;
using sunnybeads::test::setBoard;

namespace {

using CellXY = std::pair<int32_t, int32_t>;

// A corridor one cell wide winding inwards from the top-left corner to the centre (4, 4): the
// longest route a 9 x 9 board allows with walls between the rings.
constexpr const char* kSpiral =
    "R......../"
    "########./"
    ".......#./"
    ".#####.#./"
    ".#...#.#./"
    ".#.###.#./"
    ".#.....#./"
    ".#######./"
    ".........";

constexpr const char* kEmptyWithCornerPiece =
    "R......../........./........./........./........./"
    "........./........./........./.........";

GamePtr boardWithSelection(const char* rows, int32_t x, int32_t y) {
  GamePtr game = new Game();
  setBoard(*game, rows);
  game->selectedX = x;
  game->selectedY = y;
  return game;
}

// Needs a search that has succeeded: a failed one leaves path null, so callers check the result of
// findPath first.
std::vector<int32_t> routeOf(const Game& game) {
  std::vector<int32_t> route;
  for (int32_t i = 0; i < game.path->length(); ++i) route.push_back(game.path->elementAt(i));
  return route;
}

std::vector<CellXY> routeCells(const Game& game) {
  std::vector<CellXY> cells;
  for (int32_t index : routeOf(game)) {
    cells.emplace_back(game.pathNodes[index].x, game.pathNodes[index].y);
  }
  return cells;
}

// Sum of the column and row distances: (3, 4) and (4, 4) give 1, a diagonal neighbour gives 2 and
// the same cell 0.
bool adjacent(CellXY a, CellXY b) {
  return std::abs(a.first - b.first) + std::abs(a.second - b.second) == 1;
}

struct PathCase {
  const char* name;
  const char* board;
  CellXY start;
  CellXY target;
  std::vector<CellXY> route;  // empty: no path
};

// Two steps to the right give start, start, (1, 0), since the target (2, 0) is left out. Where
// several routes are equally short, as from corner to corner, the case fixes which one the search
// has to choose.
const PathCase kPaths[] = {
    {"Neighbour", "R..", {0, 0}, {1, 0}, {{0, 0}, {0, 0}}},
    {"TwoToTheRight", "R..", {0, 0}, {2, 0}, {{0, 0}, {0, 0}, {1, 0}}},
    {"CornerToCornerDownThenRight",
     "R../.../...",
     {0, 0},
     {2, 2},
     {{0, 0}, {0, 0}, {0, 1}, {0, 2}, {1, 2}}},
    {"AroundHoles",
     "R#../.#../....",
     {0, 0},
     {2, 0},
     {{0, 0}, {0, 0}, {0, 1}, {0, 2}, {1, 2}, {2, 2}, {2, 1}}},
    {"SeedIsEmpty", "Rs.", {0, 0}, {1, 0}, {{0, 0}, {0, 0}}},
    {"ThroughASeed", "Rs.", {0, 0}, {2, 0}, {{0, 0}, {0, 0}, {1, 0}}},
    {"PiecesBlockTheWay", "R.G./..G./GGG.", {0, 0}, {3, 2}, {}},
    {"HoleTargetAmongEmptyCells", "R../.#./...", {0, 0}, {1, 1}, {}},
    {"PieceTarget", "R.G", {0, 0}, {2, 0}, {}},
    {"TargetOffTheBoard", "R..", {0, 0}, {3, 0}, {}},
    {"EnclosedByPiecesHolesAndEdge", "GRG/.#./...", {1, 0}, {0, 1}, {}},
};

class PathTest : public ::testing::TestWithParam<PathCase> {};

}  // namespace

TEST_P(PathTest, FindsTheRoute) {
  const PathCase& c = GetParam();
  GamePtr game = boardWithSelection(c.board, c.start.first, c.start.second);
  bool found = game->findPath(c.target.first, c.target.second);
  ASSERT_EQ(found, !c.route.empty());
  if (!found) {
    EXPECT_EQ(game->pathFoundNode, -1);
    EXPECT_TRUE(game->path.isNull());
    return;
  }
  EXPECT_EQ(routeCells(*game), c.route);
  // For a neighbouring target both ends are node 0: the target gets no node, so the start itself
  // is the one that found it.
  EXPECT_EQ(game->path->elementAt(0), 0);
  EXPECT_EQ(game->path->elementAt(game->path->length() - 1), game->pathFoundNode);
}

INSTANTIATE_TEST_SUITE_P(Boards, PathTest, ::testing::ValuesIn(kPaths),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PathSearchTest, CornerToCornerRouteHoldsTheNodeIndicesOfTheCheck) {
  GamePtr game = boardWithSelection("R../.../...", 0, 0);
  ASSERT_TRUE(game->findPath(2, 2));
  // The eight nodes lie at depths 0, 1, 1, 2, 2, 2, 3, 3, so 0, 2, 4 and 7 take one node from each
  // depth.
  EXPECT_EQ(routeOf(*game), (std::vector<int32_t>{0, 0, 2, 4, 7}));
  EXPECT_EQ(game->pathNodeCount, 8);  // node 8 would be (2, 2) itself: never created
  EXPECT_EQ(game->pathNodeCapacity, 9);
}

TEST(PathSearchTest, EnclosedPieceAnswersAtOnce) {
  GamePtr game = boardWithSelection("GRG/.G.", 1, 0);
  EXPECT_FALSE(game->findPath(0, 1));
  EXPECT_EQ(game->pathNodeCount, 1);
}

TEST(PathSearchTest, FailedSearchForgetsThePreviousRoute) {
  GamePtr game = boardWithSelection("R..#.", 0, 0);
  ASSERT_TRUE(game->findPath(2, 0));
  EXPECT_FALSE(game->findPath(4, 0));
  EXPECT_EQ(game->pathFoundNode, -1);
  EXPECT_TRUE(game->path.isNull());
}

TEST(PathSearchTest, NoSelectionFindsNothing) {
  GamePtr game = boardWithSelection("...", -1, -1);
  EXPECT_FALSE(game->findPath(0, 0));
  game->selectedX = -1;
  // (0, 0) is empty and right beside (-1, 0), so checking only the neighbour's position would let
  // the search start from outside.
  game->selectedY = 0;  // next to the board: must not walk onto it
  EXPECT_FALSE(game->findPath(1, 0));
}

TEST(PathSearchTest, LongestRouteOnASpiral) {
  GamePtr game = boardWithSelection(kSpiral, 0, 0);
  ASSERT_TRUE(game->findPath(4, 4));
  std::vector<CellXY> cells = routeCells(*game);
  ASSERT_EQ(cells.size(), 49u);  // 48 steps along the corridor, the start counted twice
  EXPECT_EQ(cells[0], cells[1]);
  std::set<CellXY> distinct(cells.begin() + 1, cells.end());
  EXPECT_EQ(distinct.size(), 48u);
  // Starts at 2 because entries 0 and 1 are the same cell, at distance 0.
  for (size_t i = 2; i < cells.size(); ++i) EXPECT_TRUE(adjacent(cells[i - 1], cells[i])) << i;
  EXPECT_TRUE(adjacent(cells.back(), CellXY{4, 4}));
  EXPECT_EQ(cells.back(), (CellXY{3, 4}));
}

TEST(PathSearchTest, NodesKeepTheirInvariants) {
  for (const char* rows : {kSpiral, kEmptyWithCornerPiece}) {
    GamePtr game = boardWithSelection(rows, 0, 0);
    game->findPath(8, 8);
    ASSERT_LE(game->pathNodeCount, game->pathNodeCapacity);
    std::set<CellXY> cells;
    for (int32_t i = 0; i < game->pathNodeCount; ++i) {
      const PathNode& node = game->pathNodes[i];
      EXPECT_EQ(node.index, i);
      // The start has no parent, so depths are compared from node 1 on. Depths that never fall
      // along the array mean that cells are visited nearest first, which is what makes the route a
      // shortest one.
      if (i > 0) {
        EXPECT_GE(node.depth, game->pathNodes[i - 1].depth);
        EXPECT_EQ(node.depth, node.parent->depth + 1);
      }
      // insert reports false for a cell already in the set, so a cell given two nodes fails here.
      EXPECT_TRUE(cells.insert({node.x, node.y}).second);
    }
  }
}

TEST(PathNodeTest, ResetAndLeadsTo) {
  PathNode node;
  node.reset();
  EXPECT_EQ(node.parent, nullptr);
  EXPECT_EQ(node.index, -1);
  EXPECT_EQ(node.freeDirectionCount, 0);
  EXPECT_FALSE(node.leadsTo(0, 0));
  node.x = 3;
  node.y = 3;
  node.freeDirections[0] = PathNode::kUp;
  node.freeDirections[1] = PathNode::kDown;
  // Down is stored but lies past the count, as a leftover entry would.
  node.freeDirectionCount = 1;
  EXPECT_TRUE(node.leadsTo(3, 2));
  EXPECT_FALSE(node.leadsTo(3, 4));  // beyond the count
}
