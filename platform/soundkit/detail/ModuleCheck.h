// Checks a module file held in memory before the kit keeps it: a ProTracker-style MOD must hold
// all its patterns and sample data, and libxmp must load the whole file.
#pragma once

#include <cstddef>
#include <cstdint>

namespace soundkit {

bool moduleIsComplete(const uint8_t* data, size_t size);

}  // namespace soundkit
