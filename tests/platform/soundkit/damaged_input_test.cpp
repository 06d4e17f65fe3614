// Damaged, truncated and unsupported files: the load fails and leaves nothing behind.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/soundkit/support/MixerHarness.h"
#include "platform/soundkit/support/SoundFixtures.h"
#include "soundkit/SoundKit.h"

namespace soundkit_test {
namespace {

// The valid starting point that many cases below damage in one place.
Bytes goodWave() {
  return makeConstantWave(kRate, 64, 1000);
}

// Writes the value little-endian, as RIFF stores it: 1u << 30 becomes 00 00 00 40. The bytes are
// taken by value, so the caller's copy stays intact. `offset + 3` must lie inside them.
Bytes withU32At(Bytes b, size_t offset, uint32_t value) {
  for (int i = 0; i < 4; ++i) {
    b[offset + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
  }
  return b;
}

// `keep` must not exceed the size, or resize would append zeros instead of cutting.
Bytes cut(Bytes b, size_t keep) {
  b.resize(keep);
  return b;
}

// Offsets inside the plain file makeWave writes.
constexpr size_t kFormatTagOffset = 20;
// With the format chunk's body at 20 and a 16-byte body, the channel count, rate and bit depth
// follow at 22, 24 and 34. The data chunk's id is at 36, its size at 40 and the samples start at
// 44.
constexpr size_t kChannelsOffset = 22;
constexpr size_t kRateOffset = 24;
constexpr size_t kBitsOffset = 34;
constexpr size_t kDataSizeOffset = 40;

// `make` is a function so that the file is built when the test runs, not when the cases are
// registered.
struct WaveCase {
  const char* name;
  std::function<Bytes()> make;
  int expected;
};

class DamagedWave : public ::testing::TestWithParam<WaveCase> {};

TEST_P(DamagedWave, FailsTheLoad) {
  const WaveCase& c = GetParam();
  const Bytes file = c.make();
  hssSound sound;
  const Bytes previous = goodWave();
  // A good sound is loaded first, so the checks below show that a failed load also drops what was
  // there before, rather than leaving the old sound playable.
  ASSERT_EQ(sound.load(previous.data(), previous.size()), soundkit::kOk);
  EXPECT_EQ(sound.load(file.data(), file.size()), c.expected);
  EXPECT_FALSE(sound.isLoaded());
  MixerHarness h;
  EXPECT_EQ(h.speaker.playSound(&sound), soundkit::kNoChannel);
}

// Builds a header with the given format fields over 64 zero bytes. The inner lambda captures by
// value because it runs long after these parameters are gone.
const auto wave = [](uint16_t tag, uint16_t channels, uint16_t bits, uint16_t align) {
  return [=] { return makeWave({tag, channels, 44100, bits, align, {}}, Bytes(64, 0)); };
};

// Contradictory or incomplete files expect kBadData, while consistent ones in a format the kit
// does not play expect kUnsupportedEncoding. "wrongBlockAlign" is of the first kind: 2 channels of
// 16 bits need 4 bytes per frame, not 2. "dataSizeHuge" probes overflow: in 32 bits 44 +
// 0xFFFFFFFF wraps to 43, which would look as if it fitted.
INSTANTIATE_TEST_SUITE_P(
    SoundLoad, DamagedWave,
    ::testing::Values(
        WaveCase{"empty", [] { return Bytes{}; }, soundkit::kBadData},
        WaveCase{"notRiff", [] { return Bytes(64, 'x'); }, soundkit::kBadData},
        WaveCase{"headerOnly", [] { return cut(goodWave(), 12); }, soundkit::kBadData},
        WaveCase{"cutInFormat", [] { return cut(goodWave(), 30); }, soundkit::kBadData},
        WaveCase{"cutInData", [] { return cut(goodWave(), 60); }, soundkit::kBadData},
        WaveCase{"dataSizeTooLarge",
                 [] { return withU32At(goodWave(), kDataSizeOffset, 1u << 30); },
                 soundkit::kBadData},
        WaveCase{"dataSizeHuge", [] { return withU32At(goodWave(), kDataSizeOffset, 0xFFFFFFFFu); },
                 soundkit::kBadData},
        WaveCase{"emptyData", [] { return makeWave({}, Bytes{}); }, soundkit::kBadData},
        WaveCase{"halfAFrame", [] { return makeWave({}, Bytes{1}); }, soundkit::kBadData},
        WaveCase{"zeroRate", [] { return withU32At(goodWave(), kRateOffset, 0); },
                 soundkit::kBadData},
        WaveCase{"noFormatChunk",
                 [] {
                   Bytes b = goodWave();
                   b[12] = 'j';  // "fmt " becomes an unknown chunk
                   return b;
                 },
                 soundkit::kBadData},
        WaveCase{"float", wave(3, 1, 32, 4), soundkit::kUnsupportedEncoding},
        WaveCase{"imaAdpcm", wave(0x11, 1, 4, 36), soundkit::kUnsupportedEncoding},
        WaveCase{"aLaw", wave(6, 1, 8, 1), soundkit::kUnsupportedEncoding},
        WaveCase{"pcm24", wave(1, 1, 24, 3), soundkit::kUnsupportedEncoding},
        WaveCase{"threeChannels", wave(1, 3, 16, 6), soundkit::kUnsupportedEncoding},
        WaveCase{"noChannels",
                 [] {
                   Bytes b = goodWave();
                   // Clearing the low byte is enough, since the high byte of such a small count is
                   // already 0. Zero channels count as bad data, unlike three channels, which are
                   // merely unsupported.
                   b[kChannelsOffset] = 0;
                   return b;
                 },
                 soundkit::kBadData},
        WaveCase{"wrongBlockAlign", wave(1, 2, 16, 2), soundkit::kBadData},
        WaveCase{"adpcmWithoutCoefficients", wave(2, 1, 4, 256), soundkit::kBadData},
        WaveCase{"adpcmCut", [] { return cut(makeAdpcmWave(kRate, 2, 100), 200); },
                 soundkit::kBadData},
        WaveCase{"pcm12",
                 [] {
                   Bytes b = goodWave();
                   b[kBitsOffset] = 12;
                   return b;
                 },
                 soundkit::kUnsupportedEncoding},
        WaveCase{"extensible",
                 [] {
                   Bytes b = goodWave();
                   // The tag 0xFFFE, low byte first. The rest of the header stays that of a plain
                   // file.
                   b[kFormatTagOffset] = 0xFE;
                   b[kFormatTagOffset + 1] = 0xFF;
                   return b;
                 },
                 soundkit::kUnsupportedEncoding}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SoundLoad, NeverReadsPastTheByteCount) {
  // The data chunk claims 128 bytes; only 64 are given, though more lie in memory behind them.
  Bytes file = makeConstantWave(kRate, 64, 1000);
  const size_t given = file.size();
  // The size field now claims 256 bytes, and the resize below puts that many more into the buffer
  // behind the original end.
  file = withU32At(file, kDataSizeOffset, 256);
  file.resize(given + 256, 0);
  hssSound sound;
  // The same buffer is passed twice and only the count differs: with `given` the data chunk runs
  // past the end, with the full size it fits. The first load must therefore judge by the count.
  EXPECT_EQ(sound.load(file.data(), given), soundkit::kBadData);
  EXPECT_EQ(sound.load(file.data(), file.size()), soundkit::kOk);
}

// 20 bytes of title, 31 sample records of 30 bytes, song length and restart byte, 128 orders and a
// 4-byte signature: 20 + 930 + 2 + 128 + 4 = 1084.
constexpr size_t kModHeaderSize = 1084;
// 64 rows of 4 channels with 4 bytes per note.
constexpr size_t kPatternBytes = 1024;
// Directly behind the sample records, 20 + 31 * 30. The order table starts two bytes later, at
// 952.
constexpr size_t kSongLengthOffset = 950;

// Has no expected result, because the test demands kBadData for all of these.
struct ModuleCase {
  const char* name;
  std::function<Bytes()> make;
};

class DamagedModule : public ::testing::TestWithParam<ModuleCase> {};

TEST_P(DamagedModule, FailsTheLoad) {
  const Bytes file = GetParam().make();
  hssMusic music;
  const Bytes previous = makeModule();
  // As with the waves, a valid module is loaded first so that the failure has something to clear.
  ASSERT_EQ(music.load(previous.data(), previous.size()), soundkit::kOk);
  EXPECT_EQ(music.load(file.data(), file.size()), soundkit::kBadData);
  EXPECT_FALSE(music.isLoaded());
  MixerHarness h;
  EXPECT_EQ(h.speaker.playMusic(&music), soundkit::kNoChannel);
}

// The cuts fall at 1000, before the signature at 1080; at 1084, right behind the header; at 1584,
// inside the first pattern; and at 1084 + 1024 + 10 = 2118, ten bytes after one full pattern. The
// 3000 bytes of garbage are longer than a header, so length alone does not rule them out.
INSTANTIATE_TEST_SUITE_P(
    MusicLoad, DamagedModule,
    ::testing::Values(
        ModuleCase{"empty", [] { return Bytes{}; }},
        ModuleCase{"garbage", [] { return Bytes(3000, 0xA5); }},
        ModuleCase{"aWaveFile", [] { return goodWave(); }},
        ModuleCase{"headerOnly", [] { return cut(makeModule(), kModHeaderSize); }},
        ModuleCase{"cutInPattern", [] { return cut(makeModule(), kModHeaderSize + 500); }},
        ModuleCase{"cutInSamples",
                   [] { return cut(makeModule(), kModHeaderSize + kPatternBytes + 10); }},
        ModuleCase{"cutBeforeSignature", [] { return cut(makeModule(), 1000); }},
        ModuleCase{"songLengthZero",
                   [] {
                     Bytes b = makeModule();
                     b[kSongLengthOffset] = 0;
                     return b;
                   }},
        ModuleCase{"orderNamesAMissingPattern",
                   [] {
                     Bytes b = makeModule();
                     // The first order now names pattern 5, which would need six patterns, or 1084
                     // + 6 * 1024 = 7228 bytes, before the samples.
                     b[kSongLengthOffset + 2] = 5;
                     return b;
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace soundkit_test
