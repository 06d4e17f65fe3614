// The program's entry on the device: reads the command line, runs one engine and answers 0, or
// 1 when the application could not start or the run ended by an exception.
#pragma once

#include <cstdint>

#include "wince/WinCE.h"

namespace zan::host {

int WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPWSTR commandLine, int showMode);

constexpr int kExitNormally = 0;
// The application's startApp raised (a required resource missing, for example).
constexpr int kExitStartFailed = 1;
// An exception escaped the run (from the loop too, for example from the application's step).
constexpr int kExitRunFailed = 1;

// Creates the engine, runs it and deletes it, answering the program's exit status. What escapes
// the run is reported in a message box and in one line on standard error; the engine is then
// left as it is (not deleted), as the run did not end in order.
int runGameEngine(HINSTANCE instance, int32_t width, int32_t height);

}  // namespace zan::host
