// Feeds arbitrary bytes to the level start as a level file, after a good level. A refused file
// must raise an I/O failure and leave the good level exactly as it was; an accepted one must
// give a board the rules can play, so each accepted board is swept, given moods and searched.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "CellState.h"
#include "CellType.h"
#include "Game.h"
#include "GameResources.h"
#include "support/FuzzBytes.h"
#include "support/Survives.h"
#include "win/io/DByteArrayInputStream.h"

using namespace sunnybeads;
using namespace zan::lang;

namespace {

constexpr uint8_t kGoodLevel[] = {3, 3,  0, 1, 5,    3,    0, 0, 0x75, 0x30, 0, 0, 0, 100, 3,
                                  0, 50, 0, 0, 0x13, 0x88, 1, 1, 1,    1,    0, 1, 1, 1,   1};
std::vector<uint8_t> fuzzLevel;

using fuzzing::arrayOf;
using fuzzing::check;
using fuzzing::survives;

// "0.bin" is the good level, "1.bin" the input.
zan::io::DInputStreamPtr openLevel(DStringPtr name) {
  if (name->view() == u"0.bin")
    return new zan::io::DByteArrayInputStream(arrayOf(kGoodLevel, sizeof kGoodLevel));
  return new zan::io::DByteArrayInputStream(arrayOf(fuzzLevel.data(), fuzzLevel.size()));
}

void playOn(Game& game) {
  int seeds = 0;
  for (int32_t y = 0; y < game.boardHeight; ++y) {
    for (int32_t x = 0; x < game.boardWidth; ++x) {
      Cell* cell = game.cellAt(x, y);
      check(cell != nullptr && cell->x == x && cell->y == y);
      check(cell->type >= CellType::kHole && cell->type <= CellType::kPiece);
      if (cell->state == CellState::kSeed) ++seeds;
    }
  }
  check(seeds <= game.piecesPerTurn && game.nextPieces->length() == game.piecesPerTurn);
  check(game.cursorX >= 0 && game.cursorX < game.boardWidth);
  check(game.cursorY >= 0 && game.cursorY < game.boardHeight);
  game.sweepFigures();
  game.updateRunMoods(0);
  game.updateRunMoods(1);
  game.updateClusterMoods();
  int32_t x = 0, y = 0;
  if (game.findFirstCellOfType(0, 0, CellType::kPiece, x, y)) {
    game.selectedX = x;
    game.selectedY = y;
    if (game.findPath(game.boardWidth - 1, game.boardHeight - 1)) {
      check(game.path->length() == game.pathNodes[game.pathFoundNode].depth + 2);
    }
    check(game.pathNodeCount <= game.pathNodeCapacity);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 16) return 0;
  fuzzLevel.assign(data, data + size);
  GameResources::opener = openLevel;
  GamePtr game = new Game();
  game->random = new zan::util::DRandom(static_cast<uint32_t>(size));
  game->cellSize = 16;
  game->startLevel(0);
  CellArray2dPtr goodBoard = game->board;
  uint64_t seed = game->random->seed();
  if (!survives([&] { game->startLevel(1); }, kIOException)) {
    check(game->board == goodBoard && game->boardWidth == 3 && game->random->seed() == seed);
    return 0;
  }
  playOn(*game);
  return 0;
}
