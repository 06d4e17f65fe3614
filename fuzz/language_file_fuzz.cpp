// Reads arbitrary bytes as the language file "/langid" beside the program (an empty input: no
// file at all), in a player's home where nothing was chosen yet. The choice must be the file's
// first four bytes as a big-endian number, or "none" when the file is shorter; never an exception.
// A choice saved over it must read back.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "Game.h"
#include "support/OwnFolder.h"
#include "support/RecordFolders.h"
#include "support/Survives.h"
#include "wince/WinCE.h"

using fuzzing::check;
using sunnybeads::Game;
using sunnybeads::GamePtr;

namespace {

constexpr size_t kMaxInput = 1 << 12;

const std::filesystem::path& programFolder() {
  static const std::filesystem::path folder = [] {
    const std::filesystem::path root = fuzzing::ownFolder() / "program";
    std::filesystem::create_directories(root);
    wince::testing::setModulePath((root / "sunnybeads").string());
    return root;
  }();
  return folder;
}

int32_t expectedChoice(const uint8_t* data, size_t size) {
  if (size < 4) return Game::kNoLanguageId;
  const uint32_t value =
      (uint32_t{data[0]} << 24) | (uint32_t{data[1]} << 16) | (uint32_t{data[2]} << 8) | data[3];
  return static_cast<int32_t>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxInput) return 0;
  const std::filesystem::path file = programFolder() / "langid";
  // The game writes its choice to the player's data folder and reads it there first.
  fuzzing::emptyFolder(fuzzing::playerHome() / "data");
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
  if (size > 0) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  GamePtr game = new Game();
  int32_t choice = 0;
  fuzzing::mustNotRaise([&] { choice = game->loadLanguageId(); });
  check(choice == expectedChoice(data, size));
  const int32_t saved = size > 0 ? data[0] % 3 : 0;
  fuzzing::mustNotRaise([&] { game->saveLanguageId(saved); });
  fuzzing::mustNotRaise([&] { choice = game->loadLanguageId(); });
  check(choice == saved);
  return 0;
}
