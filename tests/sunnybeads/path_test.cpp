/*
 * Checks findPath against expected routes on small boards, against a slower reference search on
 * random and large ones, and against rules the node array must keep. A test sets the board and the
 * selected cell, calls findPath with the target, then reads pathFoundNode, path and pathNodes. A
 * route holds node indices with the start twice at the front, and it stops on the cell before the
 * target. formerSearch makes its nodes in the order expected of the game, so expectSameSearch can
 * compare index by index, down to parents and depths.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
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

// path is null after a failed search, so call this only when findPath returned true.
std::vector<int32_t> routeOf(const Game& game) {
  std::vector<int32_t> route;
  for (int32_t i = 0; i < game.path->length(); ++i) route.push_back(game.path->elementAt(i));
  return route;
}

// The indices belong to the node array of the same search, so read the cells before searching
// again on this game.
std::vector<CellXY> routeCells(const Game& game) {
  std::vector<CellXY> cells;
  for (int32_t index : routeOf(game)) {
    cells.emplace_back(game.pathNodes[index].x, game.pathNodes[index].y);
  }
  return cells;
}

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

// A route has the found node's depth plus two entries. For TwoToTheRight the search stops at (1,
// 0), depth 1, which borders the target, giving three entries: the start twice, then (1, 0).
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

// A board as rows of symbols, in the notation of setBoard.
struct TextBoard {
  int32_t width = 0;
  int32_t height = 0;
  std::string cells;  // row by row, no separators

  // Answering false off the board keeps the search inside it and makes a target out there
  // unreachable. Seeds count as empty.
  bool isEmptyAt(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    const char symbol = cells[static_cast<size_t>(y * width + x)];
    return symbol == '.' || symbol == 's';
  }
  std::string rows() const {
    std::string out;
    for (int32_t y = 0; y < height; ++y) {
      if (y > 0) out += '/';
      out += cells.substr(static_cast<size_t>(y * width), static_cast<size_t>(width));
    }
    return out;
  }
};

struct ReferenceNode {
  // Index into nodes, -1 for the start; a pointer would break when the vector grows.
  int32_t parent;
  int32_t x;
  int32_t y;
  int32_t depth;
  // Directions are numbered 0 left, 1 up, 2 right, 3 down, and the one back to the parent is left
  // out. Some may lead to cells that already have a node.
  std::vector<int32_t> freeDirections;
};

struct ReferenceSearch {
  bool found = false;
  int32_t foundNode = -1;
  std::vector<ReferenceNode> nodes;
  std::vector<int32_t> route;
};

// The search as it was first written, kept to hold the game's routes to: every neighbour is
// looked up by scanning the nodes made so far from the last to the first.
ReferenceSearch formerSearch(const TextBoard& board, CellXY start, CellXY target) {
  ReferenceSearch search;
  std::vector<ReferenceNode>& nodes = search.nodes;
  // No node is made here, so the game too must report a node count of 0 for a start off the board.
  if (start.first < 0 || start.second < 0 || start.first >= board.width ||
      start.second >= board.height) {
    return search;
  }
  auto step = [](int32_t x, int32_t y, int32_t direction) {
    // This order settles the numbering of the nodes and with it which of several equally short
    // routes wins.
    constexpr int32_t kDx[] = {-1, 0, 1, 0};
    constexpr int32_t kDy[] = {0, -1, 0, 1};
    return CellXY{x + kDx[direction], y + kDy[direction]};
  };
  auto makeNode = [&](int32_t parent, int32_t x, int32_t y, int32_t depth) {
    ReferenceNode node{parent, x, y, depth, {}};
    for (int32_t direction = 0; direction < 4; ++direction) {
      const CellXY next = step(x, y, direction);
      // Without this skip a search from an empty cell back to itself would succeed by stepping out
      // and returning.
      if (parent >= 0 && nodes[static_cast<size_t>(parent)].x == next.first &&
          nodes[static_cast<size_t>(parent)].y == next.second) {
        continue;
      }
      if (board.isEmptyAt(next.first, next.second)) node.freeDirections.push_back(direction);
    }
    nodes.push_back(node);
  };
  auto nodeAt = [&](CellXY cell) {
    for (int32_t i = static_cast<int32_t>(nodes.size()) - 1; i >= 0; --i) {
      if (nodes[static_cast<size_t>(i)].x == cell.first &&
          nodes[static_cast<size_t>(i)].y == cell.second) {
        return i;
      }
    }
    return -1;
  };
  auto leadsToTarget = [&](const ReferenceNode& node) {
    for (int32_t direction : node.freeDirections) {
      // The target is recognised from a neighbour and gets no node. A piece or hole as target is
      // never found, since no free direction leads to it.
      if (step(node.x, node.y, direction) == target) return true;
    }
    return false;
  };
  makeNode(-1, start.first, start.second, 0);
  if (nodes[0].freeDirections.empty()) return search;
  // A shortest route cannot have more steps than the board has cells, so this bound never cuts a
  // search short.
  for (int32_t depth = 0; depth < board.width * board.height; ++depth) {
    // Nodes of one depth lie together at the end, so walking back from here until the depth
    // changes covers exactly that level. The value is fixed before new nodes are added.
    const int32_t last = static_cast<int32_t>(nodes.size()) - 1;
    bool anyFree = false;
    for (int32_t i = last; i >= 0 && nodes[static_cast<size_t>(i)].depth == depth; --i) {
      if (leadsToTarget(nodes[static_cast<size_t>(i)])) {
        search.found = true;
        search.foundNode = i;
        // The chain from a node at depth d back to the start has d + 1 nodes, and the extra slot
        // in front keeps 0, the start's index. With node 7 at depth 3 and parents 4, 2, 0, slots 4
        // to 1 are filled and the route is 0, 0, 2, 4, 7.
        search.route.assign(static_cast<size_t>(depth) + 2, 0);
        size_t at = search.route.size() - 1;
        for (int32_t n = i; n >= 0; n = nodes[static_cast<size_t>(n)].parent) {
          search.route[at--] = n;
        }
        return search;
      }
      anyFree |= !nodes[static_cast<size_t>(i)].freeDirections.empty();
    }
    // If the free directions lead only to known cells, the next depth has no nodes and the search
    // ends here one round later.
    if (!anyFree) return search;
    for (int32_t i = last; i >= 0 && nodes[static_cast<size_t>(i)].depth == depth; --i) {
      // A copy, because makeNode appends to nodes and may move them; from is fetched anew for each
      // direction for the same reason.
      const std::vector<int32_t> directions = nodes[static_cast<size_t>(i)].freeDirections;
      for (int32_t direction : directions) {
        const ReferenceNode& from = nodes[static_cast<size_t>(i)];
        const CellXY next = step(from.x, from.y, direction);
        if (nodeAt(next) < 0) makeNode(i, next.first, next.second, depth + 1);
      }
    }
  }
  return search;
}

// The game's answer, its nodes and its route against the former search on the same board.
void expectSameSearch(Game& game, const TextBoard& board, CellXY start, CellXY target) {
  SCOPED_TRACE(board.rows() + " from " + std::to_string(start.first) + "," +
               std::to_string(start.second) + " to " + std::to_string(target.first) + "," +
               std::to_string(target.second));
  const ReferenceSearch expected = formerSearch(board, start, target);
  setBoard(game, board.rows());
  game.selectedX = start.first;
  game.selectedY = start.second;
  ASSERT_EQ(game.findPath(target.first, target.second), expected.found);
  EXPECT_EQ(game.pathFoundNode, expected.foundNode);
  ASSERT_EQ(game.pathNodeCount, static_cast<int32_t>(expected.nodes.size()));
  for (int32_t i = 0; i < game.pathNodeCount; ++i) {
    const PathNode& node = game.pathNodes[i];
    const ReferenceNode& want = expected.nodes[static_cast<size_t>(i)];
    ASSERT_EQ(CellXY(node.x, node.y), CellXY(want.x, want.y)) << "node " << i;
    ASSERT_EQ(node.depth, want.depth) << "node " << i;
    ASSERT_EQ(node.parent == nullptr ? -1 : node.parent->index, want.parent) << "node " << i;
  }
  if (expected.found) {
    EXPECT_EQ(routeOf(game), expected.route);
  } else {
    EXPECT_TRUE(game.path.isNull());
  }
}

TextBoard randomBoard(std::mt19937& random, int32_t width, int32_t height) {
  static constexpr double kHoleShares[] = {0.0, 0.1, 0.3};
  static constexpr double kPieceShares[] = {0.0, 0.15, 0.3, 0.5};
  const double holes = kHoleShares[random() % 3];
  const double pieces = kPieceShares[random() % 4];
  std::uniform_real_distribution<double> share(0.0, 1.0);
  TextBoard board{width, height, {}};
  for (int32_t i = 0; i < width * height; ++i) {
    const double draw = share(random);
    // One draw is split into bands: with holes 0.1 and pieces 0.3, below 0.1 is a hole, below 0.4
    // a piece, and about an eighth of the rest are seeds.
    board.cells += draw < holes            ? '#'
                   : draw < holes + pieces ? "RGBYP"[random() % 5]
                   : random() % 8 == 0     ? 's'
                                           : '.';
  }
  return board;
}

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
  EXPECT_EQ(game->path->elementAt(0), 0);
  EXPECT_EQ(game->path->elementAt(game->path->length() - 1), game->pathFoundNode);
}

INSTANTIATE_TEST_SUITE_P(Boards, PathTest, ::testing::ValuesIn(kPaths),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PathSearchTest, CornerToCornerRouteHoldsTheNodeIndicesOfTheCheck) {
  GamePtr game = boardWithSelection("R../.../...", 0, 0);
  ASSERT_TRUE(game->findPath(2, 2));
  // Nodes 6 at (2, 1) and 7 at (1, 2) both border the target at depth 3. The newest is tested
  // first, so the route goes down and then right.
  EXPECT_EQ(routeOf(*game), (std::vector<int32_t>{0, 0, 2, 4, 7}));
  EXPECT_EQ(game->pathNodeCount, 8);  // node 8 would be (2, 2) itself: never created
  EXPECT_EQ(game->pathNodeCapacity, 9);
}

TEST(PathSearchTest, EnclosedPieceAnswersAtOnce) {
  GamePtr game = boardWithSelection("GRG/.G.", 1, 0);
  EXPECT_FALSE(game->findPath(0, 1));
  // Just the start was made: pieces stand left, right and below, so the target is not even looked
  // at.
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
      if (i > 0) {
        // Depth may not fall along the array, or a level would no longer be one unbroken block.
        EXPECT_GE(node.depth, game->pathNodes[i - 1].depth);
        EXPECT_EQ(node.depth, node.parent->depth + 1);
      }
      EXPECT_TRUE(cells.insert({node.x, node.y}).second);
    }
  }
}

// One game searches every board in turn, so each search also reuses what the searches before
// it left behind, on boards of the same size and of other sizes.
TEST(PathSearchTest, RoutesAreThoseOfTheFormerSearchOnRandomBoards) {
  std::mt19937 random(20270104);
  GamePtr game = new Game();
  for (int board = 0; board < 3000; ++board) {
    const int32_t width = 1 + static_cast<int32_t>(random() % 12);
    const int32_t height = 1 + static_cast<int32_t>(random() % 12);
    const TextBoard cells = randomBoard(random, width, height);
    // Starts and targets one cell beyond the board included.
    auto draw = [&](int32_t side) { return static_cast<int32_t>(random() % (side + 2)) - 1; };
    for (int search = 0; search < 3; ++search) {
      // draw gives -1 to side inclusive, so for side 3 it is -1 to 3. A start may also be a hole
      // or an empty cell, or equal the target.
      expectSameSearch(*game, cells, {draw(width), draw(height)}, {draw(width), draw(height)});
      // A failed ASSERT leaves only expectSameSearch, so the loop has to stop itself.
      if (HasFatalFailure()) return;
    }
  }
}

// The largest board a level file allows: from corner to corner when it is empty, and across it
// among holes and pieces.
TEST(PathSearchTest, RoutesAreThoseOfTheFormerSearchOnTheLargestBoard) {
  constexpr int32_t kSide = 127;
  std::mt19937 random(127);
  GamePtr game = new Game();
  TextBoard empty{kSide, kSide, std::string(kSide * kSide, '.')};
  empty.cells[0] = 'R';
  expectSameSearch(*game, empty, {0, 0}, {kSide - 1, kSide - 1});
  ASSERT_FALSE(game->path.isNull());
  // The corners are 252 steps apart; the found node lies at depth 251, and two more entries make
  // 253.
  EXPECT_EQ(game->path->length(), 2 * (kSide - 1) + 1);
  TextBoard scattered = empty;
  // Leaves out both corners, the start piece and the target, so neither is overwritten.
  for (size_t i = 1; i + 1 < scattered.cells.size(); ++i) {
    if (random() % 6 == 0) scattered.cells[i] = random() % 2 == 0 ? '#' : 'G';
  }
  expectSameSearch(*game, scattered, {0, 0}, {kSide - 1, kSide - 1});
  // Guards against the scattered blocks closing off the start early, which would make the
  // comparison trivial: more than 8064 of the 16129 cells must get a node.
  EXPECT_GT(game->pathNodeCount, kSide * kSide / 2);
  expectSameSearch(*game, scattered, {0, 0}, {kSide / 2, kSide - 1});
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
  // Two directions are stored but one counts: up from (3, 3) reaches (3, 2), while down is
  // ignored.
  node.freeDirectionCount = 1;
  EXPECT_TRUE(node.leadsTo(3, 2));
  EXPECT_FALSE(node.leadsTo(3, 4));  // beyond the count
}
