// Conversion of the framework's UTF-16 text to the UTF-8 of POSIX names and back, at the edge of
// the stand-ins. Names on disk need not be UTF-8: a byte that does not decode becomes the unpaired
// surrogate U+DC80..U+DCFF, and toUtf8 turns such a unit back into its byte when asked, so every
// file name survives the round trip.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "wince/detail/WinTypes.h"

namespace wince {

// What toUtf8 does with an unpaired surrogate: refuses the text, writes an escaped byte back as
// its byte (and refuses any other), or writes U+FFFD for it (for text only shown, such as titles).
enum class RawBytes { kRefused, kEscaped, kReplaced };

// Null when the text holds an unpaired surrogate that rawBytes refuses; never null with kReplaced.
std::optional<std::string> toUtf8(std::u16string_view text, RawBytes rawBytes = RawBytes::kRefused);

// Undecodable bytes become escaped bytes (see above).
std::u16string fromUtf8(std::string_view text);

// The units of a 0-terminated wide text up to its terminator; empty for null.
std::u16string_view wideView(LPCWSTR text);

}  // namespace wince
