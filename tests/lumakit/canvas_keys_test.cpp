// Key names and the default keys of each game action.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win/lang/DString.h"
#include "win/microedition/lcdui/DefaultKeyTable.h"
#include "win/microedition/lcdui/KeyNames.h"

namespace {

using namespace zan::microedition::lcdui;

// Copies the text while `name` still holds the string, so the result does not depend on its
// lifetime.
std::u16string nameOf(int32_t code) {
  zan::lang::DStringPtr name = KeyNames::nameOf(code);
  return std::u16string(name->view());
}

TEST(KeyNames, NamesEveryListedKeyAndNumbersTheRest) {
  // The codes sit at the ends of the named ranges and just outside them: 48 and 57 are digits, 47
  // and 58 are not. Codes without a name answer "KEY " and the signed decimal number. The smallest
  // int is written as -2147483647 - 1 because 2147483648 does not fit in an int32_t before the
  // minus sign applies.
  const struct {
    int32_t code;
    std::u16string name;
  } cases[] = {
      {8, u"Backspace"},  {9, u"Tab"},
      {12, u"Clear"},     {13, u"Enter"},
      {16, u"Shift"},     {20, u"Caps Lock"},
      {27, u"Esc"},       {32, u"Spacebar"},
      {33, u"Page Up"},   {36, u"Home"},
      {37, u"Left"},      {40, u"Down"},
      {45, u"Insert"},    {46, u"Delete"},
      {48, u"0"},         {57, u"9"},
      {65, u"A"},         {77, u"M"},
      {90, u"Z"},         {91, u"Win L"},
      {93, u"App"},       {96, u"Numpad0"},
      {105, u"Numpad9"},  {106, u"Num*"},
      {107, u"Num+"},     {109, u"Num-"},
      {110, u"Num."},     {111, u"Num/"},
      {112, u"F1"},       {123, u"F12"},
      {144, u"Num Lock"}, {145, u"Scroll Lock"},
      {10000, u"Soft L"}, {10001, u"Soft R"},
      {10002, u"Action"}, {10003, u"#"},
      {10004, u"*"},      {10, u"KEY 10"},
      {-4, u"KEY -4"},    {41, u"KEY 41"},
      {47, u"KEY 47"},    {58, u"KEY 58"},
      {64, u"KEY 64"},    {91 - 0, u"Win L"},
      {94, u"KEY 94"},    {108, u"KEY 108"},
      {124, u"KEY 124"},  {10005, u"KEY 10005"},
      {97, u"Numpad1"},   {-2147483647 - 1, u"KEY -2147483648"},
  };
  for (const auto& c : cases) EXPECT_EQ(nameOf(c.code), c.name) << c.code;
}

// Needs a non-null array, so callers check the pointer first.
std::vector<int32_t> codesOf(const zan::lang::DintArrayPtr& codes) {
  std::vector<int32_t> out;
  for (int32_t i = 0; i < codes->length(); ++i) out.push_back(codes->elementAt(i));
  return out;
}

TEST(DefaultKeyTable, DefaultKeysOfAnActionInTableOrder) {
  // A count of -1 answers the codes the action has. A smaller count cuts the list from the front,
  // so fire with 2 gives 53 and 10002. A larger one pads with -1, so up with 3 gives 50, 38, -1.
  const struct {
    int32_t action;
    int32_t count;
    std::vector<int32_t> codes;
  } cases[] = {
      {kActionFire, -1, {53, 10002, 13, 10}},
      {kActionFire, 2, {53, 10002}},
      {kActionUp, 3, {50, 38, -1}},
      {kActionUp, -1, {50, 38}},
      {kActionDown, -1, {56, 40}},
      {kActionLeft, -1, {52, 37}},
      {kActionRight, -1, {54, 39}},
      {kActionUpLeft, -1, {49}},
      {kActionUpRight, -1, {51}},
      {kActionDownLeft, -1, {55}},
      {kActionDownRight, -1, {57}},
      {kActionSoftKey1, -1, {10000}},
      {kActionSoftKey2, -1, {10001}},
      {kActionStar, -1, {10004}},
      {kActionPound, 1, {10003}},
      {kActionPause, -1, {-4}},
      {kActionUpSecond, -1, {-2}},
      {kActionDownSecond, 2, {-3, -1}},
  };
  for (const auto& c : cases) {
    zan::lang::DintArrayPtr codes = DefaultKeyTable::defaultKeyCodes(c.action, c.count);
    // ASSERT and not EXPECT, because codesOf would dereference a null answer.
    ASSERT_TRUE(codes) << c.action << "," << c.count;
    EXPECT_EQ(codesOf(codes), c.codes) << c.action << "," << c.count;
  }
}

TEST(DefaultKeyTable, NullOutsideTheActionsOrForAnEmptyRequest) {
  // Valid actions run from 0 to 15, so 16, 100 and -1 answer null whatever the count. For a valid
  // action a count of 0 or -2 answers null too; of the negative counts used here, -1 alone has a
  // meaning.
  const struct {
    int32_t action;
    int32_t count;
  } cases[] = {{16, 1}, {-1, -1}, {-1, 3}, {4, 0}, {0, -2}, {100, -1}};
  for (const auto& c : cases) {
    EXPECT_FALSE(DefaultKeyTable::defaultKeyCodes(c.action, c.count)) << c.action << "," << c.count;
  }
}

TEST(DefaultKeyTable, EveryActionHasDefaultsAndTheTableHasNoRepeatedCode) {
  // An action without a default could not be reached by any key until a profile bound one.
  for (int32_t action = 0; action < kGameActionCount; ++action) {
    EXPECT_GT(DefaultKeyTable::defaultKeyCount(action), 0) << action;
  }
  // With a repeated code, the action of a key would depend on the order of the table. Starting j
  // at i + 1 compares each pair once and never an entry with itself.
  for (size_t i = 0; i < DefaultKeyTable::kBindings.size(); ++i) {
    for (size_t j = i + 1; j < DefaultKeyTable::kBindings.size(); ++j) {
      EXPECT_NE(DefaultKeyTable::kBindings[i].keyCode, DefaultKeyTable::kBindings[j].keyCode);
    }
  }
}

}  // namespace
