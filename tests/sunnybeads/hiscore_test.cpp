/*
 * Checks a ranked score table: where scores enter, the byte layout of a saved record, and what
 * loading makes of damaged, foreign or absent data. Helpers write records byte by byte, so the
 * expected layout is stated independently of toRecord(), and entriesOf() turns a table into values
 * that compare whole. Tables are reset before load(), because a refused or missing record leaves
 * the reset contents in place. A second startFramework() within a test plays the part of a
 * restart, after which the stores are what carries the scores over.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "HiscoreTable.h"
#include "lumakit/support/FrameworkTestSupport.h"
#include "platform/wince/support/WinceFixture.h"
#include "win/microedition/midlet/DMIDlet.h"
#include "win/microedition/rms/DRecordStore.h"
#include "wince/WinCE.h"

using namespace sunnybeads;
using zan::lang::DbyteArray;
using zan::lang::DbyteArrayPtr;
using zan::lang::DintArray;
using zan::lang::DString;
using zan::lang::DStringPtr;
using zan::microedition::midlet::DMIDlet;
using zan::microedition::rms::DRecordStore;

using namespace test_support;

namespace {

// Big-endian pieces of a stored record.
void putInt(Bytes& out, int32_t value) {
  // The cast keeps the low 8 bits of each shifted value, high byte first: 300 is 0x0000012C and
  // becomes 00 00 01 2C, while -1 becomes four FF bytes.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}
// The length prefix is two bytes and counts encoded bytes, not characters. The name is written as
// given, without a check of its encoding, so names must stay below 65536 bytes for the prefix to
// match.
void putName(Bytes& out, const std::string& name) {
  out.push_back(static_cast<uint8_t>(name.size() >> 8));
  out.push_back(static_cast<uint8_t>(name.size()));
  out.insert(out.end(), name.begin(), name.end());
}
// A row is one byte for its number of elements, here 1, followed by that many big-endian integers,
// so this adds five bytes. The first element is the score.
void putRow(Bytes& out, int32_t score) {
  out.push_back(1);
  putInt(out, score);
}

struct Entry {
  std::string name;
  int32_t score;
  // Compares name and score together, which lets whole vectors of entries be passed to EXPECT_EQ.
  bool operator==(const Entry&) const = default;
};

// Copies names and scores out of the table, so a list taken earlier stays as it was when the table
// changes afterwards.
std::vector<Entry> entriesOf(const HiscoreTable& table) {
  std::vector<Entry> entries;
  for (int32_t i = 0; i < table.entryCount(); ++i) {
    entries.push_back({narrow(table.nameAt(i)), table.scoreAt(i)});
  }
  return entries;
}

std::vector<Entry> defaultEntries(int count = HiscoreTable::kGameEntryCount) {
  return std::vector<Entry>(static_cast<size_t>(count), Entry{"EMPTY", 0});
}

// A record store folder and config folder of their own, and the application the stores are
// named after.
class HiscoreTest : public wince_test::WinceFixture {
 protected:
  void SetUp() override {
    WinceFixture::SetUp();
    startFramework();
  }
  void TearDown() override {
    // The hook, the host application and the current midlet are static state, so they are cleared
    // here to keep one test from reaching into the next.
    wince::testing::setRegistryWriteHook(nullptr);
    DMIDlet::setHostApplication(nullptr);
    DMIDlet::current = nullptr;
    WinceFixture::TearDown();
  }
  // As a new run of the program finds it: a new application and nothing but the stores.
  void startFramework() {
    // The argument of the next call is built before the call runs, so without this line the old
    // application would still be installed while the new one is constructed.
    DMIDlet::setHostApplication(nullptr);
    DMIDlet::setHostApplication(new NamedApp);
  }
  static HiscoreTablePtr freshTable(const char* store = "hs") {
    HiscoreTablePtr table = new HiscoreTable();
    // Sets the store name, the number of entries and the filler name. Stored data comes in with
    // load() alone.
    table->reset(ascii(store), HiscoreTable::kGameEntryCount, ascii("EMPTY"));
    return table;
  }
  // Fills the table directly instead of through add(), so nothing is ranked here and callers must
  // pass the scores from highest to lowest. The second reset changes the length from ten to that
  // of the list, which may be 0. Names are e0, e1 and so on, by position.
  static HiscoreTablePtr tableOf(const std::vector<int32_t>& scores) {
    HiscoreTablePtr table = freshTable();
    table->reset(ascii("hs"), static_cast<int32_t>(scores.size()), ascii("EMPTY"));
    for (size_t i = 0; i < scores.size(); ++i) {
      table->names->set(static_cast<int32_t>(i), ascii("e" + std::to_string(i)));
      table->rows->rawAt(static_cast<int32_t>(i))->elementAt(0) = scores[i];
    }
    return table;
  }
  static void storeRecord(const char* store, const Bytes& bytes) {
    // The flag creates the store if it is absent. Calling this twice for one store would add a
    // second record, hence the separate store names in the loops below.
    DRecordStore::openRecordStore(ascii(store), true)
        ->addRecord(arrayOf(bytes), 0, static_cast<int32_t>(bytes.size()));
  }
  static HiscoreTablePtr loadedTable(const char* store = "hs") {
    HiscoreTablePtr table = freshTable(store);
    table->load();
    return table;
  }
};

// Ranked high to low with one tie, 400 at indexes 1 and 2, so a test can see on which side of
// equal scores a new one lands. The last score, 60, is the one to beat.
const std::vector<int32_t> kRanked = {500, 400, 400, 300, 200, 100, 90, 80, 70, 60};

}  // namespace

TEST_F(HiscoreTest, AFreshTableHoldsTenEmptyEntriesThatAnyPositiveScoreBeats) {
  HiscoreTablePtr table = loadedTable();
  EXPECT_EQ(entriesOf(*table), defaultEntries());
  // Entry takes a score strictly above the last one, which is 0 in a default table, so 1 gets in
  // while 0 and -1 do not.
  EXPECT_FALSE(table->isHiscore(0));
  EXPECT_TRUE(table->isHiscore(1));
  EXPECT_FALSE(table->isHiscore(-1));
  table->add(ascii("zero"), 0);
  EXPECT_EQ(entriesOf(*table), defaultEntries()) << "0 never enters a default table";
}

TEST_F(HiscoreTest, AScoreEntersAtItsRankBelowEqualScores) {
  struct Case {
    int32_t score;
    int expectedIndex;  // -1: does not enter
  };
  // 400 passes below both equal scores at 1 and 2 and takes index 3, and 500 goes to 1 under the
  // existing 500. 61 just replaces the last entry, whereas 60 ties with it and has no place left
  // below.
  const Case cases[] = {{400, 3}, {501, 0}, {500, 1}, {61, 9},
                        {60, -1}, {59, -1}, {-5, -1}, {300, 4}};
  for (const Case& c : cases) {
    // A new table for each case, because add() would otherwise shift the ranks the next case
    // relies on.
    HiscoreTablePtr table = tableOf(kRanked);
    const std::vector<Entry> before = entriesOf(*table);
    // isHiscore() and add() must agree: a score announced as a high score has to appear in the
    // table, and a refused one must leave it unchanged.
    EXPECT_EQ(table->isHiscore(c.score), c.expectedIndex >= 0) << c.score;
    table->add(ascii("new"), c.score);
    std::vector<Entry> expected = before;
    if (c.expectedIndex >= 0) {
      expected.insert(expected.begin() + c.expectedIndex, Entry{"new", c.score});
      expected.pop_back();  // the tenth entry falls off
    }
    EXPECT_EQ(entriesOf(*table), expected) << c.score;
  }
}

TEST_F(HiscoreTest, EqualScoresKeepTheOrderTheyWereAddedIn) {
  HiscoreTablePtr table = freshTable();
  for (const char* name : {"first", "second", "third"}) table->add(ascii(name), 100);
  table->add(ascii("better"), 101);
  const std::vector<Entry> entries = entriesOf(*table);
  // The top five are enough: four added entries and the first filler, which shows that nothing was
  // inserted twice.
  const std::vector<Entry> top(entries.begin(), entries.begin() + 5);
  EXPECT_EQ(top,
            (std::vector<Entry>{
                {"better", 101}, {"first", 100}, {"second", 100}, {"third", 100}, {"EMPTY", 0}}));
}

TEST_F(HiscoreTest, AFullTableDropsItsLastEntryAndNoEntryIsDuplicated) {
  HiscoreTablePtr table = freshTable();
  // Rising scores enter at the top each time and push the rest down, so after twelve adds to ten
  // places 1 and 2 have dropped out and 12 to 3 remain.
  for (int32_t score = 1; score <= 12; ++score)
    table->add(ascii("s" + std::to_string(score)), score);
  std::vector<Entry> expected;
  for (int32_t score = 12; score >= 3; --score)
    expected.push_back({"s" + std::to_string(score), score});
  EXPECT_EQ(entriesOf(*table), expected);
  EXPECT_FALSE(table->isHiscore(3)) << "equal to the last entry";
  EXPECT_TRUE(table->isHiscore(4));
}

TEST_F(HiscoreTest, NegativeScoresCompareSigned) {
  HiscoreTablePtr table = tableOf({-10, -20, -30});
  EXPECT_TRUE(table->isHiscore(-29));
  EXPECT_FALSE(table->isHiscore(-30));
  // -15 lands between -10 and -20 and pushes -30 out. The last score is then -20, which INT32_MIN
  // cannot beat.
  table->add(ascii("new"), -15);
  EXPECT_EQ(entriesOf(*table), (std::vector<Entry>{{"e0", -10}, {"new", -15}, {"e1", -20}}));
  table->add(ascii("min"), INT32_MIN);
  EXPECT_EQ(entriesOf(*table).back(), (Entry{"e1", -20}));
}

TEST_F(HiscoreTest, RowsWithoutAScoreEnterNothing) {
  HiscoreTablePtr table = tableOf(kRanked);
  // Neither a null row nor one of length 0 has a first element to rank by, so insert() has to
  // ignore both and leave the names alone too.
  table->insert(ascii("null"), nullptr);
  table->insert(ascii("empty"), new DintArray(0));
  EXPECT_EQ(entriesOf(*table), entriesOf(*tableOf(kRanked)));
  HiscoreTablePtr empty = tableOf({});
  // With no entries there is no last score to compare with, so even the largest score is refused
  // and add() must not grow the table.
  EXPECT_FALSE(empty->isHiscore(INT32_MAX));
  empty->add(ascii("x"), 1);
  EXPECT_EQ(empty->entryCount(), 0);
}

TEST_F(HiscoreTest, BothTablesComeBackAfterARestart) {
  HiscoreTablePtr progress = freshTable("hs");
  HiscoreTablePtr arcade = freshTable("hsArcade");
  progress->add(ascii("Ann"), 300);
  progress->add(ascii("Bob"), 300);
  progress->add(new DString(u"J\u00f6rg\u2603"), 900);
  progress->save();
  arcade->add(ascii("Cy"), 5);
  arcade->save();
  const std::vector<Entry> savedProgress = entriesOf(*progress);
  const std::vector<Entry> savedArcade = entriesOf(*arcade);
  // The fixed 74 bytes are 4 for the count, 10 x 2 for the name lengths and 10 x 5 for rows with
  // one score. With the names this record comes to 123 bytes.
  const Bytes record = bytesOf(progress->toRecord());
  // 74 + the name bytes: "J\u00f6rg\u2603" is 1 + 2 + 2 + 3 bytes, the seven "EMPTY" 5 each.
  EXPECT_EQ(record.size(), 74u + 8 + 3 + 3 + 7 * 5);
  // Drops both tables before the restart, so what is compared below was read back from the stores.
  progress = arcade = nullptr;

  startFramework();
  HiscoreTablePtr progressAgain = loadedTable("hs");
  EXPECT_EQ(entriesOf(*progressAgain), savedProgress);
  EXPECT_EQ(progressAgain->nameAt(0)->view(), u"J\u00f6rg\u2603");
  EXPECT_EQ(entriesOf(*loadedTable("hsArcade")), savedArcade);
  // Writing the loaded table again must give identical bytes, so repeated loading and saving does
  // not alter a record.
  EXPECT_EQ(bytesOf(progressAgain->toRecord()), record);
}

TEST_F(HiscoreTest, AStoredTableOfAnotherLengthLoadsWithThatLength) {
  // The stored count replaces the ten entries of the reset table. 0 and 100 are the ends of the
  // accepted range; 101 and -1 are among the refused records further down.
  for (int32_t count : {0, 3, 100}) {
    const std::string store = "len" + std::to_string(count);
    Bytes bytes;
    putInt(bytes, count);
    for (int32_t i = 0; i < count; ++i) putName(bytes, "n" + std::to_string(i));
    for (int32_t i = 0; i < count; ++i) putRow(bytes, 1000 - i);
    storeRecord(store.c_str(), bytes);
    HiscoreTablePtr table = loadedTable(store.c_str());
    ASSERT_EQ(table->entryCount(), count);
    EXPECT_EQ(table->rows->length(), count);
    // back() on an empty vector is undefined, so count 0 skips this. The last score is 1000 -
    // (count - 1), for example 998 for three entries.
    if (count > 0) {
      EXPECT_EQ(entriesOf(*table).back(), (Entry{"n" + std::to_string(count - 1), 1001 - count}));
    }
  }
}

TEST_F(HiscoreTest, ExtraRowElementsAreCarriedAlongUnread) {
  Bytes bytes;
  putInt(bytes, 2);
  putName(bytes, "a");
  putName(bytes, "b");
  // This row announces three elements, 50, 7 and 8. Ranking uses the 50, but the other two must
  // survive, or the record written at the end would differ from the one read.
  bytes.push_back(3);
  for (int32_t v : {50, 7, 8}) putInt(bytes, v);
  putRow(bytes, 40);
  storeRecord("hs", bytes);
  HiscoreTablePtr table = loadedTable();
  EXPECT_EQ(entriesOf(*table), (std::vector<Entry>{{"a", 50}, {"b", 40}}));
  EXPECT_EQ(bytesOf(table->toRecord()), bytes);
}

namespace {

struct Damaged {
  const char* what;
  Bytes bytes;
};

// A stored record of two entries, "ab" scoring 7 and "c" scoring 5, cut or altered.
Bytes twoEntries() {
  Bytes bytes;
  putInt(bytes, 2);
  putName(bytes, "ab");
  putName(bytes, "c");
  putRow(bytes, 7);
  putRow(bytes, 5);
  return bytes;
}

// Works on its own copy. keep must not exceed the size, since resize() would then pad with zeros
// instead of cutting.
Bytes cut(Bytes bytes, size_t keep) {
  bytes.resize(keep);
  return bytes;
}

// at must lie inside the record, as the index is not checked.
Bytes withByte(Bytes bytes, size_t at, uint8_t value) {
  bytes[at] = value;
  return bytes;
}

// Overwrites just the four count bytes; the names and rows behind them still describe two entries.
Bytes withCount(int32_t count) {
  Bytes bytes = twoEntries();
  Bytes head;
  putInt(head, count);
  std::copy(head.begin(), head.end(), bytes.begin());
  return bytes;
}

}  // namespace

// The record has 21 bytes. Setting byte 5 to 0x40 makes the first name 64 bytes long, and 0x80 at
// byte 6 is a UTF-8 continuation byte with no lead byte. A count of 3 makes the reader take the
// row bytes 01 00 as a name length of 256. In the last cases names or a first row are already
// readable when the damage appears, and none of that may end up in the table.
TEST_F(HiscoreTest, ADamagedRecordKeepsTheResetTable) {
  // Offsets in twoEntries(): count 0-3, "ab" 4-7, "c" 8-10, rows 11-15 and 16-20.
  const Damaged cases[] = {
      {"empty record", {}},
      {"count cut", {0, 0}},
      {"negative count", withCount(-1)},
      {"count above 100", withCount(101)},
      {"count beyond the names", withCount(3)},
      {"name cut", cut(twoEntries(), 6)},
      {"name length beyond the record", withByte(twoEntries(), 5, 0x40)},
      {"malformed text", withByte(twoEntries(), 6, 0x80)},
      {"rows missing", cut(twoEntries(), 11)},
      {"row without elements", withByte(twoEntries(), 16, 0)},
      {"row of negative length", withByte(twoEntries(), 11, 0x80)},
      {"row cut", cut(twoEntries(), 19)},
  };
  // The unaltered record must load, otherwise the refusals below could come from twoEntries()
  // itself and not from the damage.
  storeRecord("good", twoEntries());
  EXPECT_EQ(entriesOf(*loadedTable("good")), (std::vector<Entry>{{"ab", 7}, {"c", 5}}));
  int store = 0;
  for (const Damaged& c : cases) {
    const std::string name = "bad" + std::to_string(store++);
    storeRecord(name.c_str(), c.bytes);
    HiscoreTablePtr table = loadedTable(name.c_str());
    EXPECT_EQ(entriesOf(*table), defaultEntries()) << c.what;
    EXPECT_TRUE(table->isHiscore(1)) << c.what;
    // Adding after a refused load shows that names and rows still fit together and the table
    // remains usable.
    table->add(ascii("still ranks"), 3);
    EXPECT_EQ(entriesOf(*table).front(), (Entry{"still ranks", 3})) << c.what;
  }
}

TEST_F(HiscoreTest, LoadingNeverCreatesAStore) {
  HiscoreTablePtr table = loadedTable("hsArcade");
  EXPECT_EQ(entriesOf(*table), defaultEntries());
  // This has to be checked before the next statement, which creates the store on purpose.
  EXPECT_FALSE(std::filesystem::exists(registry / "Software/Fablemill/SunnyBeads/hsArcade"));
  DRecordStore::openRecordStore(ascii("hsArcade"), true);  // created, but without a record
  EXPECT_EQ(entriesOf(*loadedTable("hsArcade")), defaultEntries());
}

TEST_F(HiscoreTest, ASaveInterruptedBeforeItLandsKeepsThePreviousTable) {
  HiscoreTablePtr table = freshTable();
  table->add(ascii("kept"), 10);
  table->save();
  const int status = wince_test::inChildProcess([&] {
    // _exit() ends the process at once, without destructors or exit handlers, so nothing can
    // complete the save on the way out.
    wince::testing::setRegistryWriteHook([] { _exit(0); });
    table->add(ascii("lost"), 20);
    table->save();
    return 3;  // the hook ends the process first
  });
  // Status 0 proves that the hook ran during save(). A save that never reached it would return 3.
  EXPECT_EQ(status, 0);
  startFramework();
  EXPECT_EQ(entriesOf(*loadedTable()).front(), (Entry{"kept", 10}));
}

TEST_F(HiscoreTest, NamesGoIntoMarkUpWithTheirTagsEscaped) {
  Bytes bytes;
  putInt(bytes, 2);
  putName(bytes, "</p>x");
  putName(bytes, "<<a");
  putRow(bytes, 2);
  putRow(bytes, 1);
  storeRecord("hs", bytes);
  HiscoreTablePtr table = loadedTable();
  // The table keeps the name as stored; escaping applies when it is fetched for mark-up. Only the
  // opening bracket is replaced, so the closing one in "&lt;/p>x" stays.
  EXPECT_EQ(narrow(table->nameAt(0)), "</p>x");
  EXPECT_EQ(narrow(table->markupNameAt(0)), "&lt;/p>x");
  EXPECT_EQ(narrow(table->markupNameAt(1)), "&lt;&lt;a");
  DStringPtr plain = ascii("plain & simple");
  // An ampersand alone is not escaped either, so this name passes through unchanged.
  EXPECT_EQ(HiscoreTable::escapeForMarkup(plain), plain) << "a name without tags is kept as is";
}
