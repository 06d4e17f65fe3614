// Samples through the real mixer, checked on the mixed buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/soundkit/support/MixerHarness.h"
#include "platform/soundkit/support/SoundFixtures.h"
#include "soundkit/SoundKit.h"

namespace soundkit_test {
namespace {

// Below full scale, so one channel at this level is not clipped.
constexpr int16_t kLevel = 20000;

class SampleMix : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(h.openResult, soundkit::kOk); }

  // Loads `wave` and starts it; answers the channel.
  hssChannel* play(const Bytes& wave) {
    // Loads into the fixture's one sound, so a second play() replaces the sample of the first.
    EXPECT_EQ(sound.load(wave.data(), wave.size()), soundkit::kOk);
    const int index = h.speaker.playSound(&sound);
    // Sample channels start at kMusicChannels, behind those for music.
    EXPECT_GE(index, kMusicChannels);
    return h.speaker.channel(index);
  }

  MixerHarness h;
  hssSound sound;
};

TEST_F(SampleMix, APlayedOnceSampleEndsAndFreesItsChannel) {
  hssChannel* channel = play(makeConstantWave(kRate, 1000, kLevel));
  const Stereo out = h.mixStereo(1500);
  EXPECT_TRUE(std::all_of(out.left.begin(), out.left.begin() + 1000,
                          [](int16_t s) { return s == kLevel; }));
  EXPECT_TRUE(
      std::all_of(out.left.begin() + 1000, out.left.end(), [](int16_t s) { return s == 0; }));
  EXPECT_TRUE(channel->finished());
  // The index equals the first sample channel, so the finished one is handed out again.
  EXPECT_EQ(h.speaker.playSound(&sound), kMusicChannels) << "the same channel is free again";
}

TEST_F(SampleMix, ALoopedSampleKeepsGoing) {
  hssChannel* channel = play(makeConstantWave(kRate, 1000, kLevel));
  channel->setLoop(true);
  // Ten passes of 1000 frames; a gap at a loop seam would show up as a differing value.
  const Stereo out = h.mixStereo(10000);
  EXPECT_TRUE(allEqual(out.left, kLevel));
  EXPECT_FALSE(channel->finished());
  // Taking the loop away lets the current pass end.
  channel->setLoop(false);
  // At most one pass can be left, so 1000 frames are enough to reach the end.
  h.mix(1000);
  EXPECT_TRUE(channel->finished());
}

TEST_F(SampleMix, PausingTheOutputSilencesItAndKeepsEveryChannelWhereItWas) {
  hssChannel* channel = play(makeConstantWave(kRate, 4410, kLevel));
  h.mix(441);
  // 441 frames at 44100 per second are 10 ms.
  EXPECT_EQ(channel->getPosition(), 10);
  h.speaker.driver()->pause();
  // As long as the whole sample, so a channel that still moved would have finished.
  EXPECT_TRUE(allEqual(h.mix(4410), 0));
  EXPECT_EQ(channel->getPosition(), 10);
  EXPECT_FALSE(channel->finished());
  h.speaker.driver()->resume();
  const Stereo out = h.mixStereo(4410);
  EXPECT_EQ(countNonZero(out.left), 4410u - 441u);
  EXPECT_TRUE(channel->finished());
}

TEST_F(SampleMix, APausedChannelHoldsItsPlaceUntilUnpaused) {
  hssChannel* channel = play(makeConstantWave(kRate, 4410, kLevel));
  h.mix(882);
  channel->setPaused(true);
  EXPECT_TRUE(allEqual(h.mix(2000), 0));
  EXPECT_EQ(channel->getPosition(), 20);
  channel->setPaused(false);
  // 882 frames were heard before the pause, so 3528 remain.
  EXPECT_EQ(countNonZero(h.mixStereo(5000).left), 4410u - 882u);
}

TEST_F(SampleMix, SetPositionZeroRewinds) {
  hssChannel* channel = play(makeConstantWave(kRate, 4410, kLevel));
  h.mix(4000);
  channel->setPosition(0);
  // The full 4410 frames are heard again, where only 410 would be left without the rewind.
  EXPECT_EQ(countNonZero(h.mixStereo(5000).left), 4410u);
}

