// UTF-8 sources and the UTF-16 units that the game's texts are made of.
#pragma once

#include <string>
#include <string_view>

namespace sbtools {

// Empty when the bytes are well-formed UTF-8 (no overlong forms, no encoded surrogates, at most
// U+10FFFF); otherwise what is wrong with them.
std::string utf8Problem(std::string_view bytes);

// Converts well-formed UTF-8 (see utf8Problem) into UTF-16 units; characters beyond U+FFFF
// become surrogate pairs.
std::u16string utf8ToUtf16(std::string_view bytes);

// Converts UTF-16 units back; a lone surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view units);

bool isAscii(std::string_view bytes);

// ASCII upper and lower case, the only case mapping the names and directives here need.
std::string asciiUpper(std::string_view text);
std::string asciiLower(std::string_view text);

}  // namespace sbtools
