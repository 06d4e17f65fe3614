/*
 * Turns numbers and UTF-16 text into big-endian bytes and back, and moves whole byte vectors to
 * and from files. The writer appends to one growing vector; the reader walks a span with a
 * position that only moves forward, so fields must be read in the order they were written. Single
 * bytes pass through one checked step, while a text is checked and taken as one block.
 */
#include "DataStream.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "SourceError.h"

namespace sbtools {
namespace {

constexpr char16_t kLastOneByteUnit = 0x7F;
constexpr char16_t kLastTwoByteUnit = 0x7FF;

// The unit 0 is kept out of the one-byte form and lands in the two-byte one, so encoded text never
// holds a zero byte.
size_t unitLength(char16_t unit) {
  if (unit != 0 && unit <= kLastOneByteUnit) return 1;
  if (unit <= kLastTwoByteUnit) return 2;
  return 3;
}

bool isContinuation(uint8_t byte) {
  return (byte & 0xC0) == 0x80;
}

}  // namespace

size_t modifiedUtf8Length(std::u16string_view units) {
  size_t total = 0;
  for (char16_t unit : units) total += unitLength(unit);
  return total;
}

// Keeps the low eight bits only, so -1 is stored as FF and 256 as 00; range checks are up to the
// caller.
void DataWriter::writeByte(int value) {
  bytes_.push_back(static_cast<uint8_t>(value & 0xFF));
}

void DataWriter::writeShort(int value) {
  writeByte(value >> 8);
  writeByte(value);
}

void DataWriter::writeInt(int32_t value) {
  // Shifting the unsigned copy brings the top byte out first without dragging the sign along.
  const auto bits = static_cast<uint32_t>(value);
  for (int shift = 24; shift >= 0; shift -= 8) writeByte(static_cast<int>(bits >> shift));
}

bool DataWriter::writeText(std::u16string_view units) {
  // The length is measured before anything is written, because the count goes in front and a
  // refused text must leave the output untouched.
  const size_t length = modifiedUtf8Length(units);
  if (length > kMaxTextBytes) return false;
  writeShort(static_cast<int>(length));
  for (char16_t unit : units) {
    switch (unitLength(unit)) {
      case 1:
        writeByte(unit);
        break;
      case 2:
        // U+00E9 becomes C3 A9: the upper bits give 3, the lower six give 29 hex.
        writeByte(0xC0 | ((unit >> 6) & 0x1F));
        writeByte(0x80 | (unit & 0x3F));
        break;
      default:
        // U+20AC becomes E2 82 AC, with 4, 6 and 6 bits in the three bytes.
        writeByte(0xE0 | (unit >> 12));
        writeByte(0x80 | ((unit >> 6) & 0x3F));
        writeByte(0x80 | (unit & 0x3F));
        break;
    }
  }
  return true;
}

void DataWriter::writeBytes(std::span<const uint8_t> bytes) {
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

uint8_t DataReader::next() {
  if (pos_ >= bytes_.size()) throw DataError("data ends early");
  return bytes_[pos_++];
}

int DataReader::readByte() {
  // The cast to a signed byte makes FF read as -1.
  return static_cast<int8_t>(next());
}

int DataReader::readUnsignedByte() {
  return next();
}

int DataReader::readShort() {
  return static_cast<int16_t>(readUnsignedShort());
}

int DataReader::readUnsignedShort() {
  // The high byte is fetched in its own statement, since the operands of | have no fixed order of
  // evaluation.
  const int high = next();
  return (high << 8) | next();
}

int32_t DataReader::readInt() {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value = (value << 8) | next();
  return static_cast<int32_t>(value);
}

std::u16string DataReader::readText() {
  const size_t length = static_cast<size_t>(readUnsignedShort());
  if (remaining() < length) throw DataError("text record ends early");
  const auto text = bytes_.subspan(pos_, length);
  pos_ += length;
  std::u16string units;
  for (size_t i = 0; i < length;) {
    const uint8_t c = text[i];
    // The top four bits of the lead byte choose the form. 8 to B are continuation bytes without a
    // lead and F would start a four-byte form, so both end in the default case.
    switch (c >> 4) {
      case 0x0:
      case 0x1:
      case 0x2:
      case 0x3:
      case 0x4:
      case 0x5:
      case 0x6:
      case 0x7:
        units += static_cast<char16_t>(c);
        i += 1;
        break;
      case 0xC:
      case 0xD:
        // The length test comes first, so a sequence cut off by the end of the text is refused
        // before its missing byte is read.
        if (i + 2 > length || !isContinuation(text[i + 1])) throw DataError("malformed text");
        units += static_cast<char16_t>(((c & 0x1F) << 6) | (text[i + 1] & 0x3F));
        i += 2;
        break;
      case 0xE:
        if (i + 3 > length || !isContinuation(text[i + 1]) || !isContinuation(text[i + 2])) {
          throw DataError("malformed text");
        }
        units += static_cast<char16_t>(((c & 0x0F) << 12) | ((text[i + 1] & 0x3F) << 6) |
                                       (text[i + 2] & 0x3F));
        i += 3;
        break;
      default:
        throw DataError("malformed text");
    }
  }
  return units;
}

void writeFileBytes(const std::string& path, std::span<const uint8_t> bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error(path + ": cannot write the file");
}

std::vector<uint8_t> readFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot read the file");
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace sbtools
