/*
 * Maps SDL key codes to virtual-key codes in three steps: the application buttons, then the table
 * of single keys, then the ranges that can be computed. The first match wins, and 0 comes out when
 * none fits. Several keys may share one code, as both Shift keys do, so the result does not tell
 * which of them was pressed.
 */
#include "wince/detail/MessageKeys.h"

#include <SDL.h>

#include <array>
#include <utility>

namespace {

// Keys whose code does not follow from a range below.
constexpr std::pair<SDL_Keycode, UINT> kNamedKeys[] = {
    {SDLK_BACKSPACE, VK_BACK},
    {SDLK_TAB, VK_TAB},
    {SDLK_CLEAR, VK_CLEAR},
    {SDLK_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_RETURN2, VK_RETURN},
    {SDLK_LSHIFT, VK_SHIFT},
    {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},
    {SDLK_RCTRL, VK_CONTROL},
    {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},
    {SDLK_PAUSE, VK_PAUSE},
    {SDLK_CAPSLOCK, VK_CAPITAL},
    {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_SPACE, VK_SPACE},
    {SDLK_PAGEUP, VK_PRIOR},
    {SDLK_PAGEDOWN, VK_NEXT},
    {SDLK_END, VK_END},
    {SDLK_HOME, VK_HOME},
    {SDLK_LEFT, VK_LEFT},
    {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},
    {SDLK_DOWN, VK_DOWN},
    {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE},
    {SDLK_LGUI, VK_LWIN},
    {SDLK_RGUI, VK_RWIN},
    {SDLK_APPLICATION, VK_APPS},
    {SDLK_KP_MULTIPLY, VK_MULTIPLY},
    {SDLK_KP_PLUS, VK_ADD},
    {SDLK_KP_MINUS, VK_SUBTRACT},
    {SDLK_KP_PERIOD, VK_DECIMAL},
    {SDLK_KP_DIVIDE, VK_DIVIDE},
    {SDLK_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDLK_SCROLLLOCK, VK_SCROLL},
    {SDLK_SEMICOLON, VK_OEM_1},
    {SDLK_EQUALS, VK_OEM_PLUS},
    {SDLK_COMMA, VK_OEM_COMMA},
    {SDLK_MINUS, VK_OEM_MINUS},
    {SDLK_PERIOD, VK_OEM_PERIOD},
    {SDLK_SLASH, VK_OEM_2},
    {SDLK_BACKQUOTE, VK_OEM_3},
    {SDLK_LEFTBRACKET, VK_OEM_4},
    {SDLK_BACKSLASH, VK_OEM_5},
    {SDLK_RIGHTBRACKET, VK_OEM_6},
    {SDLK_QUOTE, VK_OEM_7},
    {SDLK_KP_0, VK_NUMPAD0},
    {SDLK_KP_CLEAR, VK_CLEAR},
};

// The application buttons of a Pocket PC on the desktop keyboard; these keys give no F-code.
constexpr std::pair<SDL_Keycode, UINT> kApplicationButtons[] = {
    {SDLK_F5, VK_APP1},
    {SDLK_F6, VK_APP2},
    {SDLK_F7, VK_APP3},
    {SDLK_F10, VK_APP4},
};

// SDL numbers the keypad 1-9 in a row but puts 0 after them.
constexpr std::array<SDL_Keycode, 9> kKeypadDigits = {SDLK_KP_1, SDLK_KP_2, SDLK_KP_3,
                                                      SDLK_KP_4, SDLK_KP_5, SDLK_KP_6,
                                                      SDLK_KP_7, SDLK_KP_8, SDLK_KP_9};

// Works out codes by distance from the start of a run, which holds because both numberings rise by
// one within it: SDLK_c is 2 past SDLK_a and gives 'C', SDLK_F8 is 7 past SDLK_F1 and gives 0x77.
UINT rangeCode(SDL_Keycode key) {
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<UINT>('0' + (key - SDLK_0));
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<UINT>('A' + (key - SDLK_a));
  if (key >= SDLK_F1 && key <= SDLK_F12) {
    return VK_F1 + static_cast<UINT>(key - SDLK_F1);
  }
  // SDL's codes for F13 to F24 do not follow on from F12, so they need a range of their own,
  // although the virtual-key codes run straight on from 0x7B to 0x7C.
  if (key >= SDLK_F13 && key <= SDLK_F24) {
    return VK_F13 + static_cast<UINT>(key - SDLK_F13);
  }
  // The index is one less than the digit, hence the added 1: SDLK_KP_5 is at index 4 and gives
  // 0x65.
  for (size_t digit = 0; digit < kKeypadDigits.size(); ++digit) {
    if (kKeypadDigits[digit] == key) return VK_NUMPAD0 + 1 + static_cast<UINT>(digit);
  }
  return 0;
}

}  // namespace

namespace wince {

UINT virtualKeyOfSdlKey(int32_t sdlKey) {
  // These must be looked up before rangeCode, which would answer F5 with 0x74 instead of VK_APP1.
  for (const auto& [key, code] : kApplicationButtons) {
    if (key == sdlKey) return code;
  }
  for (const auto& [key, code] : kNamedKeys) {
    if (key == sdlKey) return code;
  }
  return rangeCode(sdlKey);
}

}  // namespace wince
