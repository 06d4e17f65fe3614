/*
 * Keeps a ranked list in two parallel arrays, where names and rows at the same index form one
 * entry, and converts it to bytes and back. The store name that load and save work with is set by
 * reset, so reset comes first. Loading decodes into a separate pair of arrays and then replaces
 * both fields together. Inserting changes only the arrays in memory, so a new entry lasts only if
 * save follows.
 */
#include "HiscoreTable.h"

#include <utility>

#include "GameSaveStore.h"
#include "win/io/DByteArrayInputStream.h"
#include "win/io/DByteArrayOutputStream.h"
#include "win/io/DDataInputStream.h"
#include "win/io/DDataOutputStream.h"
#include "win/lang/DObjectArray.h"
#include "win/lang/DStringBuffer.h"

namespace sunnybeads {

using zan::io::DByteArrayInputStream;
using zan::io::DByteArrayOutputStream;
using zan::io::DByteArrayOutputStreamPtr;
using zan::io::DDataInputStream;
using zan::io::DDataInputStreamPtr;
using zan::io::DDataOutputStream;
using zan::io::DDataOutputStreamPtr;
using zan::lang::DbyteArrayPtr;
using zan::lang::DintArray;
using zan::lang::DintArray2d;
using zan::lang::DintArray2dPtr;
using zan::lang::DintArrayPtr;
using zan::lang::DString;
using zan::lang::DStringArray;
using zan::lang::DStringArrayPtr;
using zan::lang::DStringBuffer;
using zan::lang::DStringBufferPtr;
using zan::lang::DStringPtr;

namespace {

constexpr int32_t kScore = 0;  // the element of a row that ranks it

// Text of the stored names and rows, decoded in full before anything is installed.
struct DecodedTable {
  DStringArrayPtr names;
  DintArray2dPtr rows;
};

// Raises on a short or malformed record; answers false for one the table must not take.
bool decodeTable(DbyteArrayPtr record, DecodedTable& table) {
  DDataInputStreamPtr in = new DDataInputStream(new DByteArrayInputStream(std::move(record)));
  const int32_t count = in->readInt();
  // Tested before the arrays are made, so a damaged count cannot ask for a negative or huge
  // length.
  if (count < 0 || count > HiscoreTable::kMaxStoredEntries) return false;
  DStringArrayPtr names = new DStringArray(count);
  for (int32_t i = 0; i < count; ++i) names->set(i, in->readUTF());
  DintArray2dPtr rows = new DintArray2d(count);
  for (int32_t i = 0; i < count; ++i) {
    // The byte is signed: 0xFF reads as -1 and is refused below, as is 0, because scoreAt reads
    // the first element without a test.
    const int32_t length = in->readByte();
    if (length < 1) return false;
    DintArrayPtr row = new DintArray(length);
    for (int32_t k = 0; k < length; ++k) row->elementAt(k) = in->readInt();
    rows->set(i, row);
  }
  // Reached only when every read has succeeded; until then the caller's table stays empty.
  table.names = names;
  table.rows = rows;
  return true;
}

}  // namespace

HiscoreTable::~HiscoreTable() {
  storeName = nullptr;
  rows = nullptr;
  names = nullptr;
}

void HiscoreTable::reset(DStringPtr newStoreName, int32_t count, DStringPtr defaultName) {
  DStringArrayPtr newNames = new DStringArray(count);
  for (int32_t i = 0; i < count; ++i) newNames->set(i, defaultName);
  names = newNames;
  // Every row starts as a single 0, so in a fresh table a score of 1 ranks and a score of 0 does
  // not.
  rows = new DintArray2d(count, 1);
  storeName = std::move(newStoreName);
}

void HiscoreTable::load() {
  GameSaveStore::absorbingFailures([&] {
    if (DbyteArrayPtr record = GameSaveStore::readRecord(storeName)) installRecord(record);
  });
}

void HiscoreTable::save() {
  GameSaveStore::absorbingFailures([&] { GameSaveStore::writeRecord(storeName, toRecord()); });
}

bool HiscoreTable::isHiscore(int32_t score) const {
  if (rows.isNull()) return false;
  for (int32_t i = rows->length() - 1; i >= 0; --i) {
    const DintArray* row = rows->rawAt(i);
    // The comparison is strict: with a lowest score of 50, 50 does not enter and 51 does. It must
    // agree with the test in insert, or a player could be asked for a name that is then dropped.
    if (isRanked(row) && row->elementAt(kScore) < score) return true;
  }
  return false;
}

void HiscoreTable::insert(DStringPtr name, DintArrayPtr row) {
  if (!isRanked(row.rawGet()) || names.isNull() || rows.isNull()) return;
  const int32_t score = row->elementAt(kScore);
  const int32_t count = names->length();
  for (int32_t i = 0; i < count; ++i) {
    const DintArray* entry = rows->rawAt(i);
    // Equal scores are passed over, which puts the newcomer below them. With 90, 70, 70, 40, a new
    // 70 goes to index 3 and the 40 falls off.
    if (!isRanked(entry) || entry->elementAt(kScore) >= score) continue;
    // With 10 entries and i = 3, six entries move from 3..8 to 4..9, overwriting the last; at i =
    // 9 nothing moves.
    const int32_t moved = count - 1 - i;
    // Source and destination overlap, so this relies on a copy that acts as if through a temporary
    // array. Both arrays must shift alike, or names and scores would part.
    zan::lang::arraycopyObjects(names, i, names, i + 1, moved);
    zan::lang::arraycopyObjects(rows, i, rows, i + 1, moved);
    names->set(i, std::move(name));
    rows->set(i, std::move(row));
    return;
  }
}

void HiscoreTable::add(DStringPtr name, int32_t score) {
  DintArrayPtr row = new DintArray(1);
  row->elementAt(kScore) = score;
  insert(std::move(name), row);
}

// Needs names and rows to be set and equally long. The order of writing, all names before the
// first row, has to match decodeTable.
DbyteArrayPtr HiscoreTable::toRecord() const {
  DByteArrayOutputStreamPtr bytes = new DByteArrayOutputStream();
  DDataOutputStreamPtr out = new DDataOutputStream(bytes);
  const int32_t count = names->length();
  out->writeInt(count);
  for (int32_t i = 0; i < count; ++i) {
    DStringPtr name = names->get(i);
    out->writeUTF(name.isNull() ? new DString() : name);
  }
  for (int32_t i = 0; i < count; ++i) {
    DintArrayPtr row = rows->get(i);
    // Read back as a signed byte, so the format holds rows of 1 to 127 elements.
    out->writeByte(row->length());
    for (int32_t k = 0; k < row->length(); ++k) out->writeInt(row->elementAt(k));
  }
  DbyteArrayPtr record = bytes->toByteArray();
  out->close();
  return record;
}

bool HiscoreTable::installRecord(DbyteArrayPtr record) {
  DecodedTable table;
  bool complete = false;
  // An absorbed failure leaves complete false, so a record cut short ends the same way as a
  // refused one.
  GameSaveStore::absorbingFailures([&] { complete = decodeTable(std::move(record), table); });
  if (!complete) return false;
  names = table.names;
  rows = table.rows;
  return true;
}

int32_t HiscoreTable::entryCount() const {
  return names.isNull() ? 0 : names->length();
}

DStringPtr HiscoreTable::nameAt(int32_t index) const {
  return names->get(index);
}

// The index is not tested here; callers keep it from 0 to entryCount() - 1.
int32_t HiscoreTable::scoreAt(int32_t index) const {
  return rows->get(index)->elementAt(kScore);
}

DStringPtr HiscoreTable::markupNameAt(int32_t index) const {
  return escapeForMarkup(nameAt(index));
}

DStringPtr HiscoreTable::escapeForMarkup(DStringPtr text) {
  // Null stays null, and text without the character is returned without building a new string.
  if (text.isNull() || text->indexOf(u'<') < 0) return text;
  DStringBufferPtr escaped = new DStringBuffer(text->length() + 8);
  for (char16_t unit : text->view()) {
    if (unit == u'<') {
      escaped->append(u"&lt;");
    } else {
      escaped->append(unit);
    }
  }
  return escaped->toString();
}

bool HiscoreTable::isRanked(const DintArray* row) {
  return row != nullptr && row->length() > kScore;
}

}  // namespace sunnybeads
