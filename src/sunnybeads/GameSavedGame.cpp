// The progress game in play, kept in store "gsv" while it can be continued.
#include <optional>
#include <utility>

#include "CellState.h"
#include "CellType.h"
#include "Game.h"
#include "GameResources.h"
#include "GameSaveRecord.h"
#include "GameSaveStore.h"
#include "win/io/DDataInputStream.h"

namespace sunnybeads {

using zan::io::DDataInputStream;
using zan::io::DDataInputStreamPtr;
using zan::lang::DbyteArrayPtr;
using zan::lang::DString;
using zan::lang::DStringPtr;

namespace {

DStringPtr savedGameStore() {
  return new DString(u"gsv");
}

// The level as its file builds it, or nullopt when the file cannot be read.
std::optional<LevelFile> readLevelFile(int32_t level) {
  std::optional<LevelFile> file;
  GameSaveStore::absorbingFailures([&] {
    DDataInputStreamPtr in =
        new DDataInputStream(GameResources::openResource(LevelFile::resourceName(level)));
    file = LevelFile::read(in);
  });
  return file;
}

}  // namespace

bool Game::hasSavedGame() {
  return GameSaveStore::holdsRecord(savedGameStore());
}

void Game::saveGame() {
  if (arcade != 0) return;
  // A game that has ended cannot be continued; its save was deleted when it ended.
  if (gameState < GameSaveRecord::kFirstState || gameState > GameSaveRecord::kLastState) return;
  GameSaveStore::absorbingFailures(
      [&] { GameSaveStore::writeRecord(savedGameStore(), savedGameRecord()); });
}

bool Game::loadGame() {
  DbyteArrayPtr record;
  const bool read = GameSaveStore::absorbingFailures(
      [&] { record = GameSaveStore::readRecord(savedGameStore()); });
  if (!read || record.isNull()) return false;
  return restoreSavedGame(record);
}

void Game::deleteSavedGame() {
  GameSaveStore::deleteStore(savedGameStore());
}

DbyteArrayPtr Game::savedGameRecord() {
  return GameSaveRecord::of(*this).encode();
}

bool Game::restoreSavedGame(DbyteArrayPtr bytes) {
  std::optional<GameSaveRecord> record;
  GameSaveStore::absorbingFailures([&] { record = GameSaveRecord::decode(std::move(bytes)); });
  if (!record || record->level < 0 || record->level >= levelCount) {
    deleteSavedGame();
    return false;
  }
  const std::optional<LevelFile> file = readLevelFile(record->level);
  if (!file) return false;  // the save may be sound; its level is what cannot be read
  if (!record->fitsLevel(*file)) {
    deleteSavedGame();
    return false;
  }
  const bool started = GameSaveStore::absorbingFailures([&] { startLevel(record->level); });
  if (!started) return false;
  installSavedFields(*record);
  // The seeds are not kept: the restored board gets new ones, as after a spawn.
  drawNewSeeds();
  return true;
}

void Game::installSavedFields(const GameSaveRecord& record) {
  level = record.level;
  pointsAtLevelStart = record.pointsAtLevelStart;
  points = record.points;
  progress = record.progress;
  cursorX = record.cursorX;
  cursorY = record.cursorY;
  cursorShown = record.cursorShown;
  gameState = record.gameState;
  for (int32_t y = 0; y < boardHeight; ++y) {
    for (int32_t x = 0; x < boardWidth; ++x) {
      Cell* cell = cellAt(x, y);
      const GameSaveRecord::StoredCell& stored = record.cellAt(x, y);
      cell->setType(stored.type);
      cell->colour = stored.colour;
      cell->setState(CellState::kPlain);
    }
  }
}

}  // namespace sunnybeads
