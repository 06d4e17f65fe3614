/*
 * Turns a key code into display text by trying the single named keys, then digits and capital
 * letters, whose codes are their own characters, then the numbered runs. The first match returns,
 * and a code that matches nothing gets a generic prefix and its number.
 */
#include "win/microedition/lcdui/KeyNames.h"

#include <array>
#include <string>

#include "win/microedition/lcdui/KeyCode.h"

namespace zan::microedition::lcdui {

using namespace zan::lang;

namespace {

struct NamedKey {
  int32_t code;
  const char16_t* name;
};

// Keys named one by one.
constexpr std::array<NamedKey, 36> kNamedKeys{{
    {8, u"Backspace"},
    {9, u"Tab"},
    {12, u"Clear"},
    {13, u"Enter"},
    {16, u"Shift"},
    {17, u"Ctrl"},
    {18, u"Alt"},
    {19, u"Pause"},
    {20, u"Caps Lock"},
    {27, u"Esc"},
    {32, u"Spacebar"},
    {33, u"Page Up"},
    {34, u"Page Down"},
    {35, u"End"},
    {36, u"Home"},
    {37, u"Left"},
    {38, u"Up"},
    {39, u"Right"},
    {40, u"Down"},
    {45, u"Insert"},
    {46, u"Delete"},
    {91, u"Win L"},
    {92, u"Win R"},
    {93, u"App"},
    {106, u"Num*"},
    {107, u"Num+"},
    {109, u"Num-"},
    {110, u"Num."},
    {111, u"Num/"},
    {144, u"Num Lock"},
    {145, u"Scroll Lock"},
    {KeyCode::kSoftLeft, u"Soft L"},
    {KeyCode::kSoftRight, u"Soft R"},
    {KeyCode::kAction, u"Action"},
    {KeyCode::kPound, u"#"},
    {KeyCode::kStar, u"*"},
}};

// Runs of codes named by a prefix and their place in the run.
struct NamedRun {
  int32_t first;
  int32_t last;
  const char16_t* prefix;
  // Number shown for the first code of the run; later codes count up from it, so with 112 as F1,
  // code 123 is 123 - 112 + 1, or F12.
  int32_t firstNumber;
};

constexpr std::array<NamedRun, 2> kNumberedRuns{{
    {96, 105, u"Numpad", 0},
    {112, 123, u"F", 1},
}};

constexpr int32_t kFirstDigit = '0';
constexpr int32_t kLastDigit = '9';
constexpr int32_t kFirstLetter = 'A';
constexpr int32_t kLastLetter = 'Z';
constexpr const char16_t* kUnnamedPrefix = u"KEY ";

// The digits and a possible minus sign are plain ASCII, so widening them char by char is exact.
std::u16string decimal(int32_t value) {
  std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace

DStringPtr KeyNames::nameOf(int32_t code) {
  for (const NamedKey& key : kNamedKeys) {
    if (key.code == code) return new DString(key.name);
  }
  // Only capitals count as letters: 97, the character 'a', goes on to the runs and comes out as
  // Numpad1.
  if ((code >= kFirstDigit && code <= kLastDigit) ||
      (code >= kFirstLetter && code <= kLastLetter)) {
    return new DString(std::u16string(1, static_cast<char16_t>(code)));
  }
  for (const NamedRun& run : kNumberedRuns) {
    if (code >= run.first && code <= run.last) {
      return new DString(std::u16string(run.prefix) + decimal(code - run.first + run.firstNumber));
    }
  }
  // Negative codes keep their sign here, so kPause reads "KEY -4".
  return new DString(std::u16string(kUnnamedPrefix) + decimal(code));
}

}  // namespace zan::microedition::lcdui
