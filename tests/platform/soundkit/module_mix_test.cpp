// Modules through the real mixer: each music channel runs its own player.
#include <gtest/gtest.h>

#include <vector>

#include "platform/soundkit/support/MixerHarness.h"
#include "platform/soundkit/support/SoundFixtures.h"
#include "soundkit/SoundKit.h"

namespace soundkit_test {
namespace {

// One pass of makeModule() lasts 9 ticks of 20 ms.
constexpr int kPassMilliseconds = 180;
// Multiplying before dividing keeps the integer result exact: 44100 * 180 / 1000 = 7938 frames.
constexpr int kFramesPerPass = kRate * kPassMilliseconds / 1000;

// Gives each test an open mixer and a loaded module; a failure in SetUp keeps the test body from
// running.
class ModuleMix : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(h.openResult, soundkit::kOk);
    const Bytes module = makeModule();
    ASSERT_EQ(music.load(module.data(), module.size()), soundkit::kOk);
    ASSERT_TRUE(music.isLoaded());
  }

  hssChannel* play() {
    const int index = h.speaker.playMusic(&music);
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
    // Music occupies the indices below kMusicChannels.
    EXPECT_GE(index, 0);
    EXPECT_LT(index, kMusicChannels);
    return h.speaker.channel(index);
  }

  MixerHarness h;
  hssMusic music;
};

TEST_F(ModuleMix, AModulePlaysOncePassAndEnds) {
  hssChannel* channel = play();
  EXPECT_GT(energy(h.mix(kFramesPerPass / 2)), 0.0);
  EXPECT_FALSE(channel->finished());
  // Brings the total to one and a half passes, well past the end.
  h.mix(kFramesPerPass);
  EXPECT_TRUE(channel->finished());
  EXPECT_TRUE(allEqual(h.mix(kFramesPerPass), 0));
}

TEST_F(ModuleMix, ALoopedModuleKeepsPlaying) {
  hssChannel* channel = play();
  channel->setLoop(true);
  h.mix(kFramesPerPass * 5);
  EXPECT_FALSE(channel->finished());
  EXPECT_GT(energy(h.mix(kFramesPerPass / 2)), 0.0);
}

TEST_F(ModuleMix, ThePositionRunsInMillisecondsAndZeroRewinds) {
  hssChannel* channel = play();
  // 120 of the 180 ms. Without the rewind the second stretch would reach 240 ms and the channel
  // would have finished.
  h.mix(kFramesPerPass * 2 / 3);
  EXPECT_GT(channel->getPosition(), 60);
  channel->setPosition(0);
  h.mix(kFramesPerPass * 2 / 3);
  EXPECT_FALSE(channel->finished()) << "rewound, so the pass is not over yet";
}

TEST_F(ModuleMix, VolumeZeroIsSilentAndTheMasterScalesMusicOnly) {
  hssChannel* channel = play();
  channel->setVolume(0);
  EXPECT_TRUE(allEqual(h.mix(kFramesPerPass / 2), 0));
  channel->setVolume(64);
  h.speaker.setSoundMasterVolume(0);
  // The three stretches add up to 90 + 45 + 45 ms, no more than one pass, so the silence is due to
  // the volumes and not to the module having ended.
  EXPECT_GT(energy(h.mix(kFramesPerPass / 4)), 0.0);
  h.speaker.setMusicMasterVolume(0);
  EXPECT_TRUE(allEqual(h.mix(kFramesPerPass / 4), 0));
}

TEST_F(ModuleMix, TwoChannelsPlayTheSameModuleIndependently) {
  hssChannel* first = play();
  h.mix(kFramesPerPass / 2);
  hssChannel* second = play();
  // The first channel has now run 90 + 120 = 210 ms and is over, the second 120 ms and is not.
  h.mix(kFramesPerPass * 2 / 3);
  EXPECT_TRUE(first->finished());
  EXPECT_FALSE(second->finished());
}

TEST_F(ModuleMix, FreeingAPlayingModuleStopsItsChannel) {
  hssChannel* channel = play();
  // Looped, so that the channel cannot finish by itself and free() must be what ends it.
  channel->setLoop(true);
  h.mix(1000);
  music.free();
  EXPECT_FALSE(music.isLoaded());
  EXPECT_TRUE(channel->finished());
  EXPECT_TRUE(allEqual(h.mix(1000), 0));
}

}  // namespace
}  // namespace soundkit_test
