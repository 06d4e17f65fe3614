// Reads a RIFF WAVE file held in memory into a SampleData: PCM 8 or 16 bit or MS-ADPCM, mono or
// stereo. The chunk structure is checked against the byte count first, so a truncated or
// damaged file, or another encoding, is refused before anything is decoded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "soundkit/detail/SampleData.h"

namespace soundkit {

struct WaveResult {
  int code = 0;
  std::unique_ptr<SampleData> sample;
};

WaveResult decodeWave(const uint8_t* data, size_t size);

}  // namespace soundkit
