// The generated sounds through the sound kit itself: every file loads, plays loud enough
// without clipping, and the set keeps the sound manager's memory budget.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "SoundSet.h"
#include "soundkit/SoundKit.h"

namespace sbsound {
namespace {

// Plays the generated sounds through the kit's mixer and measures the samples that come out,
// besides checking the set's order, formats and size. soundSet() builds the set once and the tests
// share it; the test that alters a file works on a copy. Each playback gets a fresh OfflineMixer,
// so nothing sounds on from an earlier one. levelsOf() reduces the mix to a peak, which shows
// clipping, and an RMS, which shows loudness.
constexpr int kRate = 44100;
// The top of the 16-bit range; a peak that reaches it already counts as clipped.
constexpr int16_t kFullScale = 32767;
// Quieter than this (RMS over the first second) and a sound would go unheard under a tune.
constexpr double kAudibleRms = 300.0;

// Built on the first call and then kept, so it is also there when allNames() asks for it while the
// tests are being registered.
const std::vector<SoundFile>& soundSet() {
  static const std::vector<SoundFile> set = makeSoundSet();
  return set;
}

const SoundFile& fileNamed(const std::string& name) {
  for (const SoundFile& file : soundSet()) {
    if (file.name == name) return file;
  }
  throw std::out_of_range(name);
}

struct Levels {
  int peak = 0;
  double rms = 0.0;
};

// The samples 3 and -4 give a peak of 4 and an RMS of sqrt(25 / 2), about 3.54. The peak is an int
// because -32768 has a magnitude that int16_t cannot hold, and an empty input gives zeros instead
// of a division by zero.
Levels levelsOf(const std::vector<int16_t>& samples) {
  Levels levels;
  double sum = 0.0;
  for (int16_t s : samples) {
    levels.peak = std::max(levels.peak, std::abs(static_cast<int>(s)));
    sum += static_cast<double>(s) * s;
  }
  levels.rms = samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
  return levels;
}

// The kit's mixer without a device, at full master volumes: it then adds the files' samples
// as they are, so clipping here is clipping in the file.
class OfflineMixer {
 public:
  OfflineMixer() {
    speaker.setSoundMasterVolume(soundkit::kMaxVolume);
    speaker.setMusicMasterVolume(soundkit::kMaxVolume);
    // The result is kept for the test to check, as a fatal Google Test assertion cannot be used in
    // a constructor.
    openResult = speaker.openOffline(kRate, 16, true, 1, 2);
  }
  std::vector<int16_t> mix(double seconds) {
    const int frames = static_cast<int>(seconds * kRate);
    // Two samples per frame, left and right: one second is 44100 frames and 88200 samples.
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
    speaker.mixInto(out.data(), frames);
    return out;
  }
  hssSpeaker speaker;
  int openResult = -1;
};

TEST(SoundSet, HoldsTheGamesSoundTableInOrder) {
  const std::vector<std::string> table = {
      "snd/dec",  "snd/inc",     "snd/move",   "snd/select",    "snd/fun",
      "snd/no",   "snd/victory", "snd/defeat", "snd/menu_move", "snd/menu_select",
      "snd/menu", "snd/game1",   "snd/game2",  "snd/game3"};
  ASSERT_EQ(soundSet().size(), table.size());
  for (size_t i = 0; i < table.size(); ++i) {
    const SoundFile& file = soundSet()[i];
    EXPECT_EQ(file.name, table[i]);
    // The table lists its ten effects first, so the tunes start at index 10.
    const bool music = i >= 10;
    EXPECT_EQ(file.kind, music ? SoundKind::kMusic : SoundKind::kEffect) << file.name;
    EXPECT_EQ(file.extension, music ? ".mod" : ".wav") << file.name;
  }
}

TEST(SoundSet, ALoudTuneAndEveryEffectFitTheMemoryLimitTogether) {
  EXPECT_TRUE(budgetProblems(soundSet()).empty());
  // The effects are added up, but of the tunes only the largest counts: the limit is tested for
  // all effects together with one tune.
  size_t effects = 0, largestTune = 0;
  for (const SoundFile& file : soundSet()) {
    if (file.kind == SoundKind::kEffect)
      effects += file.bytes.size();
    else
      largestTune = std::max(largestTune, file.bytes.size());
  }
  EXPECT_LE(effects, kEffectsBudget);
  EXPECT_LE(largestTune, kTuneBudget);
  EXPECT_LE(effects + largestTune, kSoundMemoryLimit);
}

TEST(SoundSet, TheBudgetCheckCatchesATuneTooLarge) {
  std::vector<SoundFile> set = soundSet();
  // The last file of the table is a tune, and one byte over its budget must be enough.
  set.back().bytes.resize(kTuneBudget + 1);
  EXPECT_FALSE(budgetProblems(set).empty());
}

TEST(SoundSet, EveryEffectIsSixteenBitMonoPcm) {
  for (const SoundFile& file : soundSet()) {
    if (file.kind != SoundKind::kEffect) continue;
    // The samples start after a 44-byte WAV header, so a longer file has some. This also guards
    // the reads below: format tag at 20, channels at 22, bits per sample at 34.
    ASSERT_GT(file.bytes.size(), 44u);
    EXPECT_EQ(file.bytes[20] | (file.bytes[21] << 8), 1) << file.name << ": PCM";
    EXPECT_EQ(file.bytes[22], 1) << file.name << ": mono";
    EXPECT_EQ(file.bytes[34], 16) << file.name << ": 16 bits";
  }
}

class EachSound : public ::testing::TestWithParam<std::string> {};

TEST_P(EachSound, LoadsInTheKitAndPlaysAudiblyWithoutClipping) {
  const SoundFile& file = fileNamed(GetParam());
  OfflineMixer mixer;
  ASSERT_EQ(mixer.openResult, soundkit::kOk);
  hssSound sound;
  hssMusic music;
  if (file.kind == SoundKind::kEffect) {
    ASSERT_EQ(sound.load(file.bytes.data(), file.bytes.size()), soundkit::kOk);
    ASSERT_GE(mixer.speaker.playSound(&sound), 0);
  } else {
    ASSERT_EQ(music.load(file.bytes.data(), file.bytes.size()), soundkit::kOk);
    ASSERT_GE(mixer.speaker.playMusic(&music), 0);
  }
  // A shorter effect is measured together with the silence after it. One of 0.1 s spreads its
  // energy over ten times its length, so it needs an RMS of about 950 of its own to pass 300 here.
  const Levels levels = levelsOf(mixer.mix(1.0));
  EXPECT_GT(levels.rms, kAudibleRms) << file.name;
  EXPECT_LT(levels.peak, kFullScale) << file.name << " clips";
}

std::vector<std::string> allNames() {
  std::vector<std::string> names;
  for (const SoundFile& file : soundSet()) names.push_back(file.name);
  return names;
}

INSTANTIATE_TEST_SUITE_P(Game, EachSound, ::testing::ValuesIn(allNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           // Google Test takes only letters, digits and underscores in these
                           // names, so the part up to the slash is cut: snd/menu_move becomes
                           // menu_move.
                           return info.param.substr(info.param.find('/') + 1);
                         });

// Effects start and end at rest, so none of them clicks; the looped move sound runs from its
// end straight into its start.
TEST(Effects, StartAndEndWithoutAStep) {
  constexpr int kQuiet = 400;
  for (const SoundFile& file : soundSet()) {
    if (file.kind != SoundKind::kEffect) continue;
    hssSound sound;
    ASSERT_EQ(sound.load(file.bytes.data(), file.bytes.size()), soundkit::kOk);
    const size_t frames = sound.frameCount();
    // Reads a frame straight from the file, low byte first: frame 0 is in bytes 44 and 45. This
    // holds because the effects are 16-bit mono.
    auto at = [&file](size_t i) {
      const size_t offset = 44 + 2 * i;
      return static_cast<int16_t>(file.bytes[offset] | (file.bytes[offset + 1] << 8));
    };
    EXPECT_LT(std::abs(at(0)), kQuiet) << file.name;
    EXPECT_LT(std::abs(at(frames - 1)), kQuiet) << file.name;
    // Two quiet ends can still be too far apart: 390 and -390 each pass alone, but looping would
    // step by 780.
    if (file.looped) {
      EXPECT_LT(std::abs(at(frames - 1) - at(0)), kQuiet) << file.name;
    }
  }
}

class EachTune : public ::testing::TestWithParam<std::string> {};

TEST_P(EachTune, LoopsOnPastTheEndOfItsSongAndEndsThereWithoutLoop) {
  const SoundFile& file = fileNamed(GetParam());
  // The length of a pass also decides how much is mixed below, so it is checked before being used.
  ASSERT_GT(file.secondsPerPass, 20.0) << "a tune this short repeats too often";
  ASSERT_LT(file.secondsPerPass, 120.0);
  hssMusic music;
  ASSERT_EQ(music.load(file.bytes.data(), file.bytes.size()), soundkit::kOk);
  // The music is loaded once and played twice, each time on a new mixer.
  for (const bool loop : {true, false}) {
    OfflineMixer mixer;
    ASSERT_EQ(mixer.openResult, soundkit::kOk);
    hssChannel* channel = mixer.speaker.channel(mixer.speaker.playMusic(&music));
    ASSERT_NE(channel, nullptr);
    channel->setLoop(loop);
    // The extra half second takes the song past its end, to stop or start over. This stretch is
    // thrown away and only the next second is measured.
    mixer.mix(file.secondsPerPass + 0.5);
    const Levels after = levelsOf(mixer.mix(1.0));
    if (loop) {
      EXPECT_FALSE(channel->finished()) << file.name;
      EXPECT_GT(after.rms, kAudibleRms) << file.name << ": the second pass is silent";
    } else {
      EXPECT_TRUE(channel->finished()) << file.name << ": the song runs longer than its orders";
      EXPECT_EQ(after.peak, 0) << file.name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Game, EachTune,
                         ::testing::Values("snd/menu", "snd/game1", "snd/game2", "snd/game3"),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           return info.param.substr(info.param.find('/') + 1);
                         });

// Builds the set a second time and compares every byte, so a random value or state carried over
// from the first build would show.
TEST(SoundSet, IsTheSameOnEveryBuild) {
  const std::vector<SoundFile> again = makeSoundSet();
  ASSERT_EQ(again.size(), soundSet().size());
  for (size_t i = 0; i < again.size(); ++i)
    EXPECT_EQ(again[i].bytes, soundSet()[i].bytes) << again[i].name;
}

}  // namespace
}  // namespace sbsound
