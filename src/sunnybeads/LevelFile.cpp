/*
 * Turns a level's byte stream into a checked LevelFile. The header is read first and over-large
 * values are cut to their limits as they arrive; the header is then checked, and only after that
 * do its width and height size the cell buffer. A refusal is an exception thrown out of read, so
 * the half-filled local value is dropped and the caller receives none of it.
 */
#include "LevelFile.h"

#include <string>

#include "CellType.h"
#include "win/lang/DExceptionBase.h"

namespace sunnybeads {

using zan::io::DDataInputStreamPtr;
using zan::lang::DbyteArray;
using zan::lang::DbyteArrayPtr;
using zan::lang::DString;
using zan::lang::DStringPtr;

namespace {

constexpr int32_t kRuleLimit = 1;  // rule bytes of 2 or more mean blocks
constexpr int32_t kGoalLimit = 2;  // goal bytes of 3 or more mean points

[[noreturn]] void refuse(const char16_t* why) {
  zan::lang::throwException(zan::lang::kIOException, why);
}

// The reads follow the byte order of the file and add up to kHeaderBytes: six single bytes, two
// ints, a byte, a short and an int make 21.
void readHeader(DDataInputStreamPtr in, LevelFile& file) {
  file.boardWidth = in->readByte();
  file.boardHeight = in->readByte();
  file.rule = in->readByte();
  // Only the upper side is cut. The byte is signed, so 0xFF arrives as -1 and stays -1.
  if (file.rule > kRuleLimit) file.rule = kRuleLimit;
  file.goalType = in->readByte();
  if (file.goalType > kGoalLimit) file.goalType = kGoalLimit;
  file.colourCount = in->readByte();
  if (file.colourCount > LevelFile::kMaxColourCount) file.colourCount = LevelFile::kMaxColourCount;
  file.piecesPerTurn = in->readByte();
  if (file.piecesPerTurn > LevelFile::kMaxPiecesPerTurn) {
    file.piecesPerTurn = LevelFile::kMaxPiecesPerTurn;
  }
  file.target = in->readInt();
  if (file.target <= 0) file.target = 1;
  file.progressGain = in->readInt();
  file.lineLength = in->readByte();
  file.pointsNeeded = in->readShort();
  file.decorationInterval = LevelFile::decorationSteps(in->readInt());
}

// Has to run before readCells: a board of -3 by -4 would otherwise give a believable count of 12
// cells.
void validateHeader(const LevelFile& file) {
  if (file.boardWidth < 1 || file.boardHeight < 1) refuse(u"level board has no cells");
  if (file.colourCount < 1) refuse(u"level has no piece colours");
  if (file.piecesPerTurn < 1) refuse(u"level announces no pieces");
}

void readCells(DDataInputStreamPtr in, LevelFile& file) {
  int32_t count = file.boardWidth * file.boardHeight;  // at most 127 x 127
  DbyteArrayPtr bytes = new DbyteArray(count);
  in->readFully(bytes);
  file.cellTypes.resize(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    // The cast gives the byte its sign back, so 0xFF is compared as -1 and not as 255.
    int32_t type = static_cast<int8_t>(bytes->elementAt(i));
    if (type < CellType::kHole || type > CellType::kPiece) refuse(u"level cell of no known type");
    file.cellTypes[static_cast<size_t>(i)] = type;
  }
}

}  // namespace

DStringPtr LevelFile::resourceName(int32_t level) {
  std::string text = std::to_string(level) + ".bin";
  return DString::fromAscii(text);
}

LevelFile LevelFile::read(DDataInputStreamPtr in) {
  LevelFile file;
  readHeader(in, file);
  validateHeader(file);
  readCells(in, file);
  return file;
}

int32_t LevelFile::decorationSteps(int32_t millis) {
  // Widened so that no interval overflows; the quotient always fits again.
  return static_cast<int32_t>(static_cast<int64_t>(millis) * kStepMillis / kMillisPerSecond);
}

}  // namespace sunnybeads
