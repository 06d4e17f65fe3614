// Reads arbitrary bytes as the settings record of store "cfg" (record 1, written as the registry
// keeps it). Loading must never raise; the highest level reached must be one that exists, and
// the record's third byte when it has one; saving and loading again must keep it.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "Game.h"
#include "support/RecordFolders.h"
#include "support/Survives.h"
#include "wince/WinCE.h"

using fuzzing::check;
using sunnybeads::Game;
using sunnybeads::GamePtr;

namespace {

constexpr size_t kMaxInput = 1 << 17;  // above the registry's largest value
constexpr int32_t kLevelCount = 24;
constexpr int32_t kBefore = 5;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxInput) return 0;
  static const std::filesystem::path store = fuzzing::storeFolder(u"cfg");
  fuzzing::emptyFolder(store);
  fuzzing::writeFile(store / "1", data, size);
  GamePtr game = new Game();
  game->levelCount = kLevelCount;
  game->highestLevel = kBefore;
  fuzzing::mustNotRaise([&] { game->loadSettings(); });
  const int32_t loaded = game->highestLevel;
  check(loaded >= 0 && loaded < kLevelCount);
  if (size >= 3 && size <= kMaxRegistryValueBytes) {
    check(loaded == std::clamp<int32_t>(static_cast<int8_t>(data[2]), 0, kLevelCount - 1));
  } else {
    check(loaded == kBefore);
  }
  fuzzing::mustNotRaise([&] { game->saveSettings(); });
  GamePtr again = new Game();
  again->levelCount = kLevelCount;
  fuzzing::mustNotRaise([&] { again->loadSettings(); });
  check(again->highestLevel == loaded);
  return 0;
}
