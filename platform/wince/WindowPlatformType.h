// The platform type: "PocketPC" (touch screen) unless the environment variable
// SUNNYBEADS_PLATFORM says "SmartPhone" (keys only).
#pragma once

#include "wince/WinTypes.h"

constexpr UINT SPI_GETPLATFORMTYPE = 257;

// Only SPI_GETPLATFORMTYPE: the type as text into the buffer of size units (cut to fit, ended
// by 0). FALSE for anything else or a buffer without room.
BOOL SystemParametersInfo(UINT action, UINT size, void* buffer, UINT unused);
