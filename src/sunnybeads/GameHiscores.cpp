// The game's two high-score tables, store "hs" for progress games and "hsArcade" for arcade
// games, and whether a score makes the table of the current way of play.
#include "Game.h"
#include "LibraryLinks.h"
#include "win/lang/DString.h"

namespace sunnybeads {

using zan::lang::DString;
using zan::lang::DStringPtr;

namespace {

constexpr const char16_t* kProgressTableStore = u"hs";
constexpr const char16_t* kArcadeTableStore = u"hsArcade";
constexpr const char16_t* kEmptyNameKey = u"EMPTY";

}  // namespace

bool Game::isHiscore(int32_t score) {
  const HiscoreTablePtr& table = arcade ? arcadeTable : progressTable;
  // A table not made yet stands for the default one: ten entries of 0 points.
  if (table.isNull()) return score > 0;
  return table->isHiscore(score);
}

void Game::loadHiscoreTables() {
  DStringPtr emptyName = LibraryLinks::strings()->getString(new DString(kEmptyNameKey));
  progressTable = new HiscoreTable();
  progressTable->reset(new DString(kProgressTableStore), HiscoreTable::kGameEntryCount, emptyName);
  progressTable->load();
  arcadeTable = new HiscoreTable();
  arcadeTable->reset(new DString(kArcadeTableStore), HiscoreTable::kGameEntryCount, emptyName);
  arcadeTable->load();
}

}  // namespace sunnybeads
