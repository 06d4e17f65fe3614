// Breadth-first path search over empty cells. Nodes of one depth are tested and expanded from
// the most recently created to the earliest, which decides between routes of equal length.
// The node buffer and an index of the node on each cell live from one search to the next, so a
// search allocates only its route and finds a cell's node without scanning the nodes.
#include <algorithm>

#include "CellType.h"
#include "Game.h"

namespace sunnybeads {

bool Game::findPath(int32_t x, int32_t y) {
  path = nullptr;
  pathFoundNode = kNone;
  preparePathBuffers();
  pathNodeCount = 0;
  // A start off the board could lead onto it and need one node more than there are cells.
  if (!isOnBoard(selectedX, selectedY)) return false;

  PathNode& root = pathNodes[0];
  root.parent = nullptr;
  root.x = selectedX;
  root.y = selectedY;
  root.depth = 0;
  root.index = 0;
  pathNodeAtCell[selectedY * boardWidth + selectedX] = 0;
  pathNodeCount = 1;
  if (!collectFreeDirections(root)) return false;

  for (int32_t depth = 0; depth < pathNodeCapacity; ++depth) {
    bool anyFree = false;
    for (int32_t i = pathNodeCount - 1; i >= 0 && pathNodes[i].depth == depth; --i) {
      if (pathNodes[i].leadsTo(x, y)) {
        pathFoundNode = i;
        buildRoute(pathNodes[i]);
        return true;
      }
      anyFree |= pathNodes[i].freeDirectionCount > 0;
    }
    if (!anyFree) return false;
    for (int32_t i = pathNodeCount - 1; i >= 0 && pathNodes[i].depth == depth; --i) {
      expandPathNode(pathNodes[i]);
    }
  }
  return false;
}

void Game::preparePathBuffers() {
  const int32_t cells = isOnBoard(0, 0) ? boardWidth * boardHeight : 0;
  if (pathNodes == nullptr || pathNodeAtCell == nullptr || pathNodeCapacity != cells) {
    pathNodes = std::make_unique<PathNode[]>(static_cast<size_t>(cells));
    for (int32_t i = 0; i < cells; ++i) pathNodes[i].reset();
    pathNodeAtCell = std::make_unique<int32_t[]>(static_cast<size_t>(cells));
    pathNodeCapacity = cells;
  }
  std::fill_n(pathNodeAtCell.get(), cells, kNone);
}

bool Game::collectFreeDirections(PathNode& node) {
  node.freeDirectionCount = 0;
  for (int32_t direction = 0; direction < PathNode::kDirectionCount; ++direction) {
    int32_t x = PathNode::stepX(node.x, direction);
    int32_t y = PathNode::stepY(node.y, direction);
    if (node.parent != nullptr && node.parent->x == x && node.parent->y == y) continue;
    Cell* cell = cellAt(x, y);
    if (cell == nullptr || cell->type != CellType::kEmpty) continue;
    node.freeDirections[node.freeDirectionCount++] = direction;
  }
  return node.freeDirectionCount > 0;
}

void Game::expandPathNode(PathNode& node) {
  for (int32_t i = 0; i < node.freeDirectionCount; ++i) {
    int32_t x = PathNode::stepX(node.x, node.freeDirections[i]);
    int32_t y = PathNode::stepY(node.y, node.freeDirections[i]);
    if (findPathNode(x, y) != kNone) continue;
    // Every node has a cell of its own, so the buffer of one node per cell never overflows.
    pathNodeAtCell[y * boardWidth + x] = pathNodeCount;
    PathNode& child = pathNodes[pathNodeCount];
    child.parent = &node;
    child.x = x;
    child.y = y;
    child.depth = node.depth + 1;
    child.index = pathNodeCount;
    collectFreeDirections(child);
    ++pathNodeCount;
  }
}

int32_t Game::findPathNode(int32_t x, int32_t y) {
  if (!isOnBoard(x, y) || pathNodeAtCell == nullptr) return kNone;
  return pathNodeAtCell[y * boardWidth + x];
}

void Game::buildRoute(const PathNode& found) {
  int32_t chain = found.depth + 1;
  path = new zan::lang::DintArray(chain + 1);
  int32_t* entries = path->data();
  int32_t at = chain;
  for (const PathNode* node = &found; node != nullptr; node = node->parent) {
    entries[at--] = node->index;
  }
}

}  // namespace sunnybeads
