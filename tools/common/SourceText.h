// Line-oriented UTF-8 source files as people edit them: LF or CR LF line ends, no tabs or other
// control characters, every line well-formed UTF-8.
#pragma once

#include <string>
#include <vector>

namespace sbtools {

struct SourceLine {
  int number;  // from 1
  std::string text;
};

struct SourceText {
  std::string file;
  std::vector<SourceLine> lines;
};

// Raises SourceError (file:line) on a malformed line, std::runtime_error when unreadable.
SourceText readSourceText(const std::string& path);

// The same checks on text already in memory (used for the manifest and in tests).
SourceText splitSourceText(const std::string& file, const std::string& bytes);

// Blank lines and lines whose first character is "#" carry nothing.
bool isCommentOrBlank(const std::string& line);

// Splits at blanks, dropping empty pieces.
std::vector<std::string> splitWords(const std::string& line);

// Parses a decimal number of the whole text; false when it is not one or overflows 64 bits.
bool parseNumber(const std::string& text, long long& value);

}  // namespace sbtools
