// The sound kit's mixer at full load: every music channel playing a module and every sound
// channel playing a sample, mixed one second of 44.1 kHz stereo at a time. The "realtime"
// counter is the time that second took to mix as a fraction of a second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "soundkit/SoundKit.h"

namespace {

constexpr int kRate = 44100;
constexpr int kMusicChannels = 16;
constexpr int kSoundChannels = 32;
constexpr int kDeviceBufferFrames = 1024;

using Bytes = std::vector<uint8_t>;

// Writes the low byte first, as WAV requires, whatever the host's byte order. Bits above the
// sixteenth are lost.
void putU16(Bytes& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v & 0xFF));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void putU32(Bytes& b, uint32_t v) {
  putU16(b, v & 0xFFFF);
  putU16(b, v >> 16);
}
void putId(Bytes& b, const char* id) {
  for (int i = 0; i < 4; ++i) {
    b.push_back(static_cast<uint8_t>(id[i]));
  }
}

// One second of a 440 Hz tone, 16-bit mono, at `rate`.
Bytes toneWave(uint32_t rate) {
  Bytes data;
  for (uint32_t i = 0; i < rate; ++i) {
    // Passes through int16_t because converting a negative floating-point value straight to an
    // unsigned type is undefined.
    putU16(data, static_cast<uint16_t>(
                     static_cast<int16_t>(8000 * std::sin(2 * 3.14159265 * 440.0 * i / rate))));
  }
  Bytes file;
  putId(file, "RIFF");
  // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
  // for the data header make 36. At 44100 Hz the data takes 88200 bytes, giving 88236.
  putU32(file, static_cast<uint32_t>(36 + data.size()));
  putId(file, "WAVE");
  putId(file, "fmt ");
  putU32(file, 16);
  putU16(file, 1);
  putU16(file, 1);
  putU32(file, rate);
  putU32(file, rate * 2);
  putU16(file, 2);
  putU16(file, 16);
  putId(file, "data");
  putU32(file, static_cast<uint32_t>(data.size()));
  file.insert(file.end(), data.begin(), data.end());
  return file;
}

// A 4-channel MOD with a note on every channel every other row, four samples.
Bytes busyModule() {
  // MOD headers give lengths in two-byte words, high byte first: 512 is stored as 2, 0 and means
  // 1024 bytes.
  constexpr int kSampleWords = 512;
  Bytes mod(20, 0);
  // The format has a fixed table of 31 headers, so unused samples stay as zero-length entries. The
  // four real ones loop over their whole length from offset 0.
  for (int i = 0; i < 31; ++i) {
    Bytes header(30, 0);
    if (i < 4) {
      header[22] = kSampleWords >> 8;
      header[23] = kSampleWords & 0xFF;
      header[25] = 48;
      header[28] = kSampleWords >> 8;
      header[29] = kSampleWords & 0xFF;
    }
    mod.insert(mod.end(), header.begin(), header.end());
  }
  mod.push_back(1);
  mod.push_back(127);
  // The 128-byte order table is all zeros, so the song's single position plays pattern 0. The tag
  // then lands at 20 + 31 * 30 + 2 + 128 = 1080, where loaders look for it.
  mod.resize(mod.size() + 128, 0);
  putId(mod, "M.K.");
  const int periods[] = {428, 381, 339, 320, 285, 254, 226, 214};
  for (int row = 0; row < 64; ++row) {
    for (int channel = 0; channel < 4; ++channel) {
      const bool note = row % 2 == 0;
      const int period = note ? periods[(row / 2 + channel * 3) % 8] : 0;
      const int sample = note ? channel + 1 : 0;
      // A cell splits the sample number around a 12-bit period. Row 0, channel 1 has sample 2 and
      // period 320 (0x140), giving the bytes 01 40 20 00.
      mod.push_back(static_cast<uint8_t>((sample & 0xF0) | (period >> 8)));
      mod.push_back(static_cast<uint8_t>(period & 0xFF));
      mod.push_back(static_cast<uint8_t>((sample & 0x0F) << 4));
      mod.push_back(0);
    }
  }
  // Sample data follows the pattern in header order. Each wave fits 16 * (s + 1) whole cycles into
  // 1024 bytes, so its loop joins without a jump.
  for (int s = 0; s < 4; ++s) {
    for (int i = 0; i < kSampleWords * 2; ++i) {
      mod.push_back(static_cast<uint8_t>(
          static_cast<int8_t>(60 * std::sin(2 * 3.14159265 * (s + 1) * i / 64.0))));
    }
  }
  return mod;
}

void BM_MixOneSecondAllChannels(benchmark::State& state) {
  hssSpeaker speaker;
  if (speaker.openOffline(kRate, 16, true, kMusicChannels, kSoundChannels) != 0) {
    state.SkipWithError("the mixer did not open");
    return;
  }
  speaker.setMusicMasterVolume(16);
  speaker.setSoundMasterVolume(16);
  const Bytes sameRate = toneWave(kRate);
  // Half the mixer's rate, so every second sound channel has to be resampled while the others
  // match the output rate.
  const Bytes halfRate = toneWave(kRate / 2);
  const Bytes module = busyModule();
  hssSound samples[2];
  hssMusic music;
  if (samples[0].load(sameRate.data(), sameRate.size()) != 0 ||
      samples[1].load(halfRate.data(), halfRate.size()) != 0 ||
      music.load(module.data(), module.size()) != 0) {
    state.SkipWithError("the fixtures did not load");
    return;
  }
  for (int i = 0; i < kMusicChannels; ++i) {
    // Looping keeps all channels busy; one that reached its end would lighten the load in later
    // iterations.
    speaker.channel(speaker.playMusic(&music))->setLoop(true);
  }
  for (int i = 0; i < kSoundChannels; ++i) {
    hssChannel* channel = speaker.channel(speaker.playSound(&samples[i % 2]));
    channel->setLoop(true);
    // Spreads the channels over pan values 0 to 248.
    channel->setPan(i * 8);
  }
  std::vector<int16_t> buffer(kDeviceBufferFrames * 2);
  for (auto _ : state) {
    // As the device pulls it: one buffer at a time.
    for (int done = 0; done < kRate; done += kDeviceBufferFrames) {
      // 44100 is not a multiple of 1024: 43 full buffers are followed by one of 68 frames.
      speaker.mixInto(buffer.data(), std::min(kDeviceBufferFrames, kRate - done));
    }
    benchmark::DoNotOptimize(buffer.data());
  }
  // One unit per iteration as an inverted rate gives seconds per iteration. Each iteration mixes
  // one second of sound, so 20 ms of work shows as 0.02.
  state.counters["realtime"] = benchmark::Counter(
      1, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixOneSecondAllChannels)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
