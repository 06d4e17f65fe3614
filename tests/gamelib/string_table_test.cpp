/*
 * Checks how StringManager reads key=value tables and answers lookups. Most tests pack small
 * tables into an archive, load one in the byte-line or the string-record form, and read keys back
 * through valueOf. After a load, an undefined key comes back as itself, so a missing definition
 * shows as the key and not as an error. The open archive and the static search paths are shared
 * state, so the paths are reset after each test and a loop over tables closes the archive between
 * rounds. The last tests call loadText and split directly, without a table.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ResourceLookup.h"
#include "StringManager.h"
#include "lumakit/support/ArchiveFixture.h"
#include "win/io/DByteArrayOutputStream.h"
#include "win/io/DDataOutputStream.h"

using namespace archive_test;
using namespace gamelib;
using namespace zan::io;
using namespace zan::lang;

namespace {

constexpr int32_t kBytes = StringManager::kByteLines;
constexpr int32_t kRecords = StringManager::kStringRecords;

// A string-record file of the texts.
Bytes records(const std::vector<std::u16string>& lines) {
  // writeUTF puts a two-byte big-endian byte count before each text, so "a=1" becomes 00 03 61 3D
  // 31. The count, not a line end, closes a record, which is why a value here may hold line
  // breaks.
  DByteArrayOutputStreamPtr sink = new DByteArrayOutputStream();
  DDataOutputStreamPtr out = new DDataOutputStream(sink);
  for (const std::u16string& line : lines) out->writeUTF(text(line));
  DbyteArrayPtr bytes = sink->toByteArray();
  // The length is passed explicitly because the count bytes are mostly zero, and a copy that
  // stopped at the first zero would come out empty.
  return Bytes(reinterpret_cast<const char*>(bytes->data()), static_cast<size_t>(bytes->length()));
}

std::u16string units(const DStringPtr& s) {
  // A null string gets its own marker, so that a failed comparison tells it apart from an empty
  // value.
  return s.isNull() ? u"<null>" : std::u16string(s->view());
}

class StringTableTest : public ArchiveFixture {
 protected:
  void TearDown() override {
    // The search paths are static and would steer the lookups of the next test if they stayed set.
    ResourceLookup::searchPaths = nullptr;
    ArchiveFixture::TearDown();
  }

  // Loads `table` from an archive holding it (as "table.dat") and the other files.
  StringManagerPtr loaded(const Bytes& table, int32_t flag, Files others = {}) {
    // `others` is a copy, so adding the table leaves the caller's list as it was.
    others.push_back({"table.dat", table});
    openArchive(others);
    StringManagerPtr strings = new StringManager();
    strings->load(ascii("/table.dat"), flag);
    return strings;
  }

  static std::u16string valueOf(StringManager& strings, std::u16string_view key) {
    return units(strings.getString(text(key)));
  }
};

// One table with the pairs it must define and the keys it must leave undefined; the latter are
// expected to come back unchanged.
struct ByteCase {
  const char* what;
  Bytes file;
  std::map<std::u16string, std::u16string> values;
  std::vector<std::u16string> undefined;
};

TEST_F(StringTableTest, ByteLines) {
  // A line ends at CR, and the one byte after it is skipped whatever it is: in "a=1\rXb=2" the X
  // goes and the next key is "b". A byte is widened as signed, so E9 (-23) becomes the unit FFE9,
  // while 41 stays "A".
  const ByteCase cases[] = {
      {"the first = splits", "a=b=c\r\n", {{u"a", u"b=c"}}, {u"a=b"}},
      {"nothing is trimmed", " k = v \r\n", {{u" k ", u" v "}}, {u"k"}},
      {"the empty key", "=value\r\n", {{u"", u"value"}}, {}},
      {"an empty value", "k=\r\n", {{u"k", u""}}, {}},
      {"lines without = define nothing", "comment\r\n\r\nk=v\r\n", {{u"k", u"v"}}, {u"comment"}},
      {"the last definition wins", "k=1\r\nk=2\r\n", {{u"k", u"2"}}, {}},
      {"LF alone is an ordinary unit", "a=1\nb=2\r\n", {{u"a", u"1\nb=2"}}, {u"b"}},
      {"the byte after CR is dropped", "a=1\rXb=2\r\n", {{u"a", u"1"}, {u"b", u"2"}}, {u"Xb"}},
      {"a last line without CR is lost", "a=1\r\nb=2", {{u"a", u"1"}}, {u"b"}},
      {"a last CR without its byte is lost", "a=1\r\nb=2\r", {{u"a", u"1"}}, {u"b"}},
      {"bytes are sign-extended", "k=\xE9\x41\r\n", {{u"k", u"\uFFE9A"}}, {}},
      {"an empty file", "", {}, {u""}},
  };
  for (const ByteCase& c : cases) {
    SCOPED_TRACE(c.what);
    StringManagerPtr strings = loaded(c.file, kBytes);
    for (const auto& [key, value] : c.values) EXPECT_EQ(valueOf(*strings, key), value);
    for (const std::u16string& key : c.undefined) EXPECT_EQ(valueOf(*strings, key), key);
    // The next round opens an archive with its own table.dat, so this one has to be closed first.
    D7zipInputStream::closeArchive();
  }
}

TEST_F(StringTableTest, StringRecords) {
  Bytes file = records(
      {u"a=1", u"b=x=y", u"multi=line 1\nline 2", u"no key", u"\u00E9t\u00E9=\u20AC", u"a=2"});
  // The count promises 5 bytes and only 2 follow. The literal is split because "\x05ab" would be
  // read as one long hex escape, and its size is given because it starts with a zero byte.
  file += Bytes(
      "\x00\x05"
      "ab",
      4);  // a record cut short by the end of the file
  StringManagerPtr strings = loaded(file, kRecords);
  // Reaching this line shows that a file ending inside a record ends the load without an
  // exception. The later of the two records for "a" wins.
  EXPECT_EQ(valueOf(*strings, u"a"), u"2");
  EXPECT_EQ(valueOf(*strings, u"b"), u"x=y");
  EXPECT_EQ(valueOf(*strings, u"multi"), u"line 1\nline 2");
  EXPECT_EQ(valueOf(*strings, u"\u00E9t\u00E9"), u"\u20AC");
  EXPECT_EQ(valueOf(*strings, u"no key"), u"no key");
  EXPECT_EQ(valueOf(*strings, u"ab"), u"ab");
}

TEST_F(StringTableTest, DamagedRecordLeavesTheLoadKeepingEarlierLines) {
  // The middle record is complete by its count of 1, but C3 opens a two-byte sequence whose second
  // byte is absent. This is a malformed text, unlike the cut-off record above, and it raises an
  // exception.
  Bytes file = records({u"a=1"}) + Bytes("\x00\x01\xC3", 3) + records({u"b=2"});
  openArchive({{"table.dat", file}});
  StringManagerPtr strings = new StringManager();
  EXPECT_EQ(codeOf([&] { strings->load(ascii("table.dat"), kRecords); }), kUTFDataFormatException);
  EXPECT_EQ(valueOf(*strings, u"a"), u"1");
  // Reading stopped at the damaged record, so the good record behind it was not reached.
  EXPECT_EQ(valueOf(*strings, u"b"), u"b");
}

TEST_F(StringTableTest, MissingFiles) {
  openArchive({{"table.dat", "k=v\r\n"}});
  StringManagerPtr strings = new StringManager();
  // Before the first load there is no table at all, and a lookup raises an exception instead of
  // returning the key.
  EXPECT_EQ(codeOf([&] { strings->getString(ascii("k")); }), kNullPointerException);
  strings->load(ascii("table.dat"), kBytes);
  strings->load(ascii("missing.dat"), kBytes);  // no error, an empty table
  EXPECT_EQ(valueOf(*strings, u"k"), u"k");
  strings->load(ascii("table.dat"), kBytes);
  // The record form raises an exception for a missing file where the byte form loads an empty
  // table. The definitions of the load before are gone in both cases, as the next check shows.
  EXPECT_EQ(codeOf([&] { strings->load(ascii("missing.dat"), kRecords); }), kNullPointerException);
  EXPECT_EQ(valueOf(*strings, u"k"), u"k");
}

TEST_F(StringTableTest, ALaterLoadForgetsEverythingBefore) {
  openArchive({{"en.dat", "only=en\r\nboth=en\r\n"}, {"de.dat", "both=de\r\n"}});
  StringManagerPtr strings = new StringManager();
  strings->load(ascii("en.dat"), kBytes);
  // Held across the second load to show that a string already given out keeps its value when its
  // table is replaced.
  DStringPtr handedOut = strings->getString(ascii("only"));
  strings->load(ascii("de.dat"), kBytes);
  EXPECT_EQ(valueOf(*strings, u"only"), u"only");
  EXPECT_EQ(valueOf(*strings, u"both"), u"de");
  EXPECT_EQ(units(handedOut), u"en");
}

TEST_F(StringTableTest, TablesAreFoundLikeEveryResource) {
  openArchive({{"common/table.dat", "where=archive folder\r\n"}});
  putLoose("loose.dat", "where=loose\r\n");
  // With this prefix the plain name "table.dat" reaches the archive's "common/table.dat". The
  // later name with a leading slash finds the loose file although it is not under "common/".
  ResourceLookup::searchPaths = new DStringArray(1);
  ResourceLookup::searchPaths->set(0, ascii("common/"));
  StringManagerPtr strings = new StringManager();
  strings->load(ascii("table.dat"), kBytes);
  EXPECT_EQ(valueOf(*strings, u"where"), u"archive folder");
  strings->load(ascii("/loose.dat"), kBytes);
  EXPECT_EQ(valueOf(*strings, u"where"), u"loose");
}

TEST_F(StringTableTest, IncludesJoinTheLinesOfAnotherFile) {
  const Files help = {{"help.txt", "line a\r\nk=not a key\r\n#INCLUDE other\r\n"},
                      {"sub/page.txt", "page\r\n"}};
  // The marker counts in any letter case, but only at the start of a value, so "x#INCLUDE" stays
  // plain text. One character after the marker, a blank or an underscore, separates it from the
  // name.
  StringManagerPtr strings = loaded(
      "h1=#INCLUDE HELP.TXT\r\n"
      "h2=#include help.txt\r\n"
      "h3=#InClUdE_Sub/Page.txt\r\n"
      "bare=#INCLUDE\r\n"
      "after=still read\r\n"
      "blank=#INCLUDE \r\n"
      "missing=#INCLUDE nothing.txt\r\n"
      "prefix=x#INCLUDE help.txt\r\n",
      kBytes, help);
  // A "\n" follows each line, the last one too. The #INCLUDE inside the help file stays as text,
  // so includes do not nest.
  const std::u16string helpText = u"line a\nk=not a key\n#INCLUDE other\n";
  EXPECT_EQ(valueOf(*strings, u"h1"), helpText);
  EXPECT_EQ(valueOf(*strings, u"h2"), helpText);
  EXPECT_EQ(valueOf(*strings, u"h3"), u"page\n");
  EXPECT_EQ(valueOf(*strings, u"bare"), u"");
  // A marker with no name behind it takes up only its own line; the definition after it must
  // survive.
  EXPECT_EQ(valueOf(*strings, u"after"), u"still read");
  EXPECT_EQ(valueOf(*strings, u"blank"), u"");
  EXPECT_EQ(valueOf(*strings, u"missing"), u"");
  EXPECT_EQ(valueOf(*strings, u"prefix"), u"x#INCLUDE help.txt");
  EXPECT_EQ(valueOf(*strings, u"k"), u"k");  // an included text defines nothing
}

TEST_F(StringTableTest, IncludesInTheRecordFormReadRecords) {
  StringManagerPtr strings = loaded(records({u"help=#INCLUDE help.dat"}), kRecords,
                                    {{"help.dat", records({u"first", u"second\nhalf", u""})}});
  // The included file is read in the same form as the table. Its empty third record adds a lone
  // "\n", which gives the two at the end.
  EXPECT_EQ(valueOf(*strings, u"help"), u"first\nsecond\nhalf\n\n");
}

TEST_F(StringTableTest, IncludedNamesCannotLeaveTheProgramFolders) {
  wince_test::writeAll(root / "secret.txt", "outside\r\n");
  putLoose("inside.txt", "inside\r\n");
  // The secret file is really written, so an empty text is not just the result of a file that was
  // never there. "x/../../secret.txt" climbs out only after going down one folder. One leading
  // slash is accepted, but a second slash or a backslash after it is not.
  StringManagerPtr strings = loaded(
      "up=#INCLUDE ../secret.txt\r\n"
      "deep=#INCLUDE x/../../secret.txt\r\n"
      "root=#INCLUDE //inside.txt\r\n"
      "back=#INCLUDE /\\inside.txt\r\n"
      "ok=#INCLUDE /inside.txt\r\n",
      kBytes);
  for (std::u16string_view key : {u"up", u"deep", u"root", u"back"}) {
    EXPECT_EQ(valueOf(*strings, key), u"") << std::string(key.begin(), key.end());
  }
  EXPECT_EQ(valueOf(*strings, u"ok"), u"inside\n");
}

TEST_F(StringTableTest, LoadTextOfAMissingFileIsEmpty) {
  openArchive({{"two.txt", "a\r\nb\r\n"}});
  EXPECT_EQ(units(StringManager::loadText(ascii("two.txt"), kBytes)), u"a\nb\n");
  EXPECT_EQ(units(StringManager::loadText(ascii("none.txt"), kBytes)), u"");
  // Here the record form also gives an empty text for a missing file, although load raises an
  // exception for one.
  EXPECT_EQ(units(StringManager::loadText(ascii("none.txt"), kRecords)), u"");
}

TEST(StringManagerSplit, KeepsEmptyPieces) {
  struct Case {
    std::u16string_view text;
    std::vector<std::u16string> pieces;
  };
  // n separators always give n + 1 pieces: "a;b/;" has two and yields "a", "b/" and an empty
  // piece, and the empty text yields one empty piece.
  const Case cases[] = {
      {u"a;b/;", {u"a", u"b/", u""}},
      {u"", {u""}},
      {u"a;;b", {u"a", u"", u"b"}},
      {u";", {u"", u""}},
      {u"abc", {u"abc"}},
      {u";;x", {u"", u"", u"x"}},
  };
  for (const Case& c : cases) {
    DStringArrayPtr pieces = StringManager::split(text(c.text), u';');
    // A wrong count must end the test here, since the loop below indexes the pieces by the
    // expected count.
    ASSERT_EQ(pieces->length(), static_cast<int32_t>(c.pieces.size()));
    for (size_t i = 0; i < c.pieces.size(); ++i) {
      EXPECT_EQ(units(pieces->get(static_cast<int32_t>(i))), c.pieces[i]);
    }
  }
}

}  // namespace
