/*
 * Converts between UTF-8 and UTF-16 and offers ASCII helpers that depend on no locale. Both
 * functions that read UTF-8 step through decodeOne, which refuses malformed bytes; one reports the
 * first such place, the other puts in U+FFFD and goes on. The way back joins surrogate pairs
 * before encoding them.
 */
#include "Utf.h"

#include <cstdint>

namespace sbtools {
namespace {

constexpr char32_t kMaxCodePoint = 0x10FFFF;
constexpr char32_t kSurrogateFirst = 0xD800;
constexpr char32_t kSurrogateLast = 0xDFFF;
constexpr char16_t kReplacement = 0xFFFD;

// Decodes one character at `pos`; returns its length or 0 when malformed.
size_t decodeOne(std::string_view bytes, size_t pos, char32_t& out) {
  const auto lead = static_cast<uint8_t>(bytes[pos]);
  size_t length = 0;
  char32_t value = 0;
  // The lowest value that needs this length. A smaller result is an overlong form, such as C0 80
  // for zero, and is refused.
  char32_t smallest = 0;
  if (lead < 0x80) {
    out = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, smallest = 0x10000;
  } else {
    return 0;
  }
  if (pos + length > bytes.size()) return 0;
  for (size_t i = 1; i < length; ++i) {
    const auto next = static_cast<uint8_t>(bytes[pos + i]);
    if ((next & 0xC0) != 0x80) return 0;
    // Each following byte adds six bits: E2 82 AC goes through 0x2 and 0x82 to 0x20AC.
    value = (value << 6) | (next & 0x3F);
  }
  if (value < smallest || value > kMaxCodePoint) return 0;
  if (value >= kSurrogateFirst && value <= kSurrogateLast) return 0;
  out = value;
  return length;
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

// The position counts from 1 and is that of the character's first byte: "a" followed by a lone C3
// gives byte 2.
std::string utf8Problem(std::string_view bytes) {
  for (size_t pos = 0; pos < bytes.size();) {
    char32_t c = 0;
    const size_t length = decodeOne(bytes, pos, c);
    if (length == 0) return "malformed UTF-8 at byte " + std::to_string(pos + 1);
    pos += length;
  }
  return {};
}

std::u16string utf8ToUtf16(std::string_view bytes) {
  std::u16string out;
  for (size_t pos = 0; pos < bytes.size();) {
    char32_t c = 0;
    const size_t length = decodeOne(bytes, pos, c);
    // Skips one byte, not the length the lead byte announced, so a good character after a broken
    // one is kept: E2 82 41 gives two U+FFFD and then "A".
    if (length == 0) {
      out += kReplacement;
      ++pos;
      continue;
    }
    pos += length;
    if (c < 0x10000) {
      out += static_cast<char16_t>(c);
    } else {
      // U+1F600 becomes 0xF600 here; its upper bits 0x3D give D83D and its lower ten bits 0x200
      // give DE00.
      c -= 0x10000;
      out += static_cast<char16_t>(kSurrogateFirst + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
  }
  return out;
}

std::string utf16ToUtf8(std::u16string_view units) {
  std::string out;
  for (size_t i = 0; i < units.size(); ++i) {
    const char32_t u = units[i];
    // The bounds test comes before the next unit is read, so a high surrogate at the very end
    // falls to the branch below and becomes U+FFFD.
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
        units[i + 1] <= 0xDFFF) {
      appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00));
      ++i;
    } else if (u >= kSurrogateFirst && u <= kSurrogateLast) {
      appendUtf8(out, kReplacement);
    } else {
      appendUtf8(out, u);
    }
  }
  return out;
}

bool isAscii(std::string_view bytes) {
  for (char c : bytes) {
    // The cast matters where char is signed, since bytes from 0x80 up would then be negative and
    // pass the comparison.
    if (static_cast<uint8_t>(c) >= 0x80) return false;
  }
  return true;
}

// Bytes of multi-byte characters are left alone and the length is kept, so offsets into the text
// stay valid.
std::string asciiUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string asciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace sbtools
