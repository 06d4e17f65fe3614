// A module file as the kit keeps it: the kit's own copy of the validated bytes. Each music
// channel loads it into its own player when the module starts there.
#pragma once

#include <cstdint>
#include <vector>

namespace soundkit {

struct ModuleData {
  std::vector<uint8_t> bytes;
};

}  // namespace soundkit
