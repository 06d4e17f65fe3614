// A ProTracker module of four channels ("M.K."): up to 31 samples of signed 8-bit data, patterns
// of 64 rows, and the order in which the song plays them. encode() checks everything a
// ProTracker player relies on (note periods within the three octaves, even sample and loop
// lengths within 128 KB, loops inside their samples, at most 64 patterns and 128 orders) and
// refuses a module that breaks any of it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace sbsound {

inline constexpr int kModChannels = 4;
inline constexpr int kModRows = 64;
inline constexpr int kModMaxSamples = 31;
inline constexpr int kModMaxPatterns = 64;
inline constexpr int kModMaxOrders = 128;
// Notes are numbered 0 (C-1, period 856) to 35 (B-3, period 113).
inline constexpr int kModNoteCount = 36;
// The Amiga's clock over two: a sample played at period p runs at kAmigaClock / p samples a second.
inline constexpr double kAmigaClock = 3546894.6;
// Speed (ticks a row) and tempo (BPM) set at the start of the song.
inline constexpr int kModDefaultSpeed = 6;

int periodOfNote(int note);
// The rate in samples a second at which a sample plays a note.
double playbackRateOfNote(int note);

enum ModEffect : uint8_t {
  kEffectNone = 0x0,
  kEffectVolumeSlide = 0xA,
  kEffectSetVolume = 0xC,
  kEffectSpeed = 0xF,  // below 0x20 ticks a row, from 0x20 the tempo in BPM
};

struct ModCell {
  int note = -1;   // -1: none
  int sample = 0;  // 1..31, 0 for none
  uint8_t effect = kEffectNone;
  uint8_t parameter = 0;
  bool hasEffect() const { return effect != kEffectNone || parameter != 0; }
};

using ModRow = std::array<ModCell, kModChannels>;

struct ModPattern {
  std::array<ModRow, kModRows> rows{};
};

struct ModSample {
  std::string name;
  std::vector<int8_t> data;
  int volume = 64;  // 0..64
  // Loop in samples; loopLength 0 plays the sample once.
  size_t loopStart = 0;
  size_t loopLength = 0;
};

struct ProTrackerModule {
  std::string title;
  std::vector<ModSample> samples;
  std::vector<ModPattern> patterns;
  std::vector<int> order;

  // Playing time of one pass at the speed and tempo set on the first row.
  double secondsPerPass() const;
  std::vector<uint8_t> encode() const;
};

}  // namespace sbsound
