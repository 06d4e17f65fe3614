// The argument checks that the file streams share for their array transfers.
#pragma once

#include <cstdint>

#include "win/lang/DbyteArray.h"

namespace zan::io {

// IOException for a null b, an off above b's length or a len of 0; ArrayIndexOutOfBoundsException
// for a negative off or len, or off + len past b.
void checkFileTransfer(const zan::lang::DbyteArrayPtr& b, int32_t off, int32_t len);

}  // namespace zan::io
