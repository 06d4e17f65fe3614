/*
 * Turns a game in play into a flat byte record and back, and judges whether a decoded record suits
 * its level. Saving copies the fields and board out of a Game with of, then writes them with
 * encode. Loading runs decode, which accepts only bytes whose length matches the board size they
 * state, and then fitsLevel, which must pass before the cells are installed. The cells lie in one
 * vector row by row, an order that both directions and cellAt depend on.
 */
#include "GameSaveRecord.h"

#include <utility>

#include "CellType.h"
#include "Game.h"
#include "win/io/DByteArrayInputStream.h"
#include "win/io/DByteArrayOutputStream.h"
#include "win/io/DDataInputStream.h"
#include "win/io/DDataOutputStream.h"

namespace sunnybeads {

using zan::io::DByteArrayInputStream;
using zan::io::DByteArrayOutputStream;
using zan::io::DByteArrayOutputStreamPtr;
using zan::io::DDataInputStream;
using zan::io::DDataInputStreamPtr;
using zan::io::DDataOutputStream;
using zan::io::DDataOutputStreamPtr;
using zan::lang::DbyteArrayPtr;

namespace {

// Order and widths must mirror encode. Eight ints, one long and one byte make 32 + 8 + 1 = 41
// bytes, which is kHeaderBytes; decode has checked that many are present.
void readHeader(DDataInputStream& in, GameSaveRecord& record) {
  record.level = in.readInt();
  record.pointsAtLevelStart = in.readInt();
  record.points = in.readInt();
  record.progress = in.readLong();
  record.cursorX = in.readInt();
  record.cursorY = in.readInt();
  record.cursorShown = in.readByte() != 0 ? 1 : 0;
  record.gameState = in.readInt();
  record.boardWidth = in.readInt();
  record.boardHeight = in.readInt();
}

}  // namespace

// A 9 by 9 board needs 41 + 2 * 81 = 203 bytes. The 64-bit arithmetic holds even for two sides of
// the largest int32 value, so a corrupt header cannot wrap round to a matching size.
int64_t GameSaveRecord::sizeFor(int64_t width, int64_t height) {
  return kHeaderBytes + kBytesPerCell * width * height;
}

GameSaveRecord GameSaveRecord::of(const Game& game) {
  GameSaveRecord record;
  record.level = game.level;
  record.pointsAtLevelStart = game.pointsAtLevelStart;
  record.points = game.points;
  record.progress = game.progress;
  record.cursorX = game.cursorX;
  record.cursorY = game.cursorY;
  record.cursorShown = game.cursorShown != 0 ? 1 : 0;
  record.gameState = game.gameState;
  record.boardWidth = game.boardWidth;
  record.boardHeight = game.boardHeight;
  for (int32_t y = 0; y < game.boardHeight; ++y) {
    for (int32_t x = 0; x < game.boardWidth; ++x) {
      const Cell* cell = game.cellAt(x, y);
      // Raised while saveGame is still building the record, so nothing is written and an earlier
      // save stays as it was.
      if (cell == nullptr) zan::lang::throwException(zan::lang::kNullPointerException);
      record.cells.push_back({cell->type, cell->colour});
    }
  }
  return record;
}

DbyteArrayPtr GameSaveRecord::encode() const {
  DByteArrayOutputStreamPtr bytes = new DByteArrayOutputStream();
  DDataOutputStreamPtr out = new DDataOutputStream(bytes);
  out->writeInt(level);
  out->writeInt(pointsAtLevelStart);
  out->writeInt(points);
  out->writeLong(progress);
  out->writeInt(cursorX);
  out->writeInt(cursorY);
  out->writeByte(cursorShown);
  out->writeInt(gameState);
  out->writeInt(boardWidth);
  out->writeInt(boardHeight);
  for (const StoredCell& cell : cells) {
    // Only the low eight bits are kept and readByte extends the sign, so types and colours from
    // -128 to 127 come back unchanged.
    out->writeByte(cell.type);
    out->writeByte(cell.colour);
  }
  DbyteArrayPtr record = bytes->toByteArray();
  out->close();
  return record;
}

std::optional<GameSaveRecord> GameSaveRecord::decode(DbyteArrayPtr bytes) {
  if (bytes.isNull() || bytes->length() < kHeaderBytes) return std::nullopt;
  // Taken now because bytes is moved into the stream on the next line.
  const int64_t length = bytes->length();
  DDataInputStreamPtr in = new DDataInputStream(new DByteArrayInputStream(std::move(bytes)));
  GameSaveRecord record;
  readHeader(*in, record);
  // The size check comes first, so the cells below are bounded by the bytes at hand.
  if (record.boardWidth < 1 || record.boardHeight < 1 ||
      sizeFor(record.boardWidth, record.boardHeight) != length) {
    return std::nullopt;
  }
  record.cells.resize(static_cast<size_t>(record.boardWidth) *
                      static_cast<size_t>(record.boardHeight));
  for (StoredCell& cell : record.cells) {
    cell.type = in->readByte();
    cell.colour = in->readByte();
  }
  return record;
}

// Not range-checked: x and y must lie on the board. On a board 9 wide, column 2 of row 3 is cell 3
// * 9 + 2 = 29.
const GameSaveRecord::StoredCell& GameSaveRecord::cellAt(int32_t x, int32_t y) const {
  return cells[static_cast<size_t>(y) * static_cast<size_t>(boardWidth) + static_cast<size_t>(x)];
}

bool GameSaveRecord::fitsLevel(const LevelFile& file) const {
  if (boardWidth != file.boardWidth || boardHeight != file.boardHeight) return false;
  // Must come before the last line of this method, which looks up the cursor's cell without a
  // range check.
  if (cursorX < 0 || cursorX >= boardWidth || cursorY < 0 || cursorY >= boardHeight) return false;
  if (gameState < kFirstState || gameState > kLastState) return false;
  for (const StoredCell& cell : cells) {
    if (cell.type < CellType::kHole || cell.type > CellType::kPiece) return false;
    // Holes and empty cells need a valid colour too, since the type is not considered here.
    if (cell.colour < 0 || cell.colour >= file.colourCount) return false;
  }
  // The cursor walk over the board ends only at a cell that is not a hole.
  return cellAt(cursorX, cursorY).type != CellType::kHole;
}

}  // namespace sunnybeads
