// What a chunk of a mark-up text is.
#pragma once

#include <cstdint>

namespace gamelib {

struct GUITextChunkKind {
  // Holds child chunks, laid out as a block: the root and "p".
  static constexpr int32_t kParagraph = 0;
  // Switches the horizontal alignment of what follows: "align".
  static constexpr int32_t kAlign = 1;
  // Switches the vertical alignment of what follows: "valign".
  static constexpr int32_t kVAlign = 2;
  // One word or a token's text.
  static constexpr int32_t kText = 3;
  static constexpr int32_t kAnimation = 4;
  static constexpr int32_t kImage = 5;
  static constexpr int32_t kFloatingAnimation = 6;
  static constexpr int32_t kFloatingImage = 7;
  // "br", or a LF when the text's line breaks are on.
  static constexpr int32_t kLineBreak = 8;
  // Switches the font of what follows: "font".
  static constexpr int32_t kFont = 9;
};

}  // namespace gamelib
