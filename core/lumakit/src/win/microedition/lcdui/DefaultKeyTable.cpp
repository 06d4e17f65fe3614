/*
 * Both functions scan the key table from start to end, one to count an action's bindings, the
 * other to copy their key codes into a fresh array.
 */
#include "win/microedition/lcdui/DefaultKeyTable.h"

namespace zan::microedition::lcdui {

using namespace zan::lang;

namespace {

constexpr int32_t kUnusedSlot = -1;

}  // namespace

int32_t DefaultKeyTable::defaultKeyCount(int32_t action) {
  int32_t count = 0;
  for (const KeyBinding& binding : kBindings) {
    if (binding.action == action) ++count;
  }
  return count;
}

DintArrayPtr DefaultKeyTable::defaultKeyCodes(int32_t action, int32_t count) {
  if (action < 0 || action >= kGameActionCount) return nullptr;
  if (count == kAllDefaults) count = defaultKeyCount(action);
  if (count <= 0) return nullptr;
  DintArrayPtr codes = new DintArray(count);
  for (int32_t i = 0; i < count; ++i) codes->elementAt(i) = kUnusedSlot;
  int32_t filled = 0;
  for (const KeyBinding& binding : kBindings) {
    // Slots past the last match keep -1: kActionLeft with a count of 3 gives '4', 37, -1.
    if (filled == count) break;
    if (binding.action == action) codes->elementAt(filled++) = binding.keyCode;
  }
  return codes;
}

}  // namespace zan::microedition::lcdui
