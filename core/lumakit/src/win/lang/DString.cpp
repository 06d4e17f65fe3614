/*
 * Implements string operations on UTF-16 units, with lengths and indexes counted in units rather
 * than characters. The methods below read units_ without altering it: edits build a new string,
 * and some return the receiver itself when nothing needs changing. Concatenation funnels through
 * textOf and joined, which read null as the text "null", while most methods that dereference a
 * string argument raise NullPointerException for null. Conversion to bytes goes through the
 * Windows-1252 table.
 */
#include "win/lang/DString.h"

#include <algorithm>
#include <iterator>

#include "win/lang/DInteger.h"
#include "win/lang/DStringBuffer.h"
#include "win/lang/DbyteArray.h"

namespace zan::lang {

namespace {

constexpr std::u16string_view kNullText = u"null";
constexpr char16_t kBlankLimit = 32;  // trim removes units up to and including this value
constexpr uint8_t kUnmappable = '?';

// The characters of Windows-1252's bytes 0x80 to 0x9F. The five bytes the code page leaves
// unassigned carry the control characters of the same value, as the Windows tables do.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};
constexpr uint8_t kCp1252HighFirst = 0x80;
constexpr char16_t kLatin1First = 0xA0;
constexpr char16_t kLatin1Last = 0xFF;

// The view borrows the string's units, so the string must outlive its use.
std::u16string_view textOf(const DStringPtr& string) {
  return string.isNull() ? kNullText : string.rawGet()->view();
}

std::u16string_view textOf(const char16_t* text) {
  return text == nullptr ? kNullText : std::u16string_view(text);
}

// Copies both sides into a fresh buffer, so left and right may be the same string.
DStringPtr joined(std::u16string_view left, std::u16string_view right) {
  std::u16string units;
  units.reserve(left.size() + right.size());
  units.append(left).append(right);
  return new DString(std::move(units));
}

// Units outside A to Z pass through unchanged, accented letters included.
char16_t lowerAscii(char16_t unit) {
  return unit >= u'A' && unit <= u'Z' ? unit + 32 : unit;
}
char16_t upperAscii(char16_t unit) {
  return unit >= u'a' && unit <= u'z' ? unit - 32 : unit;
}

bool isHighSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(char16_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Units below 0x80 and from 0xA0 to 0xFF are their own byte; others take their table position plus
// 0x80. 0x2122 sits at index 25 and becomes 0x99. Unit 0x80 itself is not in the table, since that
// byte means 0x20AC, and becomes "?".
uint8_t toCp1252(char16_t unit) {
  if (unit < kCp1252HighFirst || (unit >= kLatin1First && unit <= kLatin1Last)) {
    return static_cast<uint8_t>(unit);
  }
  const char16_t* found = std::find(std::begin(kCp1252High), std::end(kCp1252High), unit);
  if (found == std::end(kCp1252High)) return kUnmappable;
  return static_cast<uint8_t>(kCp1252HighFirst + (found - std::begin(kCp1252High)));
}

// The library's compare promises only the sign of its result, so it is reduced to -1, 0 or 1.
int32_t sign(int value) {
  return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

}  // namespace

DString::DString(const char16_t* text) {
  // Must come before the assignment, which reads the text up to its terminating zero.
  if (text == nullptr) throwNullPointerException(nullptr, "DString", "DString.h", __LINE__);
  units_ = text;
}

DString::DString(DStringPtr other) : units_(other->units_) {}

DStringPtr DString::fromWide(const char16_t* text) {
  return new DString(text);
}

DStringPtr DString::fromAscii(std::string_view text) {
  std::u16string units(text.size(), u'\0');
  // Going through unsigned char keeps bytes from 0x80 up in the range 0x80 to 0xFF; where char is
  // signed, 0xE9 would otherwise widen to 0xFFE9. Zero bytes inside the view are kept.
  for (size_t i = 0; i < text.size(); ++i) units[i] = static_cast<unsigned char>(text[i]);
  return new DString(std::move(units));
}

DStringPtr DString::concat(DStringPtr left, DStringPtr right) {
  return joined(textOf(left), textOf(right));
}

DStringPtr DString::concat(DStringPtr left, const char16_t* right) {
  return joined(textOf(left), textOf(right));
}

DStringPtr DString::concat(const char16_t* left, DStringPtr right) {
  return joined(textOf(left), textOf(right));
}

DStringPtr DString::concat(const char16_t* left, const char16_t* right) {
  return joined(textOf(left), textOf(right));
}

DStringPtr DString::concat(DStringPtr left, int32_t right) {
  // The temporary number string lives until the end of the full expression, so its view stays
  // valid while joined copies it.
  return joined(textOf(left), DInteger::toString(right)->view());
}

char16_t DString::charAt(int32_t index) const {
  if (index < 0 || index >= length()) throwException(kStringIndexOutOfBoundsException);
  return units_[static_cast<size_t>(index)];
}

DStringPtr DString::substring(int32_t begin, int32_t end) const {
  // Together the three tests give 0 <= begin <= end <= length. Equal bounds are allowed, even at
  // the end: (3, 3) on "abc" gives an empty string.
  if (begin < 0 || end > length() || begin > end) throwException(kStringIndexOutOfBoundsException);
  return new DString(view().substr(static_cast<size_t>(begin), static_cast<size_t>(end - begin)));
}

DStringPtr DString::substring(int32_t begin) const {
  return substring(begin, length());
}

int32_t DString::indexOf(char16_t unit) const {
  return indexOf(unit, 0);
}

int32_t DString::indexOf(char16_t unit, int32_t from) const {
  // A negative start searches from the beginning instead of raising.
  if (from < 0) from = 0;
  if (from >= length()) return -1;
  size_t found = units_.find(unit, static_cast<size_t>(from));
  return found == std::u16string::npos ? -1 : static_cast<int32_t>(found);
}

int32_t DString::indexOf(DStringPtr text, int32_t from) const {
  std::u16string_view wanted = text->view();
  if (from < 0) from = 0;
  // A start equal to the length is let through, unlike in the unit search, because an empty text
  // is found there: searching "abc" from 3 returns 3.
  if (from > length()) return -1;
  size_t found = units_.find(wanted.data(), static_cast<size_t>(from), wanted.size());
  return found == std::u16string::npos ? -1 : static_cast<int32_t>(found);
}

int32_t DString::lastIndexOf(char16_t unit) const {
  size_t found = units_.rfind(unit);
  return found == std::u16string::npos ? -1 : static_cast<int32_t>(found);
}

int32_t DString::compareTo(DStringPtr other) const {
  // char16_t is unsigned, so the traits compare units as unsigned 16-bit values.
  return sign(view().compare(other->view()));
}

bool DString::startsWith(DStringPtr prefix) const {
  return view().starts_with(prefix->view());
}

bool DString::endsWith(DStringPtr suffix) const {
  return view().ends_with(suffix->view());
}

// Computes h = 31 * h + unit over the units and caches it; "ab" gives 31 * 97 + 98 = 3105. The
// cache uses 0 for "not computed", so a string whose hash is 0 is recomputed on each call.
// Unsigned arithmetic makes the overflow wrap in a defined way.
int32_t DString::hashCode() {
  if (hash_ == 0) {
    uint32_t h = 0;
    for (char16_t unit : units_) h = 31 * h + unit;
    hash_ = static_cast<int32_t>(h);
  }
  return hash_;
}

// Compares with the text of whatever object is given, so the string "5" equals a DInteger of 5,
// although DInteger::equals denies the reverse. A null other raises NullPointerException through
// get().
bool DString::equals(DObjectPtr other) {
  DObject* raw = other.get();
  if (auto* text = dynamic_cast<DString*>(raw)) return text->units_ == units_;
  DStringPtr text = raw->toString();
  return text.isNull() ? false : text->units_ == units_;
}

// Here null gives false instead of raising, so the static type of the argument decides how null is
// treated.
bool DString::equals(DStringPtr other) {
  return !other.isNull() && other->units_ == units_;
}

bool DString::equals(const char16_t* text) {
  return text != nullptr && view() == std::u16string_view(text);
}

// May return the receiver, which must then already be held by a counted pointer: with a count of
// 0, releasing the result would delete it. Text made up of blanks alone gives an empty string,
// because the first loop stops where last stands.
DStringPtr DString::trim() {
  std::u16string_view text = view();
  size_t first = 0;
  size_t last = text.size();
  while (first < last && text[first] <= kBlankLimit) ++first;
  while (last > first && text[last - 1] <= kBlankLimit) --last;
  if (first == 0 && last == text.size()) return this;
  return new DString(text.substr(first, last - first));
}

DStringPtr DString::toLowerCase() const {
  std::u16string units = units_;
  std::transform(units.begin(), units.end(), units.begin(), lowerAscii);
  return new DString(std::move(units));
}

DStringPtr DString::toUpperCase() const {
  std::u16string units = units_;
  std::transform(units.begin(), units.end(), units.begin(), upperAscii);
  return new DString(std::move(units));
}

// A non-empty receiver yields a new string even when no unit matches.
DStringPtr DString::replace(char16_t from, char16_t to) {
  if (units_.empty()) return this;
  std::u16string units = units_;
  std::replace(units.begin(), units.end(), from, to);
  return new DString(std::move(units));
}

// Replaces matches from left to right and resumes behind each one, so inserted text is not
// searched again: "aa" to "b" in "aaa" gives "ba". The buffer is created at the first match, and
// without one the receiver is returned.
DStringPtr DString::replace(DStringPtr target, DStringPtr replacement) {
  int32_t targetLength = target->length();
  // An empty target would match at every position without advancing.
  if (units_.empty() || targetLength == 0) return this;
  DStringBufferPtr buffer;
  int32_t pos = 0;
  int32_t found = indexOf(target, pos);
  while (found != -1) {
    if (buffer.isNull()) buffer = new DStringBuffer();
    buffer->append(substring(pos, found));
    buffer->append(replacement);
    pos = found + targetLength;
    // A match that ends the string stops the search here; the tail appended after the loop is then
    // empty.
    found = pos < length() ? indexOf(target, pos) : -1;
  }
  if (buffer.isNull()) return this;
  buffer->append(substring(pos));
  return buffer->toString();
}

// Collects the bytes first, because the array's length is fixed when it is made and surrogate
// pairs shrink the count: "a", a pair and "b" are four units but three bytes. A lone surrogate
// also becomes "?".
DbyteArrayPtr DString::getBytes() const {
  std::string bytes;
  bytes.reserve(units_.size());
  for (size_t i = 0; i < units_.size(); ++i) {
    char16_t unit = units_[i];
    // A surrogate pair is one character the code page cannot hold: one "?" for both units.
    if (isHighSurrogate(unit) && i + 1 < units_.size() && isLowSurrogate(units_[i + 1])) ++i;
    bytes.push_back(static_cast<char>(toCp1252(unit)));
  }
  DbyteArrayPtr array = new DbyteArray(static_cast<int32_t>(bytes.size()));
  if (!bytes.empty()) std::copy(bytes.begin(), bytes.end(), array->data());
  return array;
}

// Takes left by reference, which spares a count up and down for a string the caller already holds.
DStringPtr concatStrings(const DStringPtr& left, DStringPtr right) {
  return joined(textOf(left), textOf(right));
}

DStringPtr concatStringText(const DStringPtr& left, const char16_t* right) {
  return joined(textOf(left), textOf(right));
}

DStringPtr concatTextString(const char16_t* left, DStringPtr right) {
  return joined(textOf(left), textOf(right));
}

// Lets a null string be compared without a dereference; null on either side gives false, even when
// both are null.
bool equals(const DStringPtr& string, const char16_t* text) {
  return !string.isNull() && string.rawGet()->equals(text);
}

}  // namespace zan::lang
