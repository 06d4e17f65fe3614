// The game's data-stream encoding: big-endian numbers and texts as a 16-bit byte count followed
// by modified UTF-8 (each UTF-16 unit on its own; the unit 0 as the two bytes C0 80).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sbtools {

inline constexpr size_t kMaxTextBytes = 65535;

// Bytes that the modified UTF-8 form of the units takes, without the count in front.
size_t modifiedUtf8Length(std::u16string_view units);

class DataWriter {
 public:
  void writeByte(int value);
  void writeShort(int value);
  void writeInt(int32_t value);
  // Writes nothing and answers false when the text needs more than kMaxTextBytes bytes.
  bool writeText(std::u16string_view units);
  void writeBytes(std::span<const uint8_t> bytes);

  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

// Reads what DataWriter writes; raises DataError at the end of the data or on malformed text.
class DataReader {
 public:
  explicit DataReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  int readByte();          // sign-extended
  int readUnsignedByte();  // 0 to 255
  int readShort();         // sign-extended
  int readUnsignedShort();
  int32_t readInt();
  std::u16string readText();

  size_t remaining() const { return bytes_.size() - pos_; }
  bool atEnd() const { return pos_ == bytes_.size(); }
  size_t position() const { return pos_; }

 private:
  uint8_t next();

  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
};

// Writes the bytes to a file, replacing it; raises std::runtime_error on failure.
void writeFileBytes(const std::string& path, std::span<const uint8_t> bytes);

// Reads a whole file; raises std::runtime_error when it cannot be read.
std::vector<uint8_t> readFileBytes(const std::string& path);

}  // namespace sbtools
