// Feeds arbitrary bytes to a high-score table as its stored record. A refused record must leave
// the reset table; an accepted one must be a table that ranks: names and rows alike in number,
// each row with its score, saving back to a record that loads as the same table, and ranking
// that agrees with the question whether a score enters.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "HiscoreTable.h"
#include "support/FuzzBytes.h"
#include "support/Survives.h"

using namespace sunnybeads;
using namespace zan::lang;

namespace {

using fuzzing::arrayOf;
using fuzzing::check;

HiscoreTablePtr resetTable() {
  HiscoreTablePtr table = new HiscoreTable();
  table->reset(new DString(u"hs"), HiscoreTable::kGameEntryCount, new DString(u"EMPTY"));
  return table;
}

bool sameTable(const HiscoreTable& a, const HiscoreTable& b) {
  if (a.entryCount() != b.entryCount()) return false;
  for (int32_t i = 0; i < a.entryCount(); ++i) {
    if (!a.nameAt(i)->equals(b.nameAt(i))) return false;
    const DintArray* rowA = a.rows->rawAt(i);
    const DintArray* rowB = b.rows->rawAt(i);
    if (rowA->length() != rowB->length()) return false;
    for (int32_t k = 0; k < rowA->length(); ++k) {
      if (rowA->elementAt(k) != rowB->elementAt(k)) return false;
    }
  }
  return true;
}

void checkRanking(HiscoreTable& table) {
  for (int32_t i = 0; i < table.entryCount(); ++i) {
    check(table.markupNameAt(i)->indexOf(u'<') < 0);
  }
  const int32_t probes[] = {INT32_MIN, -1,        0,
                            1,         INT32_MAX, table.entryCount() > 0 ? table.scoreAt(0) : 0};
  for (int32_t score : probes) {
    HiscoreTablePtr copy = new HiscoreTable();
    check(copy->installRecord(table.toRecord()));
    const bool enters = copy->isHiscore(score);
    copy->add(new DString(u"probe"), score);
    check(enters == !sameTable(*copy, table));
    check(copy->entryCount() == table.entryCount());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 16) return 0;
  HiscoreTablePtr table = resetTable();
  if (!table->installRecord(arrayOf(data, size))) {
    check(sameTable(*table, *resetTable()));
    return 0;
  }
  check(table->entryCount() <= HiscoreTable::kMaxStoredEntries);
  check(table->rows->length() == table->entryCount());
  for (int32_t i = 0; i < table->entryCount(); ++i) {
    check(table->rows->rawAt(i) != nullptr && table->rows->rawAt(i)->length() >= 1);
  }
  HiscoreTablePtr again = new HiscoreTable();
  check(again->installRecord(table->toRecord()));
  check(sameTable(*again, *table));
  checkRanking(*table);
  return 0;
}
