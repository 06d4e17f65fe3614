// RIFF WAVE files of 16-bit PCM, mono.
#pragma once

#include <cstdint>
#include <vector>

namespace sbsound {

std::vector<uint8_t> encodeWave16(const std::vector<int16_t>& mono, int rate);

}  // namespace sbsound
