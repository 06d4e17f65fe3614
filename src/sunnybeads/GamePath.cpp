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
  int32_t* at = pathNodeAtCell.get();
  for (int32_t y = 0; y < (cells > 0 ? boardHeight : 0); ++y) {
    const CellArray& row = *board.rawGet()->rawAt(y);
    for (int32_t x = 0; x < boardWidth; ++x) {
      const Cell* cell = row.rawAt(x);
      *at++ = cell != nullptr && cell->type == CellType::kEmpty ? kNone : kBlockedCell;
    }
  }
}

// The root's cell counts as free, whatever it holds: the only nodes next to it are its
// children, and no node goes back to its parent.
bool Game::collectFreeDirections(PathNode& node) {
  const int32_t* cells = pathNodeAtCell.get();
  const int32_t at = node.y * boardWidth + node.x;
  const PathNode* parent = node.parent;
  auto isFree = [&](int32_t cell, int32_t x, int32_t y) {
    return cells[cell] != kBlockedCell && (parent == nullptr || parent->x != x || parent->y != y);
  };
  int32_t count = 0;
  if (node.x > 0 && isFree(at - 1, node.x - 1, node.y)) {
    node.freeDirections[count++] = PathNode::kLeft;
  }
  if (node.y > 0 && isFree(at - boardWidth, node.x, node.y - 1)) {
    node.freeDirections[count++] = PathNode::kUp;
  }
  if (node.x + 1 < boardWidth && isFree(at + 1, node.x + 1, node.y)) {
    node.freeDirections[count++] = PathNode::kRight;
  }
  if (node.y + 1 < boardHeight && isFree(at + boardWidth, node.x, node.y + 1)) {
    node.freeDirections[count++] = PathNode::kDown;
  }
  node.freeDirectionCount = count;
  return count > 0;
}

void Game::expandPathNode(PathNode& node) {
  for (int32_t i = 0; i < node.freeDirectionCount; ++i) {
    const int32_t x = PathNode::stepX(node.x, node.freeDirections[i]);
    const int32_t y = PathNode::stepY(node.y, node.freeDirections[i]);
    int32_t& nodeAtCell = pathNodeAtCell[y * boardWidth + x];
    if (nodeAtCell >= 0) continue;
    // Every node has a cell of its own, so the buffer of one node per cell never overflows.
    nodeAtCell = pathNodeCount;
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
  const int32_t node = pathNodeAtCell[y * boardWidth + x];
  return node >= 0 && node < pathNodeCount ? node : kNone;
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
