// The program's entry on the device: reads the command line, runs one engine and returns 0.
#pragma once

#include <cstdint>

#include "wince/WinTypes.h"

namespace zan::host {

int WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPWSTR commandLine, int showMode);

// Creates the engine, runs it and deletes it. What escapes the run is reported in a message
// box; the engine is then left as it is (not deleted), as the run did not end in order.
void runGameEngine(HINSTANCE instance, int32_t width, int32_t height);

}  // namespace zan::host
