// The program's texts: a table from key to value read from a string-table file. A line is a
// key, "=" and a value: the first "=" splits, nothing is trimmed, lines without "=" are
// skipped and the last definition of a key wins. A value that begins with "#INCLUDE" (in any
// case) is replaced by the whole text of the file named after the directive and one separator,
// lower-cased, its lines each followed by LF.
//
// Two forms of file exist, named at each load: byte lines (kByteLines: bytes up to a CR, then
// one more byte that is dropped; each byte one sign-extended unit) and string records
// (kStringRecords: data-stream text records, one per line). An included file is read in the
// form of the table that includes it.
#pragma once

#include <cstdint>

#include "StringManager.ptr"
#include "common/util/DHashtable.h"
#include "win/io/DDataInputStream.h"
#include "win/lang/DObject.h"
#include "win/lang/DString.h"
#include "win/lang/DStringArray.h"

namespace gamelib {

class StringManager : public zan::lang::DObject {
 public:
  static constexpr int32_t kByteLines = 0;
  static constexpr int32_t kStringRecords = 1;

  // Without a table until the first load.
  StringManager() = default;

  const char* getClassName() const override { return "StringManager"; }

  // Replaces the table by the one of the named resource (found as every resource is). A missing
  // file leaves an empty table; in the string-record form it then raises NullPointerException.
  // A damaged record raises UTFDataFormatException, keeping the lines stored before it.
  void load(zan::lang::DStringPtr name, int32_t flag);
  // The value of the key, or the key itself when no line defines it. Raises
  // NullPointerException before the first load.
  zan::lang::DStringPtr getString(zan::lang::DStringPtr key);
  // The whole text of the named file, every line followed by LF; empty when it cannot be opened.
  static zan::lang::DStringPtr loadText(zan::lang::DStringPtr name, int32_t flag);
  // The next line, or null when the data ends before the line does (byte lines: also on any
  // failure of the stream). String records: the end of the data raises EOFException.
  static zan::lang::DStringPtr readLine(zan::io::DDataInputStreamPtr in, int32_t flag);
  // The pieces of the text between separators, empty ones kept: 1 + the number of separators.
  static zan::lang::DStringArrayPtr split(zan::lang::DStringPtr text, char16_t separator);

 private:
  // The value as stored: an include directive replaced by the included text.
  static zan::lang::DStringPtr resolveValue(zan::lang::DStringPtr value, int32_t flag);

  zan::util::DHashtablePtr table_;
};

}  // namespace gamelib
