/*
 * Turns the bytes of a WAVE file into 16-bit samples in two stages. readLayout first walks the
 * chunks without decoding, and encodingSupported and layoutConsistent judge the format fields it
 * found. Only then does SDL decode the file, and toSampleData copies the result into a SampleData,
 * widening 8-bit audio. Each refusal comes back as a code with a null sample.
 */
#include "soundkit/detail/WaveDecoder.h"

#include <SDL.h>

#include <cstring>
#include <optional>

#include "soundkit/SoundKit.h"
#include "soundkit/detail/Owners.h"

namespace soundkit {
namespace {

constexpr size_t kRiffHeaderSize = 12;
constexpr size_t kChunkHeaderSize = 8;
constexpr size_t kFormatChunkMinSize = 16;
constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatMsAdpcm = 2;
constexpr uint16_t kAdpcmBitsPerSample = 4;
constexpr uint32_t kMinSampleRate = 1000;
constexpr uint32_t kMaxSampleRate = 192000;

// The format chunk's fields as stored in the file, plus the byte count of the data chunk. Nothing
// here is checked until encodingSupported and layoutConsistent have run.
struct WaveLayout {
  uint16_t encoding = 0;
  uint16_t channels = 0;
  uint32_t rate = 0;
  uint16_t blockAlign = 0;
  uint16_t bitsPerSample = 0;
  uint32_t dataSize = 0;
};

// WAVE numbers are little-endian; building them from single bytes works on any host and at any
// alignment.
uint16_t readU16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t readU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
bool idIs(const uint8_t* p, const char* id) {
  return std::memcmp(p, id, 4) == 0;
}

// Needs at least 16 readable bytes, which readLayout checks before calling. Bytes 8 to 11, the
// average byte rate, are skipped.
void readFormatChunk(const uint8_t* body, WaveLayout& layout) {
  layout.encoding = readU16(body);
  layout.channels = readU16(body + 2);
  layout.rate = readU32(body + 4);
  layout.blockAlign = readU16(body + 12);
  layout.bitsPerSample = readU16(body + 14);
}

// Walks the chunks up to the data chunk; every chunk on the way must lie inside the file.
std::optional<WaveLayout> readLayout(const uint8_t* data, size_t size) {
  if (size < kRiffHeaderSize || !idIs(data, "RIFF") || !idIs(data + 8, "WAVE")) {
    return std::nullopt;
  }
  WaveLayout layout;
  bool haveFormat = false;
  size_t offset = kRiffHeaderSize;
  // offset never exceeds size here, so the unsigned subtraction cannot wrap.
  while (size - offset >= kChunkHeaderSize) {
    const uint8_t* header = data + offset;
    const uint32_t chunkSize = readU32(header + 4);
    const size_t bodyOffset = offset + kChunkHeaderSize;
    // Compared with the bytes left rather than added to the offset, so a huge chunk size cannot
    // overflow the sum.
    if (chunkSize > size - bodyOffset) {
      return std::nullopt;
    }
    if (idIs(header, "fmt ")) {
      if (haveFormat || chunkSize < kFormatChunkMinSize) {
        return std::nullopt;
      }
      readFormatChunk(data + bodyOffset, layout);
      haveFormat = true;
    } else if (idIs(header, "data")) {
      // The data can only be interpreted with a format, so the format chunk has to come first.
      if (!haveFormat) {
        return std::nullopt;
      }
      layout.dataSize = chunkSize;
      return layout;
    }
    // Chunks are padded to an even size; a missing pad byte at the very end does not matter.
    offset = bodyOffset + chunkSize + (chunkSize & 1u);
    // An odd-sized last chunk without its pad byte puts the offset one past the end; going on
    // would make size - offset wrap to a huge number.
    if (offset > size) {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

bool encodingSupported(const WaveLayout& layout) {
  if (layout.channels < 1 || layout.channels > 2) {
    return false;
  }
  if (layout.encoding == kFormatPcm) {
    return layout.bitsPerSample == 8 || layout.bitsPerSample == 16;
  }
  return layout.encoding == kFormatMsAdpcm && layout.bitsPerSample == kAdpcmBitsPerSample;
}

// For PCM the block must be exactly one frame and the data whole frames: 16-bit stereo needs a
// blockAlign of 4 and a data size divisible by 4. Call it after encodingSupported, which rules out
// a frame size of 0.
bool layoutConsistent(const WaveLayout& layout) {
  if (layout.rate < kMinSampleRate || layout.rate > kMaxSampleRate || layout.dataSize == 0 ||
      layout.blockAlign == 0) {
    return false;
  }
  if (layout.encoding == kFormatPcm) {
    const unsigned frameBytes = layout.channels * (layout.bitsPerSample / 8u);
    return layout.blockAlign == frameBytes && layout.dataSize % frameBytes == 0;
  }
  // MS-ADPCM: a partly filled last block is common and the decoder drops it.
  return true;
}

// Copies the PCM, so the caller may free SDL's buffer afterwards. Gives null for other sample
// formats and for audio shorter than one frame.
std::unique_ptr<SampleData> toSampleData(const SDL_AudioSpec& spec, const Uint8* pcm,
                                         Uint32 length) {
  auto sample = std::make_unique<SampleData>();
  sample->rate = spec.freq;
  sample->channels = spec.channels;
  if (spec.format == AUDIO_U8) {
    sample->samples.resize(length);
    for (Uint32 i = 0; i < length; ++i) {
      // Unsigned 8-bit audio is centred on 128: 0 becomes -32768, 128 becomes 0 and 255 becomes
      // 32512.
      sample->samples[i] = static_cast<int16_t>((pcm[i] - 128) << 8);
    }
  } else if (spec.format == AUDIO_S16LSB) {
    sample->samples.resize(length / 2);
    for (size_t i = 0; i < sample->samples.size(); ++i) {
      sample->samples[i] = static_cast<int16_t>(readU16(pcm + 2 * i));
    }
  } else {
    return nullptr;
  }
  // Whole frames only.
  sample->samples.resize(sample->frameCount() * static_cast<size_t>(sample->channels));
  if (sample->frameCount() == 0) {
    return nullptr;
  }
  return sample;
}

}  // namespace

WaveResult decodeWave(const uint8_t* data, size_t size) {
  if (data == nullptr) {
    return {kBadData, nullptr};
  }
  const std::optional<WaveLayout> layout = readLayout(data, size);
  // Zero channels counts as damage, while three or more are reported below as an unsupported
  // encoding.
  if (!layout || layout->channels == 0) {
    return {kBadData, nullptr};
  }
  if (!encodingSupported(*layout)) {
    return {kUnsupportedEncoding, nullptr};
  }
  // SDL takes the size as an int, so a larger buffer has to be refused before the cast.
  if (!layoutConsistent(*layout) || size > static_cast<size_t>(INT32_MAX)) {
    return {kBadData, nullptr};
  }
  RWopsPtr source(SDL_RWFromConstMem(data, static_cast<int>(size)));
  if (!source) {
    return {kBadData, nullptr};
  }
  SDL_AudioSpec spec{};
  Uint8* decoded = nullptr;
  Uint32 length = 0;
  // The 0 tells SDL not to close the stream; source does that.
  if (SDL_LoadWAV_RW(source.get(), 0, &spec, &decoded, &length) == nullptr) {
    return {kBadData, nullptr};
  }
  // Owned from here on, so the returns below free SDL's buffer too.
  WavBufferPtr owner(decoded);
  std::unique_ptr<SampleData> sample = toSampleData(spec, decoded, length);
  if (!sample || sample->channels != layout->channels) {
    return {kBadData, nullptr};
  }
  return {kOk, std::move(sample)};
}

}  // namespace soundkit
