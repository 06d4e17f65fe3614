// The saved game a whole-program run left in a player's home, decoded as the game reads it.
#pragma once

#include <optional>
#include <string>

#include "GameSaveRecord.h"
#include "integration/support/ProgramRun.h"
#include "lumakit/support/FrameworkTestSupport.h"

namespace program_run {

// Nothing when the home holds no saved game or the record does not decode.
inline std::optional<sunnybeads::GameSaveRecord> savedGameOf(const PlayerHome& home) {
  std::optional<std::string> bytes = home.record("gsv");
  if (!bytes) return std::nullopt;
  return sunnybeads::GameSaveRecord::decode(test_support::arrayOf({bytes->begin(), bytes->end()}));
}

}  // namespace program_run