// `own` and `master` run from 0 to 64, with 64 leaving the level unchanged.
struct VolumeCase {
  const char* name;
  int own;
  int master;
  int16_t expected;
};

// Takes the parameter through WithParamInterface because SampleMix already brings in
// testing::Test.
class SampleVolume : public SampleMix, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(SampleVolume, ScalesTheMixByOwnTimesMasterOver64) {
  const VolumeCase& c = GetParam();
  const int16_t fullScale = INT16_MAX;
  hssChannel* channel = play(makeConstantWave(kRate, 1000, fullScale));
  channel->setVolume(c.own);
  h.speaker.setSoundMasterVolume(c.master);
  const Stereo out = h.mixStereo(1000);
  EXPECT_TRUE(allEqual(out.left, c.expected)) << out.left[0];
  EXPECT_TRUE(allEqual(out.right, c.expected)) << out.right[0];
}

// The factor is own * master / 64 in 64ths. For "quarter", 32 * 32 / 64 = 16, and 32767 * 16 / 64
// is 8191 after truncation.
INSTANTIATE_TEST_SUITE_P(SampleMix, SampleVolume,
                         ::testing::Values(VolumeCase{"full", 64, 64, INT16_MAX},
                                           VolumeCase{"ownZero", 0, 64, 0},
                                           VolumeCase{"masterZero", 64, 0, 0},
                                           VolumeCase{"ownHalf", 32, 64, INT16_MAX / 2},
                                           VolumeCase{"masterHalf", 64, 32, INT16_MAX / 2},
                                           VolumeCase{"quarter", 32, 32, INT16_MAX / 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// The pan runs from 0 for left through 128 for the centre to 255 for right.
struct PanCase {
  const char* name;
  int pan;
  int16_t left;
  int16_t right;
};

class SamplePan : public SampleMix, public ::testing::WithParamInterface<PanCase> {};

TEST_P(SamplePan, MovesTheSoundBetweenLeftAndRight) {
  const PanCase& c = GetParam();
  hssChannel* channel = play(makeConstantWave(kRate, 1000, kLevel));
  channel->setPan(c.pan);
  const Stereo out = h.mixStereo(1000);
  EXPECT_TRUE(allEqual(out.left, c.left)) << out.left[0];
  EXPECT_TRUE(allEqual(out.right, c.right)) << out.right[0];
}

// Panning lowers the far side and leaves the near one at full level: at 64 the left stays at 20000
// while the right gets 20000 * 64 / 128 = 10000. In the centre both sides are at full level.
INSTANTIATE_TEST_SUITE_P(SampleMix, SamplePan,
                         ::testing::Values(PanCase{"left", 0, kLevel, 0},
                                           PanCase{"quarterLeft", 64, kLevel, kLevel / 2},
                                           PanCase{"centre", 128, kLevel, kLevel},
                                           PanCase{"right", 255, 0, kLevel}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SampleMix, StereoSamplesKeepTheirSides) {
  // The values are interleaved left, right, so four of them make two frames.
  hssChannel* channel = play(makePcm16Wave(kRate, 2, {1000, -2000, 1000, -2000}));
  (void)channel;
  const Stereo out = h.mixStereo(2);
  EXPECT_EQ(out.left, (std::vector<int16_t>{1000, 1000}));
  EXPECT_EQ(out.right, (std::vector<int16_t>{-2000, -2000}));
}

TEST_F(SampleMix, ChannelsAddUpAndClipAtFullScale) {
  const Bytes wave = makeConstantWave(kRate, 100, 20000);
  ASSERT_EQ(sound.load(wave.data(), wave.size()), soundkit::kOk);
  h.speaker.playSound(&sound);
  EXPECT_TRUE(allEqual(h.mixStereo(50).left, 20000));
  h.speaker.playSound(&sound);
  // The first channel is still in its last 50 frames, so the sum is 40000, which must stop at
  // 32767 instead of wrapping to a negative value.
  EXPECT_TRUE(allEqual(h.mixStereo(50).left, INT16_MAX));
}

TEST_F(SampleMix, ASampleAtHalfTheOutputRateLastsTwiceAsLong) {
  play(makeConstantWave(kRate / 2, 1000, kLevel));
  const size_t heard = countNonZero(h.mixStereo(3000).left);
  // 1000 frames at half the rate fill about 2000; one frame either way is left for the edge of the
  // resampling.
  EXPECT_GE(heard, 1999u);
  EXPECT_LE(heard, 2001u);
}

TEST_F(SampleMix, EightBitAndAdpcmSamplesDecodeToTheirLevel) {
  // 8-bit samples are unsigned with 128 as zero, so 192 stands for 64 and becomes 64 << 8 = 16384.
  play(makePcm8Wave(kRate, 1, Bytes(100, 128 + 64)));
  EXPECT_TRUE(allEqual(h.mixStereo(100).left, 64 << 8));
  // Runs past the end of the first sample before play() loads another into the same sound.
  h.mix(10);
  play(makeAdpcmWave(kRate, 2, kLevel));
  // Two blocks of 500 frames each, which the mix of 1000 below covers completely.
  EXPECT_EQ(sound.frameCount(), 2u * 500u);
  EXPECT_TRUE(allEqual(h.mixStereo(1000).left, kLevel));
}

TEST(SampleMixMono, AStereoSampleIsFoldedIntoMonoOutput) {
  MixerHarness h(false);
  hssSound sound;
  const Bytes wave = makePcm16Wave(kRate, 2, {1000, 3000, 1000, 3000});
  ASSERT_EQ(sound.load(wave.data(), wave.size()), soundkit::kOk);
  ASSERT_GE(h.speaker.playSound(&sound), 0);
  // Mono output has one value per frame, the mean of both sides: (1000 + 3000) / 2 = 2000.
  EXPECT_EQ(h.mix(2), (std::vector<int16_t>{2000, 2000}));
}

TEST_F(SampleMix, FreeingAPlayingSampleStopsItsChannelsFirst) {
  hssChannel* first = play(makeConstantWave(kRate, 10000, kLevel));
  // A second channel on the same sound, so free() has more than one to stop. The first is looped
  // and neither is near its end after 100 frames.
  hssChannel* second = h.speaker.channel(h.speaker.playSound(&sound));
  first->setLoop(true);
  h.mix(100);
  sound.free();
  EXPECT_TRUE(first->finished());
  EXPECT_TRUE(second->finished());
  EXPECT_TRUE(allEqual(h.mix(1000), 0));
}

TEST_F(SampleMix, DestroyingAPlayingSampleStopsItsChannel) {
  const Bytes wave = makeConstantWave(kRate, 10000, kLevel);
  int index = -1;
  {
    hssSound local;
    ASSERT_EQ(local.load(wave.data(), wave.size()), soundkit::kOk);
    index = h.speaker.playSound(&local);
    // Only 100 of 10000 frames have been mixed when `local` goes out of scope, so the channel is
    // still playing as its sample is destroyed.
    h.mix(100);
  }
  EXPECT_TRUE(h.speaker.channel(index)->finished());
  EXPECT_TRUE(allEqual(h.mix(1000), 0));
}

TEST_F(SampleMix, TheKitKeepsItsOwnCopyOfTheFile) {
  Bytes wave = makeConstantWave(kRate, 100, kLevel);
  ASSERT_EQ(sound.load(wave.data(), wave.size()), soundkit::kOk);
  // Overwriting the caller's bytes and then releasing them means a kit that still pointed at them
  // would not mix a steady kLevel.
  std::fill(wave.begin(), wave.end(), 0xEE);
  wave.clear();
  wave.shrink_to_fit();
  h.speaker.playSound(&sound);
  EXPECT_TRUE(allEqual(h.mixStereo(100).left, kLevel));
}

TEST(SampleLoad, WorksWhileTheOutputIsClosedAndPlaysAtTheRateOpenedLater) {
  hssSound sound;
  const Bytes wave = makeConstantWave(11025, 100, kLevel);
  ASSERT_EQ(sound.load(wave.data(), wave.size()), soundkit::kOk);
  EXPECT_EQ(sound.sampleRate(), 11025);
  MixerHarness h;
  ASSERT_GE(h.speaker.playSound(&sound), 0);
  // One frame at 11025 lasts four at 44100, so 100 become 400. The conversion therefore uses the
  // output rate known at playing time, not at loading time.
  EXPECT_EQ(countNonZero(h.mixStereo(1000).left), 400u);
}

}  // namespace
}  // namespace soundkit_test
