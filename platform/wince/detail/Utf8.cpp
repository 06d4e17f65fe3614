/*
 * Converts between UTF-16 and UTF-8 one code point at a time. Decoding is strict, and each byte it
 * refuses is kept as a unit in U+DC80..U+DCFF, which toUtf8 can turn back into that byte on
 * request.
 */
#include "wince/detail/Utf8.h"

#include <cstdint>

namespace wince {

namespace {

constexpr char16_t kEscapeBase = 0xDC00;
constexpr char32_t kMaxCodePoint = 0x10FFFF;
constexpr char32_t kReplacementCharacter = 0xFFFD;

bool isHighSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(char16_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}
// Starts at 0x80 because a byte below that decodes as ASCII and is never escaped.
bool isEscapedByte(char16_t unit) {
  return unit >= 0xDC80 && unit <= 0xDCFF;
}

void appendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Expects a code point that decodeOne accepted. U+1F600 less 0x10000 is 0xF600; its upper bits
// 0x3D give 0xD83D and its lower ten bits 0x200 give 0xDE00.
void appendUtf16(std::u16string& out, char32_t code) {
  if (code < 0x10000) {
    out += static_cast<char16_t>(code);
    return;
  }
  code -= 0x10000;
  out += static_cast<char16_t>(0xD800 + (code >> 10));
  out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
}

// The length of the well-formed UTF-8 sequence at `at` and its code point, or 0.
size_t decodeOne(std::string_view text, size_t at, char32_t& code) {
  const auto lead = static_cast<uint8_t>(text[at]);
  size_t length = 0;
  char32_t minimum = 0;
  if (lead < 0x80) {
    code = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    // minimum is the smallest code point that needs this length. C0 AF would give 0x2F, which is
    // below 0x80, so the overlong form is refused at the end.
    length = 2, minimum = 0x80, code = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, minimum = 0x800, code = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, minimum = 0x10000, code = lead & 0x07;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (size_t i = 1; i < length; ++i) {
    const auto next = static_cast<uint8_t>(text[at + i]);
    if ((next & 0xC0) != 0x80) return 0;
    code = (code << 6) | (next & 0x3F);
  }
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  // Encoded surrogates are refused as well; their bytes are then escaped singly and cannot be
  // mistaken for real surrogate units.
  if (code < minimum || code > kMaxCodePoint || surrogate) return 0;
  return length;
}

}  // namespace

std::optional<std::string> toUtf8(std::u16string_view text, RawBytes rawBytes) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    // Pairs are tested first, as the low half of a valid pair may itself lie in U+DC80..U+DCFF and
    // must not be written as a raw byte.
    if (isHighSurrogate(unit) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
      appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (text[++i] - 0xDC00));
    } else if (rawBytes == RawBytes::kEscaped && isEscapedByte(unit)) {
      // 0xDCE9 less 0xDC00 gives back the byte 0xE9.
      out += static_cast<char>(unit - kEscapeBase);
    } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
      if (rawBytes != RawBytes::kReplaced) return std::nullopt;
      appendUtf8(out, kReplacementCharacter);
    } else {
      appendUtf8(out, unit);
    }
  }
  return out;
}

std::u16string fromUtf8(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    char32_t code = 0;
    const size_t length = decodeOne(text, at, code);
    if (length == 0) {
      out += static_cast<char16_t>(kEscapeBase + static_cast<uint8_t>(text[at]));
      // Moves on by one byte only, so a valid sequence right after a bad byte is still found. A
      // cut-off E2 82 becomes the two units DCE2 and DC82.
      ++at;
    } else {
      appendUtf16(out, code);
      at += length;
    }
  }
  return out;
}

std::u16string_view wideView(LPCWSTR text) {
  return text == nullptr ? std::u16string_view{} : std::u16string_view{text};
}

}  // namespace wince
