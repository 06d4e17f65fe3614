/*
 * Writes 16-bit samples as a wave file made of a RIFF header, a format chunk and one data chunk.
 * All sizes are derived from the sample count before the first byte is written, so nothing has to
 * be patched afterwards. Numbers pass through helpers that store the low byte first, whatever the
 * byte order of the machine.
 */
#include "WaveFile.h"

#include <stdexcept>
#include <string_view>

namespace sbsound {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kBitsPerSample = 16;
constexpr uint32_t kFormatChunkSize = 16;
constexpr uint32_t kHeaderAfterRiffSize = 4 + 8 + kFormatChunkSize + 8;  // "WAVE", fmt, data

void put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
  put16(out, static_cast<uint16_t>(v));
  put16(out, static_cast<uint16_t>(v >> 16));
}
void putId(std::vector<uint8_t>& out, std::string_view id) {
  out.insert(out.end(), id.begin(), id.end());
}

}  // namespace

std::vector<uint8_t> encodeWave16(const std::vector<int16_t>& samples, int rate, int channels) {
  // Stereo needs an even number of samples, since half a frame would not match the block size in
  // the header.
  if (samples.empty() || rate <= 0 || channels < 1 || channels > 2 ||
      samples.size() % static_cast<size_t>(channels) != 0) {
    throw std::invalid_argument("a wave needs whole frames of one or two channels and a rate");
  }
  const auto dataSize = static_cast<uint32_t>(samples.size() * sizeof(int16_t));
  const auto blockAlign = static_cast<uint16_t>(channels * kBitsPerSample / 8);
  std::vector<uint8_t> out;
  out.reserve(8 + kHeaderAfterRiffSize + dataSize);
  putId(out, "RIFF");
  // This size leaves out the eight bytes of the identifier and the size itself: 1000 mono samples
  // make 2000 data bytes, 2036 here and a file of 2044.
  put32(out, kHeaderAfterRiffSize + dataSize);
  putId(out, "WAVE");
  putId(out, "fmt ");
  put32(out, kFormatChunkSize);
  put16(out, kFormatPcm);
  put16(out, static_cast<uint16_t>(channels));
  put32(out, static_cast<uint32_t>(rate));
  put32(out, static_cast<uint32_t>(rate) * blockAlign);
  put16(out, blockAlign);
  put16(out, kBitsPerSample);
  putId(out, "data");
  put32(out, dataSize);
  for (int16_t s : samples) put16(out, static_cast<uint16_t>(s));
  return out;
}

}  // namespace sbsound
