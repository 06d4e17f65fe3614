/*
 * Parses table text line by line into entries that remember the line of their key, and maps a
 * position in a value back to a source line for later error messages. Parsing throws at the first
 * malformed line, so a returned table is complete and its keys are unique.
 */
#include "TableSource.h"

#include "SourceError.h"

namespace sbtools {
namespace {

constexpr const char* kMultiLineOpen = "<<<";
constexpr const char* kMultiLineClose = ">>>";

bool isKeyName(const std::string& key) {
  if (key.empty() || key[0] < 'A' || key[0] > 'Z') return false;
  for (char c : key) {
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
  }
  return true;
}

}  // namespace

// Searches linearly and returns null for an absent key. The pointer aims into entries, so it is
// valid only until that vector changes.
const TableEntry* TableSource::find(const std::string& key) const {
  for (const TableEntry& entry : entries) {
    if (entry.key == key) return &entry;
  }
  return nullptr;
}

TableSource parseTableSource(const SourceText& text, bool allowMultiLine) {
  TableSource table{text.file, {}};
  const auto& lines = text.lines;
  for (size_t i = 0; i < lines.size(); ++i) {
    const SourceLine& line = lines[i];
    if (isCommentOrBlank(line.text)) continue;
    TableEntry entry;
    entry.line = line.number;
    const size_t eq = line.text.find('=');
    const std::string open = kMultiLineOpen;
    // The part before the marker must be a key by itself: "INTRO<<<" opens a block, while "A=<<<"
    // is a single-line entry with the value "<<<".
    const bool multi = line.text.size() > open.size() && line.text.ends_with(open) &&
                       isKeyName(line.text.substr(0, line.text.size() - open.size()));
    if (multi) {
      if (!allowMultiLine)
        throw SourceError(text.file, line.number, "multi-line values are not allowed here");
      entry.key = line.text.substr(0, line.text.size() - open.size());
      entry.multiLine = true;
      size_t j = i + 1;
      // Lines of a block are taken verbatim, including blank ones and those that start with "#";
      // just a line equal to the closing marker ends it. LF goes between lines and not after the
      // last.
      for (; j < lines.size() && lines[j].text != kMultiLineClose; ++j) {
        if (j > i + 1) entry.value += '\n';
        entry.value += lines[j].text;
      }
      if (j == lines.size()) {
        throw SourceError(
            text.file, line.number,
            "multi-line value of " + entry.key + " has no closing " + kMultiLineClose);
      }
      // Leaves i on the closing line, which the loop's increment then steps past.
      i = j;
    } else {
      if (eq == std::string::npos) {
        throw SourceError(text.file, line.number, "expected KEY=value or KEY<<<");
      }
      entry.key = line.text.substr(0, eq);
      entry.value = line.text.substr(eq + 1);
      if (!isKeyName(entry.key)) {
        throw SourceError(text.file, line.number,
                          "key \"" + entry.key + "\" is not upper-case letters, digits and _");
      }
    }
    if (const TableEntry* first = table.find(entry.key)) {
      throw SourceError(text.file, line.number,
                        "key " + entry.key + " is defined twice (first at line " +
                            std::to_string(first->line) + ")");
    }
    table.entries.push_back(std::move(entry));
  }
  return table;
}

int lineOfOffset(const TableEntry& entry, size_t offset) {
  int line = entry.line + (entry.multiLine ? 1 : 0);
  for (size_t i = 0; i < offset && i < entry.value.size(); ++i) {
    if (entry.value[i] == '\n') ++line;
  }
  return line;
}

}  // namespace sbtools
