// The colours the pictures share: warm creams and golds, and the colours that sprites sit on,
// which their soft edges are mixed with.
#pragma once

#include <cstdint>

namespace sbart {

inline constexpr uint32_t kInk = 0x3C2412;         // dark brown text and outlines
inline constexpr uint32_t kRed = 0xC8321E;         // the red menu font
inline constexpr uint32_t kCream = 0xFFF3D6;       // board squares, panels
inline constexpr uint32_t kButtonFace = 0xFFEFC4;  // menu buttons and soft-key labels
inline constexpr uint32_t kGold = 0xF5B234;
inline constexpr uint32_t kOrange = 0xEE8020;
inline constexpr uint32_t kWood = 0xB8742C;

// What sprites sit on.
inline constexpr uint32_t kBoardMatte = 0xF6E6C2;  // a square over the backdrop
inline constexpr uint32_t kPanelMatte = 0xFCEBC6;  // the title panel over the backdrop
inline constexpr uint32_t kBarMatte = 0xEED9A8;    // around the time bar
inline constexpr uint32_t kSkyMatte = 0xFFD88E;    // the top of the game backdrop
inline constexpr uint32_t kTextMatte = 0xFFF2D2;   // texts and icons over the menu background
inline constexpr uint32_t kWhite = 0xFFFFFF;

}  // namespace sbart
