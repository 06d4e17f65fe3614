// RIFF WAVE files of 16-bit PCM.
#pragma once

#include <cstdint>
#include <vector>

namespace sbsound {

// `samples` holds frames of `channels` samples each (interleaved left, right for stereo).
std::vector<uint8_t> encodeWave16(const std::vector<int16_t>& samples, int rate, int channels = 1);

}  // namespace sbsound
