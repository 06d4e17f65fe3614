/*
 * Feeds hand-built level bytes to LevelFile::read() and checks its three outcomes: fields taken as
 * stored, fields brought into range, and files refused with an exception. Running out of bytes
 * gives kEOFException, while an unusable size, colour count, piece count or cell gives
 * kIOException. LevelHeader and levelBytes() produce the input, and readFailure() turns an
 * exception into a code that tables of cases can compare.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "LevelFile.h"
#include "lumakit/support/FrameworkTestSupport.h"
#include "sunnybeads/support/LevelBytes.h"
#include "win/io/DDataInputStream.h"

using sunnybeads::LevelFile;
using sunnybeads::test::levelBytes;
using sunnybeads::test::LevelHeader;
using namespace zan::lang;
using zan::io::DDataInputStream;
using zan::io::DDataInputStreamPtr;

namespace {

// Every call wraps the bytes in a new stream, so reading starts at the first byte again.
DDataInputStreamPtr streamOf(const std::vector<uint8_t>& bytes) {
  return new DDataInputStream(test_support::streamOf(bytes));
}

// The code of the exception reading raises, or 0 when it reads.
uint32_t readFailure(const std::vector<uint8_t>& bytes) {
  return test_support::codeOf([&] { LevelFile::read(streamOf(bytes)); });
}

// Starts from the default header and changes it through a plain function pointer, so lambdas
// passed here cannot capture. With one field changed, that field is the reason for a refusal.
std::vector<uint8_t> withHeader(void (*change)(LevelHeader&)) {
  LevelHeader header;
  change(header);
  return levelBytes(header);
}

}  // namespace

TEST(LevelFileTest, ReadsEveryField) {
  // The progress gain and the needed points are negative to show that they are kept as signed
  // values. The last value is in milliseconds: 1000 becomes 42 steps.
  LevelHeader header{3, 2, 1, 2, 4, 6, 30000, -7, 4, -300, 1000};
  LevelFile file = LevelFile::read(streamOf(levelBytes(header, {0, 1, 2, 1, 1, 0})));
  EXPECT_EQ(file.boardWidth, 3);
  EXPECT_EQ(file.boardHeight, 2);
  EXPECT_EQ(file.rule, 1);
  EXPECT_EQ(file.goalType, 2);
  EXPECT_EQ(file.colourCount, 4);
  EXPECT_EQ(file.piecesPerTurn, 6);
  EXPECT_EQ(file.target, 30000);
  EXPECT_EQ(file.progressGain, -7);
  EXPECT_EQ(file.lineLength, 4);
  EXPECT_EQ(file.pointsNeeded, -300);
  EXPECT_EQ(file.decorationInterval, 42);
  EXPECT_EQ(file.cellTypes, (std::vector<int32_t>{0, 1, 2, 1, 1, 0}));
  // Cells are stored row by row, so (x, y) is index y * width + x. With width 3, (2, 0) is index 2
  // and (0, 1) is index 3.
  EXPECT_EQ(file.cellTypeAt(2, 0), 2);
  EXPECT_EQ(file.cellTypeAt(0, 1), 1);
}

TEST(LevelFileTest, TreatsOutOfRangeFields) {
  struct Case {
    const char* name;
    LevelHeader header;
    int32_t rule, goal, colours, pieces;
    int64_t target;
  };
  // Upper limits are 1 for the rule, 2 for the goal, 5 for colours and 10 for pieces, so 7, 9, 12
  // and 40 become 1, 2, 5 and 10. Rule and goal have no lower limit, as -1 and -4 pass through. A
  // target below 1 is raised to 1.
  const Case cases[] = {
      {"HighBytesAreCapped", {9, 9, 7, 9, 12, 40, 5}, 1, 2, 5, 10, 5},
      {"RuleMinusOneStays", {9, 9, -1, 3, 5, 10, 30000}, -1, 2, 5, 10, 30000},
      {"LimitsThemselvesStay", {9, 9, 1, 2, 5, 10, 1}, 1, 2, 5, 10, 1},
      {"ZeroTargetBecomesOne", {9, 9, 2, 0, 1, 1, 0}, 1, 0, 1, 1, 1},
      {"NegativeTargetBecomesOne", {9, 9, 0, -4, 1, 1, INT32_MIN}, 0, -4, 1, 1, 1},
  };
  for (const Case& c : cases) {
    LevelFile file = LevelFile::read(streamOf(levelBytes(c.header)));
    EXPECT_EQ(file.rule, c.rule) << c.name;
    EXPECT_EQ(file.goalType, c.goal) << c.name;
    EXPECT_EQ(file.colourCount, c.colours) << c.name;
    EXPECT_EQ(file.piecesPerTurn, c.pieces) << c.name;
    EXPECT_EQ(file.target, c.target) << c.name;
  }
}

TEST(LevelFileTest, DecorationIntervalBecomesSteps) {
  // The result is millis * 42 / 1000, cut toward zero: 23 gives 966 / 1000, which is 0, and 24
  // gives 1008 / 1000, which is 1. For the two extremes the product no longer fits 32 bits, so it
  // has to be formed in a wider type.
  const std::pair<int32_t, int32_t> cases[] = {
      {5000, 210},
      {23, 0},
      {-1000, -42},
      {24, 1},
      {-24, -1},
      {INT32_MAX, 90194313},
      {INT32_MIN, -90194313},
  };
  for (auto [millis, steps] : cases) {
    EXPECT_EQ(LevelFile::decorationSteps(millis), steps) << millis;
    LevelHeader header;
    header.decorationMillis = millis;
    EXPECT_EQ(LevelFile::read(streamOf(levelBytes(header))).decorationInterval, steps);
  }
}

TEST(LevelFileTest, RefusesDamagedFiles) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    uint32_t code;
  };
  // Three files that end too early: one cell short, directly after the header, and inside the
  // header.
  std::vector<uint8_t> shortByOne = levelBytes(LevelHeader{});
  shortByOne.pop_back();
  std::vector<uint8_t> headerOnly = levelBytes(LevelHeader{});
  headerOnly.resize(LevelFile::kHeaderBytes);
  std::vector<uint8_t> cutHeader = headerOnly;
  cutHeader.resize(12);
  // Cells may be 0, 1 or 2, so 3 and -1 are refused. Counts of zero and below are refused too,
  // unlike values that are too high, which are capped.
  const Case cases[] = {
      {"Empty", {}, kEOFException},
      {"CutInTheHeader", cutHeader, kEOFException},
      {"HeaderWithoutCells", headerOnly, kEOFException},
      {"LastCellMissing", shortByOne, kEOFException},
      {"ZeroWidth", withHeader([](LevelHeader& h) { h.width = 0; }), kIOException},
      {"NegativeWidth", withHeader([](LevelHeader& h) { h.width = -3; }), kIOException},
      {"ZeroHeight", withHeader([](LevelHeader& h) { h.height = 0; }), kIOException},
      {"NoColours", withHeader([](LevelHeader& h) { h.colours = 0; }), kIOException},
      {"NegativeColours", withHeader([](LevelHeader& h) { h.colours = -1; }), kIOException},
      {"NoPiecesPerTurn", withHeader([](LevelHeader& h) { h.pieces = 0; }), kIOException},
      {"NegativePiecesPerTurn", withHeader([](LevelHeader& h) { h.pieces = -2; }), kIOException},
      {"CellByteThree", levelBytes(LevelHeader{2, 1}, {1, 3}), kIOException},
      {"CellByteNegative", levelBytes(LevelHeader{2, 1}, {-1, 1}), kIOException},
  };
  for (const Case& c : cases) EXPECT_EQ(readFailure(c.bytes), c.code) << c.name;
}

TEST(LevelFileTest, NothingAfterTheCellsIsRead) {
  std::vector<uint8_t> bytes = levelBytes(LevelHeader{2, 2});
  // As a cell this byte would be -1 and refused, so a successful read shows that it was left
  // alone.
  bytes.push_back(0xFF);
  EXPECT_EQ(readFailure(bytes), 0u);
}

TEST(LevelFileTest, MissingStreamRaisesNullPointer) {
  // Stays 0 if nothing is thrown, which makes the final check fail instead of passing silently.
  uint32_t code = 0;
  try {
    LevelFile::read(new DDataInputStream(nullptr));
  } catch (DExceptionBase* raw) {
    // Exceptions are thrown as pointers, so the handler catches a base pointer and hands it to
    // this wrapper to read the code.
    CaughtException e(raw);
    code = e->code;
  }
  EXPECT_EQ(code, kNullPointerException);
}

TEST(LevelFileTest, ResourceNameIsTheDecimalIndex) {
  // The number has no padding: 7 gives "7.bin", not "07.bin".
  const std::pair<int32_t, const char16_t*> cases[] = {
      {0, u"0.bin"}, {7, u"7.bin"}, {29, u"29.bin"}, {100, u"100.bin"}};
  for (auto [level, name] : cases) {
    EXPECT_EQ(LevelFile::resourceName(level)->view(), std::u16string_view(name));
  }
}
