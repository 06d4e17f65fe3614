// Small sound files built in memory for the sound kit's tests: RIFF WAVE files in the encodings
// the kit reads (and some it refuses), and a tiny 4-channel ProTracker MOD.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace soundkit_test {

using Bytes = std::vector<uint8_t>;

inline void putU16(Bytes& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v & 0xFF));
  b.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}
inline void putU32(Bytes& b, uint32_t v) {
  putU16(b, v & 0xFFFF);
  putU16(b, v >> 16);
}
inline void putId(Bytes& b, const char* id) {
  for (int i = 0; i < 4; ++i) {
    b.push_back(static_cast<uint8_t>(id[i]));
  }
}

struct WaveFormat {
  uint16_t encoding = 1;
  uint16_t channels = 1;
  uint32_t rate = 44100;
  uint16_t bitsPerSample = 16;
  uint16_t blockAlign = 2;
  // Bytes after the 16 standard ones (the MS-ADPCM extension).
  Bytes extension;
};

// A RIFF WAVE file of a fmt chunk and a data chunk holding `data` as given.
inline Bytes makeWave(const WaveFormat& f, const Bytes& data) {
  Bytes fmt;
  putU16(fmt, f.encoding);
  putU16(fmt, f.channels);
  putU32(fmt, f.rate);
  putU32(fmt, f.rate * f.blockAlign);
  putU16(fmt, f.blockAlign);
  putU16(fmt, f.bitsPerSample);
  if (!f.extension.empty()) {
    putU16(fmt, static_cast<uint32_t>(f.extension.size()));
    fmt.insert(fmt.end(), f.extension.begin(), f.extension.end());
  }
  Bytes file;
  putId(file, "RIFF");
  putU32(file, static_cast<uint32_t>(4 + 8 + fmt.size() + 8 + data.size()));
  putId(file, "WAVE");
  putId(file, "fmt ");
  putU32(file, static_cast<uint32_t>(fmt.size()));
  file.insert(file.end(), fmt.begin(), fmt.end());
  putId(file, "data");
  putU32(file, static_cast<uint32_t>(data.size()));
  file.insert(file.end(), data.begin(), data.end());
  if (data.size() % 2 == 1) {
    file.push_back(0);
  }
  return file;
}

// 16-bit PCM; `samples` interleaved when stereo.
inline Bytes makePcm16Wave(uint32_t rate, uint16_t channels, const std::vector<int16_t>& samples) {
  Bytes data;
  for (int16_t s : samples) {
    putU16(data, static_cast<uint16_t>(s));
  }
  return makeWave({1, channels, rate, 16, static_cast<uint16_t>(2 * channels), {}}, data);
}

inline Bytes makePcm8Wave(uint32_t rate, uint16_t channels, const Bytes& samples) {
  return makeWave({1, channels, rate, 8, channels, {}}, samples);
}

// A mono 16-bit PCM wave holding `frames` frames of the value `level`.
inline Bytes makeConstantWave(uint32_t rate, size_t frames, int16_t level) {
  return makePcm16Wave(rate, 1, std::vector<int16_t>(frames, level));
}

// MS-ADPCM, mono: `blocks` blocks of 256 bytes, each starting with both history samples at
// `level` and predictor 0, then all-zero nibbles, which hold the level.
inline Bytes makeAdpcmWave(uint32_t rate, int blocks, int16_t level) {
  constexpr uint16_t kBlockAlign = 256;
  constexpr uint16_t kHeaderBytes = 7;
  const uint16_t samplesPerBlock = (kBlockAlign - kHeaderBytes) * 2 + 2;
  const int16_t coefficients[7][2] = {{256, 0}, {512, -256}, {0, 0},     {192, 64},
                                      {240, 0}, {460, -208}, {392, -232}};
  Bytes extension;
  putU16(extension, samplesPerBlock);
  putU16(extension, 7);
  for (const auto& pair : coefficients) {
    putU16(extension, static_cast<uint16_t>(pair[0]));
    putU16(extension, static_cast<uint16_t>(pair[1]));
  }
  Bytes data;
  for (int b = 0; b < blocks; ++b) {
    data.push_back(0);                           // predictor
    putU16(data, 16);                            // delta
    putU16(data, static_cast<uint16_t>(level));  // sample 1
    putU16(data, static_cast<uint16_t>(level));  // sample 2
    data.resize(data.size() + kBlockAlign - kHeaderBytes, 0);
  }
  return makeWave({2, 1, rate, 4, kBlockAlign, extension}, data);
}

// A 4-channel "M.K." module: one looped square-wave sample, one pattern whose first row starts
// a note on channel 0 at speed 1 and whose row `breakRow` breaks back to the start, so one pass
// lasts breakRow + 1 ticks (20 ms each at the default tempo).
inline Bytes makeModule(int breakRow = 8) {
  constexpr size_t kSampleWords = 32;
  Bytes mod(20, 0);
  const std::string title = "kit test";
  std::copy(title.begin(), title.end(), mod.begin());
  for (int i = 0; i < 31; ++i) {
    Bytes header(30, 0);
    if (i == 0) {
      header[22] = 0;
      header[23] = kSampleWords;  // length in words, big-endian
      header[25] = 64;            // volume
      header[29] = kSampleWords;  // loop length in words
    }
    mod.insert(mod.end(), header.begin(), header.end());
  }
  mod.push_back(1);    // song length
  mod.push_back(127);  // restart byte
  Bytes orders(128, 0);
  mod.insert(mod.end(), orders.begin(), orders.end());
  putId(mod, "M.K.");
  Bytes pattern(64 * 4 * 4, 0);
  const auto note = [&pattern](int row, int channel, int sample, int period, int effect,
                               int param) {
    uint8_t* n = &pattern[static_cast<size_t>((row * 4 + channel) * 4)];
    n[0] = static_cast<uint8_t>((sample & 0xF0) | ((period >> 8) & 0x0F));
    n[1] = static_cast<uint8_t>(period & 0xFF);
    n[2] = static_cast<uint8_t>(((sample & 0x0F) << 4) | effect);
    n[3] = static_cast<uint8_t>(param);
  };
  constexpr int kPeriodC3 = 428;
  constexpr int kSetSpeed = 0xF;
  constexpr int kPatternBreak = 0xD;
  note(0, 0, 1, kPeriodC3, kSetSpeed, 1);
  note(breakRow, 1, 0, 0, kPatternBreak, 0);
  mod.insert(mod.end(), pattern.begin(), pattern.end());
  for (size_t i = 0; i < kSampleWords * 2; ++i) {
    mod.push_back(i < kSampleWords ? 100 : static_cast<uint8_t>(-100));
  }
  return mod;
}

}  // namespace soundkit_test
