/*
 * Reads a resource line by line through readLines and builds either the key table or one joined
 * text. load hands each value to resolveValue, which calls loadText when it finds an include
 * directive. Included lines are joined as they are, neither split at "=" nor searched for
 * directives, so includes go one level deep. The table is the only state kept between calls.
 */
#include "StringManager.h"

#include <string>
#include <string_view>

#include "ResourceLookup.h"
#include "win/lang/DStringBuffer.h"

namespace gamelib {

using namespace zan::io;
using namespace zan::lang;
using namespace zan::util;

namespace {

constexpr char16_t kCr = 0x0D;
constexpr char16_t kLf = 0x0A;
constexpr char16_t kEquals = u'=';
constexpr std::u16string_view kInclude = u"#INCLUDE";
// The directive and the one separator after it.
constexpr int32_t kIncludeNameStart = static_cast<int32_t>(kInclude.size()) + 1;

// True at the normal end of a string-record file; any other failure passes on.
bool isEndOfRecords(DExceptionBase* raw) {
  CaughtException e(raw);
  if (e->code != kEOFException) throw e.release();
  return true;
}

// Reads lines until the data ends, handing each to `take`.
template <class Take>
void readLines(DDataInputStreamPtr in, int32_t flag, Take take) {
  try {
    while (DStringPtr line = StringManager::readLine(in, flag)) take(std::move(line));
  } catch (DExceptionBase* raw) {
    // Byte lines end with a null line, so an exception in that form is a real failure; string
    // records end with EOFException, which is accepted here.
    if (flag != StringManager::kStringRecords) throw;
    isEndOfRecords(raw);
  }
}

DStringPtr byteLine(DDataInputStream& in) {
  std::u16string units;
  for (;;) {
    // Going through int16_t keeps the sign: byte 0xE9 is -23 and becomes unit 0xFFE9.
    const char16_t unit = static_cast<char16_t>(static_cast<int16_t>(in.readByte()));
    if (unit == kCr) break;
    units.push_back(unit);
  }
  in.readByte();  // the byte after the CR, a LF in well-formed files
  return new DString(std::move(units));
}

}  // namespace

void StringManager::load(DStringPtr name, int32_t flag) {
  // Opened before the table is replaced, so if the lookup raises, the old table remains.
  DDataInputStreamPtr in = new DDataInputStream(ResourceLookup::openResource(std::move(name)));
  table_ = new DHashtable(DHashtable::kDefaultCapacity, DHashtable::kDefaultLoadFactor);
  DHashtable& table = *table_;
  readLines(in, flag, [&](DStringPtr line) {
    const int32_t split = line->indexOf(kEquals);
    if (split < 0) return;
    // "A=B=C" gives key "A" and value "B=C". The value is resolved before put, so an include that
    // raises stores nothing for its key.
    DStringPtr value = resolveValue(line->substring(split + 1), flag);
    table.put(line->substring(0, split), value);
  });
  in->close();
}

DStringPtr StringManager::getString(DStringPtr key) {
  DObjectPtr value = table_->get(key);
  if (value.isNull()) return key;
  return staticCast<DString>(value);
}

DStringPtr StringManager::loadText(DStringPtr name, int32_t flag) {
  DInputStreamPtr resource = ResourceLookup::openResource(std::move(name));
  DStringBufferPtr text = new DStringBuffer();
  if (resource) {
    DDataInputStreamPtr in = new DDataInputStream(resource);
    readLines(in, flag, [&](DStringPtr line) { text->append(std::move(line))->append(kLf); });
    in->close();
    resource->close();
  }
  return text->toString();
}

DStringPtr StringManager::readLine(DDataInputStreamPtr in, int32_t flag) {
  if (flag == kStringRecords) return DDataInputStream::readUTF(std::move(in));
  try {
    return byteLine(*in);
  } catch (DExceptionBase* raw) {
    CaughtException e(raw);
    if (!e->isA(kException)) throw e.release();
    return nullptr;
  }
}

DStringArrayPtr StringManager::split(DStringPtr text, char16_t separator) {
  const std::u16string_view units = text->view();
  // Counting first gives the array its exact size; the pieces are then cut from the back.
  int32_t pieces = 1;
  for (char16_t unit : units) pieces += unit == separator ? 1 : 0;
  DStringArrayPtr result = new DStringArray(pieces);
  size_t end = units.size();
  for (int32_t i = pieces - 1; i > 0; --i) {
    // A separator is still ahead of end while i > 0, so end - 1 cannot wrap. For "a,,b" the cuts
    // are at 2 and 1, giving "b", then an empty piece, and "a" is left for entry 0.
    const size_t cut = units.rfind(separator, end - 1);
    result->set(i, new DString(units.substr(cut + 1, end - cut - 1)));
    end = cut;
  }
  result->set(0, new DString(units.substr(0, end)));
  return result;
}

DStringPtr StringManager::resolveValue(DStringPtr value, int32_t flag) {
  // The upper-case copy serves the comparison only; an ordinary value is returned as written.
  if (!value->toUpperCase()->view().starts_with(kInclude)) return value;
  // A directive with no name after it includes nothing.
  if (value->length() <= kIncludeNameStart) return new DString();
  // The name starts at index 9, so "#include Menu.TXT" loads "menu.txt".
  return loadText(value->substring(kIncludeNameStart)->toLowerCase(), flag);
}

}  // namespace gamelib
