/*
 * Cuts a text file into numbered, checked lines and offers the small parsing helpers that the
 * readers share. readSourceText loads the bytes and splitSourceText does the checking, throwing at
 * the first bad line. Comments and blank lines are kept, so each line's number is its index plus
 * one.
 */
#include "SourceText.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "SourceError.h"
#include "Utf.h"

namespace sbtools {

SourceText readSourceText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot read the file");
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return splitSourceText(path, bytes);
}

SourceText splitSourceText(const std::string& file, const std::string& bytes) {
  SourceText source{file, {}};
  size_t start = 0;
  int number = 1;
  // A final line end adds no empty line: "a\n" gives one line, and empty input gives none.
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string text = bytes.substr(start, end - start);
    // Takes off a single CR. Another one left in the line is refused below as a control character.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    const std::string problem = utf8Problem(text);
    if (!problem.empty()) throw SourceError(file, number, problem);
    for (char c : text) {
      // Without the cast, bytes from 0x80 up would be negative where char is signed, and valid
      // UTF-8 would be refused.
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
        throw SourceError(file, number, "control character (tab or CR) inside the line");
      }
    }
    source.lines.push_back({number, std::move(text)});
    start = end + 1;
    ++number;
  }
  return source;
}

bool isCommentOrBlank(const std::string& line) {
  // Blanks before the "#" are allowed, so an indented comment counts too.
  const size_t first = line.find_first_not_of(' ');
  return first == std::string::npos || line[first] == '#';
}

std::vector<std::string> splitWords(const std::string& line) {
  std::vector<std::string> words;
  size_t pos = 0;
  while (pos < line.size()) {
    const size_t start = line.find_first_not_of(' ', pos);
    if (start == std::string::npos) break;
    size_t end = line.find(' ', start);
    if (end == std::string::npos) end = line.size();
    words.push_back(line.substr(start, end - start));
    pos = end;
  }
  return words;
}

bool parseNumber(const std::string& text, long long& value) {
  if (text.empty()) return false;
  // Only a minus sign may come before the digits: "+5", " 5" and a lone "-" are refused.
  const size_t digits = (text[0] == '-') ? 1 : 0;
  if (digits == text.size()) return false;
  for (size_t i = digits; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  // strtoll sets errno on overflow but does not clear it on success, so an old error would look
  // like a new one.
  errno = 0;
  char* end = nullptr;
  value = std::strtoll(text.c_str(), &end, 10);
  return errno == 0 && end == text.c_str() + text.size();
}

}  // namespace sbtools
