// The ProTracker writer's layout and refusals, and the composer's checks of a written tune.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Composer.h"
#include "ProTrackerModule.h"
#include "soundkit/SoundKit.h"

namespace sbsound {
namespace {

// Checks the ProTracker writer byte by byte at fixed offsets, and the composer through the module
// it returns. Both refusal tests start from a small valid input, tinyModule() or tinyTune(), spoil
// one thing per case and expect std::invalid_argument. Other tests encode or compose the same
// inputs unspoiled and load the bytes into the kit's hssMusic, so a refusal is down to the one
// change.
constexpr size_t kSongLengthOffset = 950;
constexpr size_t kSignatureOffset = 1080;
constexpr size_t kPatternOffset = 1084;
// 64 rows of 4 channels with 4 bytes a cell, 1024 bytes in all.
constexpr size_t kPatternBytes = 64 * 4 * 4;

ProTrackerModule tinyModule() {
  ProTrackerModule m;
  m.title = "tiny";
  ModSample sample;
  sample.name = "square";
  // Four periods of a 16-step square wave. The 64 bytes are an even length, as the file counts
  // sample lengths in words.
  for (int i = 0; i < 64; ++i) sample.data.push_back(i % 16 < 8 ? 60 : -60);
  sample.loopStart = 0;
  sample.loopLength = 64;
  m.samples.push_back(sample);
  m.patterns.resize(2);
  m.patterns[1].rows[0][2] = ModCell{24, 1, kEffectSetVolume, 40};  // C-3, sample 1, C40
  // Note -1 leaves the cell without a note. A speed parameter of 32 or more sets the tempo, so the
  // ticks per row stay at their default.
  m.patterns[0].rows[0][0] = ModCell{-1, 0, kEffectSpeed, 120};
  // Three orders over two patterns: the song length cannot be mistaken for the pattern count, nor
  // the first order for a zero byte.
  m.order = {1, 0, 1};
  return m;
}

// Reads a big-endian 16-bit word, the byte order of module files.
uint16_t word(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<uint16_t>((b[at] << 8) | b[at + 1]);
}

TEST(ProTrackerModule, WritesTheFourChannelLayout) {
  const std::vector<uint8_t> bytes = tinyModule().encode();
  EXPECT_EQ(std::string(bytes.begin() + kSignatureOffset, bytes.begin() + kSignatureOffset + 4),
            "M.K.");
  EXPECT_EQ(bytes[kSongLengthOffset], 3);
  EXPECT_EQ(bytes[kSongLengthOffset + 2], 1);  // the first order
  // The sample headers follow the 20-byte title and take 30 bytes each, with the length at 22 and
  // the loop length at 28.
  EXPECT_EQ(word(bytes, 20 + 22), 32) << "sample length in words";
  EXPECT_EQ(word(bytes, 20 + 28), 32) << "loop length in words";
  EXPECT_EQ(word(bytes, 20 + 30 + 28), 1) << "an unused slot loops one word, as trackers write it";
  // Pattern 1, row 0, channel 2: period 214 of C-3, sample 1, effect C40.
  const size_t cell = kPatternOffset + kPatternBytes + 2 * 4;
  EXPECT_EQ(bytes[cell], 0x00);
  EXPECT_EQ(bytes[cell + 1], 214);
  // The low half of the sample number, 1, shares this byte with the effect number, 0xC.
  EXPECT_EQ(bytes[cell + 2], 0x1C);
  EXPECT_EQ(bytes[cell + 3], 40);
  // A pattern is stored once however often the order repeats it: 1084 + 2 * 1024 + 64 = 3196
  // bytes.
  EXPECT_EQ(bytes.size(), kPatternOffset + 2 * kPatternBytes + 64);
  hssMusic music;
  EXPECT_EQ(music.load(bytes.data(), bytes.size()), soundkit::kOk);
}

TEST(ProTrackerModule, APassLastsItsRowsAtTheTempoOfTheFirstRow) {
  ProTrackerModule m = tinyModule();
  m.order = {0};  // speed 6 (the default), tempo 120: a row lasts 0.125 s
  EXPECT_DOUBLE_EQ(m.secondsPerPass(), 8.0);
}

TEST(ProTrackerModule, RefusesWhatAProTrackerPlayerCannotPlay) {
  // Most cases go just past a limit: with C-3 as 24, B-3 is 35 and 36 is the next note; order 2 is
  // the first without a pattern. The loop of 66 stays even, so its length is the only thing wrong
  // with it.
  const std::vector<std::pair<const char*, std::function<void(ProTrackerModule&)>>> cases = {
      {"a note above B-3", [](ProTrackerModule& m) { m.patterns[0].rows[1][1].note = 36; }},
      {"a sample not in the module",
       [](ProTrackerModule& m) { m.patterns[0].rows[1][1].sample = 2; }},
      {"an odd loop", [](ProTrackerModule& m) { m.samples[0].loopStart = 3; }},
      {"a loop past the end", [](ProTrackerModule& m) { m.samples[0].loopLength = 66; }},
      {"an order without a pattern", [](ProTrackerModule& m) { m.order.push_back(2); }},
      {"no samples", [](ProTrackerModule& m) { m.samples.clear(); }},
      {"an empty sample", [](ProTrackerModule& m) { m.samples[0].data.clear(); }},
      {"a volume above 64", [](ProTrackerModule& m) { m.samples[0].volume = 65; }},
  };
  for (const auto& [what, spoil] : cases) {
    ProTrackerModule m = tinyModule();
    spoil(m);
    EXPECT_THROW(m.encode(), std::invalid_argument) << what;
  }
}

TuneSpec tinyTune() {
  TuneSpec t;
  t.title = "test";
  t.tempo = 100;
  t.parts = {{PartKind::kBass, Voice::kBass, 36, {"0/8 2/8"}, ""},
             {PartKind::kChords, Voice::kPad, 53, {}, ""},
             {PartKind::kMelody, Voice::kFlute, 0, {}, ""},
             {PartKind::kDrums, Voice::kDrumKit, 0, {"K...s...K...s..."}, ""}};
  // The melody fills the four bars of 16 rows: 16 + 16 + 16 + 8 + 8 = 64. Its rest therefore
  // starts at row 56.
  t.sections = {{"Cmaj7 | Am7 | Dm7 | G7", "E5/16 C5/16 D5/16 B4/8 r/8"}};
  t.order = {0};
  return t;
}

TEST(Composer, WritesATuneTheKitPlays) {
  const ProTrackerModule m = composeTune(tinyTune());
  const std::vector<uint8_t> bytes = m.encode();
  hssMusic music;
  EXPECT_EQ(music.load(bytes.data(), bytes.size()), soundkit::kOk);
  const ModRow& first = m.patterns[0].rows[0];
  EXPECT_EQ(first[0].note, 0) << "the bass plays C2, module note C-1";
  bool tempoSet = false;
  // The tempo may sit in whichever channel of the first row, so all its cells are searched.
  for (const ModCell& c : first)
    tempoSet = tempoSet || (c.effect == kEffectSpeed && c.parameter == 100);
  EXPECT_TRUE(tempoSet);
  // The flute sustains, so its rest fades it out.
  EXPECT_EQ(m.patterns[0].rows[56][2].effect, kEffectVolumeSlide);
}

TEST(Composer, RefusesMistakesInATune) {
  // C2/64 has the right length, so only its pitch can be refused. The bass bar adds up to 8 + 7 =
  // 15 rows instead of 16, and a drum bar needs one character per row.
  const std::vector<std::pair<const char*, std::function<void(TuneSpec&)>>> cases = {
      {"a bass bar of 15 rows", [](TuneSpec& t) { t.parts[0].bars = {"0/8 2/7"}; }},
      {"a melody of 60 rows", [](TuneSpec& t) { t.sections[0].melody = "E5/60"; }},
      {"an unknown chord", [](TuneSpec& t) { t.sections[0].chords = "Cmaj13 | Am7 | Dm7 | G7"; }},
      {"three bars of chords", [](TuneSpec& t) { t.sections[0].chords = "C7 | Am7 | G7"; }},
      {"a melody note out of range", [](TuneSpec& t) { t.sections[0].melody = "C2/64"; }},
      {"a drum bar of 12 rows", [](TuneSpec& t) { t.parts[3].bars = {"K...s...K..."}; }},
      {"an unknown drum", [](TuneSpec& t) { t.parts[3].bars = {"K...x...K...s..."}; }},
      {"an order without its section",
       [](TuneSpec& t) {
         t.order = {0, 1};
       }},
      {"three parts", [](TuneSpec& t) { t.parts.pop_back(); }},
  };
  for (const auto& [what, spoil] : cases) {
    TuneSpec t = tinyTune();
    spoil(t);
    EXPECT_THROW(composeTune(t), std::invalid_argument) << what;
  }
}

}  // namespace
}  // namespace sbsound
