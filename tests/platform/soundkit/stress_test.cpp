// Starting, stopping and freeing sounds from one thread while the mixer runs on another. Run
// under AddressSanitizer in the normal build and under ThreadSanitizer in its own build
// (SUNNYBEADS_TSAN), where any unguarded access between the threads is reported.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "soundkit/SoundKit.h"
#include "support/SoundFixtures.h"

namespace soundkit_test {
namespace {

constexpr int kRounds = 300;
constexpr int kMixFrames = 512;

// The window thread's part: every kind of call the framework makes, over and over, with the
// sounds and modules freed and made again while channels still play them.
void churn(hssSpeaker& speaker) {
  const Bytes wave = makeConstantWave(22050, 300, 5000);
  const Bytes stereoWave = makePcm16Wave(44100, 2, std::vector<int16_t>(400, 3000));
  const Bytes module = makeModule(2);
  const int channels = speaker.musicChannelCount() + speaker.soundChannelCount();
  for (int round = 0; round < kRounds; ++round) {
    auto sound = std::make_unique<hssSound>();
    auto other = std::make_unique<hssSound>();
    hssMusic music;
    ASSERT_EQ(sound->load(wave.data(), wave.size()), 0);
    ASSERT_EQ(other->load(stereoWave.data(), stereoWave.size()), 0);
    ASSERT_EQ(music.load(module.data(), module.size()), 0);
    for (int i = 0; i < 4; ++i) {
      const int index = speaker.playSound(i % 2 == 0 ? sound.get() : other.get());
      if (hssChannel* channel = speaker.channel(index)) {
        channel->setLoop(i % 3 == 0);
        channel->setPan(round % 256);
        channel->setVolume(round % 65);
      }
    }
    if (hssChannel* channel = speaker.channel(speaker.playMusic(&music))) {
      channel->setLoop(round % 2 == 0);
    }
    for (int index = 0; index < channels; ++index) {
      hssChannel* channel = speaker.channel(index);
      switch ((round + index) % 5) {
        case 0:
          channel->setPaused(true);
          break;
        case 1:
          channel->setPaused(false);
          break;
        case 2:
          channel->setPosition(0);
          break;
        case 3:
          (void)channel->getPosition();
          break;
        default:
          if (!channel->finished()) {
            channel->setFinished(true);
            channel->setPaused(false);
          }
      }
    }
    speaker.setSoundMasterVolume(round % 65);
    speaker.setMusicMasterVolume(64 - round % 65);
    if (round % 10 == 0) {
      std::lock_guard lock(*speaker.driver());
      for (int index = 0; index < channels; ++index) {
        speaker.channel(index)->setFinished(true);
      }
    }
    if (round % 7 == 0) {
      speaker.driver()->pause();
      speaker.driver()->resume();
    }
    // Free one sample while it may still play; the others go at the end of the round.
    sound.reset();
  }
}

TEST(SoundKitStress, AMixingThreadAndAControllingThreadShareTheKit) {
  hssSpeaker speaker;
  ASSERT_EQ(speaker.openOffline(44100, 16, true, 4, 8), 0);
  std::atomic<bool> stop{false};
  std::atomic<long> mixedBlocks{0};
  std::thread mixer([&] {
    std::vector<int16_t> out(kMixFrames * 2);
    while (!stop.load()) {
      speaker.mixInto(out.data(), kMixFrames);
      mixedBlocks.fetch_add(1);
      // Give the controlling thread its turn at the lock, as a device's pacing would.
      std::this_thread::yield();
    }
  });
  churn(speaker);
  stop.store(true);
  mixer.join();
  EXPECT_GT(mixedBlocks.load(), 0);
}

TEST(SoundKitStress, TheDeviceThreadAndAControllingThreadShareTheKit) {
  hssSpeaker speaker;
  if (speaker.open(44100, 16, true, 4, 8) != 0) {
    GTEST_SKIP() << "no audio device here";
  }
  churn(speaker);
  // Close while channels still play; the audio thread is gone afterwards.
  speaker.close();
  EXPECT_FALSE(speaker.isOpen());
}

}  // namespace
}  // namespace soundkit_test
