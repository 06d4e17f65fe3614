/*
 * Converts string tables between lines of text and their two stored forms, and splits single lines
 * into keys, values and lists. The record form goes through DataWriter and DataReader with a
 * change between UTF-8 and UTF-16, while the byte form is handled here directly. The decoders
 * throw on damaged input, but encodeRecords reports a line that does not fit through its return
 * value.
 */
#include "Records.h"

#include "DataStream.h"
#include "SourceError.h"
#include "Utf.h"

namespace sbtools {
namespace {

constexpr uint8_t kCr = 0x0D;
constexpr uint8_t kLf = 0x0A;

}  // namespace

int encodeRecords(const std::vector<std::string>& lines, std::vector<uint8_t>& out) {
  DataWriter writer;
  for (size_t i = 0; i < lines.size(); ++i) {
    // On failure out is left untouched, since it is assigned only after the last line has been
    // written.
    if (!writer.writeText(utf8ToUtf16(lines[i]))) return static_cast<int>(i);
  }
  out = writer.bytes();
  return -1;
}

std::vector<std::string> decodeRecords(std::span<const uint8_t> bytes) {
  DataReader reader(bytes);
  std::vector<std::string> lines;
  while (!reader.atEnd()) lines.push_back(utf16ToUtf8(reader.readText()));
  return lines;
}

std::vector<uint8_t> encodeByteLines(const std::vector<std::string>& lines) {
  std::vector<uint8_t> out;
  for (const std::string& line : lines) {
    out.insert(out.end(), line.begin(), line.end());
    out.push_back(kCr);
    out.push_back(kLf);
  }
  return out;
}

std::vector<std::string> decodeByteLines(std::span<const uint8_t> bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const uint8_t byte = bytes[i];
    if (byte == kCr) {
      // The bounds test comes first, so a CR as the last byte is reported and not read past.
      if (i + 1 >= bytes.size() || bytes[i + 1] != kLf) throw DataError("CR without LF");
      lines.push_back(line);
      line.clear();
      ++i;
    } else if (byte >= 0x80 || byte == kLf) {
      throw DataError("non-ASCII byte or bare LF in a byte line");
    } else {
      line += static_cast<char>(byte);
    }
  }
  // Text still held here was never closed by CR LF.
  if (!line.empty()) throw DataError("bytes after the last CR LF");
  return lines;
}

bool splitKeyValue(const std::string& line, KeyValue& out) {
  const size_t eq = line.find('=');
  if (eq == std::string::npos) return false;
  // Only the first "=" splits: "a=b=c" gives the key "a" and the value "b=c". Without one, out
  // keeps its old contents.
  out.key = line.substr(0, eq);
  out.value = line.substr(eq + 1);
  return true;
}

std::vector<std::string> splitList(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(separator, start);
    if (end == std::string::npos) {
      // The rest after the last separator is always a piece, so "a;;b" gives three pieces and an
      // empty text gives one empty piece.
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

}  // namespace sbtools
