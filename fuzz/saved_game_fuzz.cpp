// Feeds arbitrary bytes to the restoring of a saved game, over a game that is already playing a
// level. A refused record must leave that game exactly as it was; an accepted one must give a
// board of its level that the rules can play, and must save back to the same fields and cells.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "CellState.h"
#include "CellType.h"
#include "Game.h"
#include "GameResources.h"
#include "GameSaveRecord.h"
#include "support/FuzzBytes.h"
#include "support/OwnFolder.h"
#include "support/Survives.h"
#include "win/io/DByteArrayInputStream.h"

using namespace sunnybeads;
using namespace zan::lang;

namespace {

// Level 0: 3 x 3 with a hole in the middle, 5 colours, 3 pieces a turn. Level 1: 4 x 2 of empty
// cells, 2 colours, 1 piece a turn.
constexpr uint8_t kLevel0[] = {3, 3,  0, 1, 5,    3,    0, 0, 0x75, 0x30, 0, 0, 0, 100, 3,
                               0, 50, 0, 0, 0x13, 0x88, 1, 1, 1,    1,    0, 1, 1, 1,   1};
constexpr uint8_t kLevel1[] = {4, 2,  0, 0, 2,    1,    0, 0, 0x75, 0x30, 0, 0, 0, 100, 3,
                               0, 50, 0, 0, 0x13, 0x88, 1, 1, 1,    1,    1, 1, 1, 1};

using fuzzing::arrayOf;
using fuzzing::check;

zan::io::DInputStreamPtr openLevel(DStringPtr name) {
  if (name->view() == u"0.bin")
    return new zan::io::DByteArrayInputStream(arrayOf(kLevel0, sizeof kLevel0));
  if (name->view() == u"1.bin")
    return new zan::io::DByteArrayInputStream(arrayOf(kLevel1, sizeof kLevel1));
  return nullptr;
}

// A refused record deletes the stored game: keep the record stores in a folder of their own.
void useOwnFolders() {
  static bool set = false;
  if (set) return;
  set = true;
  setenv("XDG_CONFIG_HOME", fuzzing::ownFolder().c_str(), 1);
  setenv("XDG_DATA_HOME", fuzzing::ownFolder().c_str(), 1);
}

struct Snapshot {
  int32_t level, points, pointsAtLevelStart, cursorX, cursorY, gameState, width, height;
  int64_t progress;
  uint8_t cursorShown;
  uint64_t seed;
  const void* board;
  bool operator==(const Snapshot&) const = default;
};

Snapshot snapshotOf(const Game& game) {
  return {game.level,    game.points,      game.pointsAtLevelStart, game.cursorX,
          game.cursorY,  game.gameState,   game.boardWidth,         game.boardHeight,
          game.progress, game.cursorShown, game.random->seed(),     game.board.rawGet()};
}

void checkRestored(Game& game, const uint8_t* data, size_t size) {
  int seeds = 0;
  for (int32_t y = 0; y < game.boardHeight; ++y) {
    for (int32_t x = 0; x < game.boardWidth; ++x) {
      const Cell* cell = game.cellAt(x, y);
      check(cell->type >= CellType::kHole && cell->type <= CellType::kPiece);
      check(cell->colour >= 0 && cell->colour < game.colourCount);
      if (cell->state == CellState::kSeed) {
        check(cell->type == CellType::kEmpty);
        ++seeds;
      } else {
        check(cell->state == CellState::kPlain);
      }
    }
  }
  check(seeds <= game.piecesPerTurn);
  check(game.cellAt(game.cursorX, game.cursorY) != nullptr);
  check(game.cellAt(game.cursorX, game.cursorY)->type != CellType::kHole);
  check(game.gameState >= GameSaveRecord::kFirstState &&
        game.gameState <= GameSaveRecord::kLastState);

  // Saving again gives the record back, but for the cursor flag (any non-zero byte is 1) and the
  // colours under the seeds drawn anew.
  DbyteArrayPtr again = game.savedGameRecord();
  check(static_cast<size_t>(again->length()) == size);
  for (size_t i = 0; i < size; ++i) {
    const uint8_t stored = again->elementAt(static_cast<int32_t>(i));
    if (i == 28) {
      check(stored == (data[i] != 0 ? 1 : 0));
    } else if (i >= GameSaveRecord::kHeaderBytes && (i - GameSaveRecord::kHeaderBytes) % 2 == 1) {
      const int32_t cellIndex = static_cast<int32_t>((i - GameSaveRecord::kHeaderBytes) / 2);
      const Cell* cell = game.cellAt(cellIndex % game.boardWidth, cellIndex / game.boardWidth);
      check(cell->state == CellState::kSeed || stored == data[i]);
    } else {
      check(stored == data[i]);
    }
  }
}

void playOn(Game& game) {
  game.sweepFigures();
  game.updateRunMoods(0);
  game.updateRunMoods(1);
  game.updateClusterMoods();
  int32_t x = 0, y = 0;
  if (game.findFirstCellOfType(0, 0, CellType::kPiece, x, y)) {
    game.selectedX = x;
    game.selectedY = y;
    game.findPath(game.boardWidth - 1, game.boardHeight - 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 16) return 0;
  useOwnFolders();
  GameResources::opener = openLevel;
  GamePtr game = new Game();
  game->random = new zan::util::DRandom(static_cast<uint32_t>(size));
  game->cellSize = 16;
  game->levelCount = 2;
  game->startLevel(0);
  game->gameState = 0;
  const Snapshot before = snapshotOf(*game);
  if (!game->restoreSavedGame(arrayOf(data, size))) {
    check(snapshotOf(*game) == before);
    return 0;
  }
  checkRestored(*game, data, size);
  playOn(*game);
  return 0;
}
