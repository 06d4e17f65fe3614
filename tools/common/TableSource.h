// String-table sources: UTF-8 text, one "KEY=value" a line, "#" comments and blank lines, and
// multi-line values written as
//     KEY<<<
//     first line
//     second line
//     >>>
// whose lines are joined with LF. Keys are upper-case letters, digits and "_"; the value is
// taken as it stands after the first "=" (nothing is trimmed).
#pragma once

#include <string>
#include <vector>

#include "SourceText.h"

namespace sbtools {

struct TableEntry {
  std::string key;
  std::string value;
  int line = 0;            // of the key
  bool multiLine = false;  // the value starts on the next line
};

struct TableSource {
  std::string file;
  std::vector<TableEntry> entries;

  const TableEntry* find(const std::string& key) const;
};

// Raises SourceError on a malformed line, a key defined twice, or (when multi-line values are
// not allowed, as in the one-byte resolution files) a multi-line value.
TableSource parseTableSource(const SourceText& text, bool allowMultiLine);

// The source line of a byte offset inside an entry's value.
int lineOfOffset(const TableEntry& entry, size_t offset);

}  // namespace sbtools
