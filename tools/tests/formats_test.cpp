// The binary forms the tools write, decoded back: data-stream texts, level files, string records
// and byte lines.
#include <gtest/gtest.h>

#include <vector>

#include "ArchiveContents.h"
#include "DataStream.h"
#include "Level.h"
#include "Records.h"
#include "SourceError.h"

namespace sbtools {
namespace {

// Pins down the binary forms by comparing written bytes with bytes spelled out by hand, then reads
// them back, so that writer and reader cannot agree on a wrong form. Damaged input must make the
// readers throw DataError, while a text that is too long only makes writeText() return false. The
// level tests also cover the plausibility check, and the last test the hash of archive names.
std::vector<uint8_t> textBytes(std::u16string_view units) {
  DataWriter writer;
  EXPECT_TRUE(writer.writeText(units));
  return writer.bytes();
}

TEST(DataStreamTest, TextsUseModifiedUtf8WithAByteCount) {
  struct Case {
    std::u16string units;
    std::vector<uint8_t> bytes;
  };
  // The count is in bytes, not characters. Modified UTF-8 writes U+0000 as C0 80, and a character
  // beyond U+FFFF as its two surrogates: D83D becomes ED A0 BD and DE00 becomes ED B8 80.
  const std::vector<Case> cases = {
      {u"", {0x00, 0x00}},
      {std::u16string(1, u'\0'), {0x00, 0x02, 0xC0, 0x80}},
      {u"\u20AC", {0x00, 0x03, 0xE2, 0x82, 0xAC}},
      {u"A\u00E9", {0x00, 0x03, 0x41, 0xC3, 0xA9}},
      {u"\U0001F600", {0x00, 0x06, 0xED, 0xA0, 0xBD, 0xED, 0xB8, 0x80}},  // each unit alone
  };
  for (const Case& c : cases) {
    EXPECT_EQ(textBytes(c.units), c.bytes);
    DataReader reader(c.bytes);
    EXPECT_EQ(reader.readText(), c.units);
    EXPECT_TRUE(reader.atEnd());
  }
}

TEST(DataStreamTest, RefusesATextBeyond65535BytesAndWritesNothing) {
  DataWriter writer;
  EXPECT_TRUE(writer.writeText(std::u16string(65535, u'a')));
  const size_t written = writer.bytes().size();
  EXPECT_FALSE(writer.writeText(std::u16string(32768, u'\u00E9')));  // 65536 bytes
  // Not even the count of the refused text may remain, or the reads after it would be out of step.
  EXPECT_EQ(writer.bytes().size(), written);
}

TEST(DataStreamTest, ReaderRejectsDamagedTexts) {
  const std::vector<std::vector<uint8_t>> damaged = {
      {0x00, 0x01, 0xC3},              // two-byte form cut by the count
      {0x00, 0x05, 0x41, 0x42, 0x43},  // fewer bytes than the count
      {0x00, 0x01, 0x80},              // a continuation byte first
      {0x00, 0x02, 0xC3, 0x41},        // no continuation byte
      {0x00},                          // half a count
  };
  for (const auto& bytes : damaged) {
    DataReader reader(bytes);
    EXPECT_THROW(reader.readText(), DataError);
  }
}

TEST(DataStreamTest, NumbersAreBigEndian) {
  DataWriter writer;
  writer.writeInt(-2);
  writer.writeShort(-2);
  EXPECT_EQ(writer.bytes(), (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFE}));
  DataReader reader(writer.bytes());
  EXPECT_EQ(reader.readInt(), -2);
  // The same bits as -2, read without a sign: 65536 - 2 = 65534.
  EXPECT_EQ(reader.readUnsignedShort(), 65534);
}

Level smallLevel() {
  Level level;
  level.width = 3;
  level.height = 2;
  level.rule = RemovalRule::kBlocks;
  level.goal = GoalType::kTimeBar;
  level.colours = 4;
  level.pieces = 2;
  level.target = 30000;
  level.progressGain = 1000;
  level.pointsNeeded = 0;
  level.decorationMs = 5000;
  // The two rows differ, so a swapped row order would show in the bytes.
  level.cells = {1, 0, 1, 1, 2, 1};
  return level;
}

TEST(LevelFileTest, FieldsSitAtTheirOffsets) {
  const std::vector<uint8_t> bytes = encodeLevel(smallLevel());
  const std::vector<uint8_t> expected = {
      3,    2,    1,    1,    4, 2,   // sizes, rule, goal, colours, pieces
      0x00, 0x00, 0x75, 0x30,         // target 30000 at 6
      0x00, 0x00, 0x03, 0xE8,         // gain 1000 at 10
      0,                              // line length at 14
      0x00, 0x00,                     // points needed at 15
      0x00, 0x00, 0x13, 0x88,         // decoration 5000 at 17
      1,    0,    1,    1,    2, 1};  // cells from 21, rows from the top
  EXPECT_EQ(bytes, expected);
  const Level back = decodeLevel(bytes);
  EXPECT_EQ(encodeLevel(back), bytes);
}

TEST(LevelFileTest, DecodingRejectsAFileOfTheWrongLength) {
  std::vector<uint8_t> bytes = encodeLevel(smallLevel());
  bytes.push_back(1);
  EXPECT_THROW(decodeLevel(bytes), DataError);
  // 21 bytes of fields and 3 * 2 cells make 27. The first attempt had 28 bytes, and this leaves
  // 26, one too few.
  bytes.resize(bytes.size() - 2);
  EXPECT_THROW(decodeLevel(bytes), DataError);
  // Ten bytes end within the fixed fields, before the first cell.
  EXPECT_THROW(decodeLevel(std::vector<uint8_t>(10, 1)), DataError);
}

TEST(LevelFileTest, WinnabilityModelRefusesHopelessLevels) {
  Level level = smallLevel();
  level.width = 7;
  level.height = 7;
  level.cells.assign(49, kEmptyCell);
  level.goal = GoalType::kPoints;
  level.target = 1;
  level.progressGain = 0;
  level.pointsNeeded = 12;
  // The starting level must pass, or the refusals below would prove nothing.
  EXPECT_TRUE(levelProblems(level).empty());

  Level split = level;  // a wall of holes cuts the field in two
  // Column 3 becomes a hole in each row, which leaves two fields of 3 x 7 cells.
  for (int y = 0; y < 7; ++y) split.cells[static_cast<size_t>(y * 7 + 3)] = kHoleCell;
  EXPECT_FALSE(levelProblems(split).empty());

  Level tooMuch = level;
  tooMuch.pointsNeeded = 4 * 41;
  EXPECT_FALSE(levelProblems(tooMuch).empty());

  Level lines = level;  // a line of 8 cannot form on a 7 x 7 board
  lines.rule = RemovalRule::kLines;
  lines.lineLength = 8;
  EXPECT_FALSE(levelProblems(lines).empty());
}

TEST(RecordsTest, StringRecordsAndByteLinesRoundTrip) {
  // The literal is split after \xBC because the c that follows is a hex digit and would be read as
  // part of the escape.
  const std::vector<std::string> lines = {"LANG=English;Deutsch",
                                          "TEXT=Zur\xC3\xBC"
                                          "ck\nzwei"};
  std::vector<uint8_t> bytes;
  ASSERT_EQ(encodeRecords(lines, bytes), -1);
  EXPECT_EQ(decodeRecords(bytes), lines);

  const std::vector<uint8_t> byteLines = encodeByteLines({"PATH=a;b"});
  EXPECT_EQ(byteLines, (std::vector<uint8_t>{'P', 'A', 'T', 'H', '=', 'a', ';', 'b', 0x0D, 0x0A}));
  EXPECT_EQ(decodeByteLines(byteLines), std::vector<std::string>{"PATH=a;b"});
  // A line must end with both 0x0D and 0x0A; neither half an ending nor none is accepted.
  EXPECT_THROW(decodeByteLines(std::vector<uint8_t>{'a', 0x0D}), DataError);
  EXPECT_THROW(decodeByteLines(std::vector<uint8_t>{'a'}), DataError);
}

TEST(ArchiveNameTest, HashTakesBytesAsSigned) {
  EXPECT_EQ(entryNameHash(""), 0u);
  // Each step multiplies the hash by 31 and adds the next byte: 3007 + 98 = 3105.
  EXPECT_EQ(entryNameHash("ab"), 31u * 97u + 98u);
  // As a signed byte 0xFF is -1, which wraps to the largest 32-bit value; unsigned it would give
  // 255.
  EXPECT_EQ(entryNameHash("\xFF"), 0xFFFFFFFFu);
  // 65 * 31 + 97 and 66 * 31 + 66 are both 2112.
  EXPECT_EQ(entryNameHash("Aa"), entryNameHash("BB"));  // a collision the check must catch
}

}  // namespace
}  // namespace sbtools
