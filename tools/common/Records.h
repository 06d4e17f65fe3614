// The two forms of string tables in game.dat: data-stream string records (the language list and
// the per-language tables) and one-byte lines ended by CR LF (the resolution files).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace sbtools {

struct KeyValue {
  std::string key;
  std::string value;  // UTF-8
};

// Lines of text (UTF-8) as string records. Answers the index of the first line too long for a
// record (more than 65535 bytes of modified UTF-8), or -1 when all fit.
int encodeRecords(const std::vector<std::string>& lines, std::vector<uint8_t>& out);

// Raises DataError on a record cut short or malformed.
std::vector<std::string> decodeRecords(std::span<const uint8_t> bytes);

// ASCII lines each ended by CR LF.
std::vector<uint8_t> encodeByteLines(const std::vector<std::string>& lines);

// Raises DataError on bytes after the last CR LF, a CR not followed by LF, or a non-ASCII byte.
std::vector<std::string> decodeByteLines(std::span<const uint8_t> bytes);

// A line split at its first "=" as the game does; false when it has none.
bool splitKeyValue(const std::string& line, KeyValue& out);

// A ";" list as the game splits it: empty pieces are kept.
std::vector<std::string> splitList(const std::string& text, char separator = ';');

}  // namespace sbtools
