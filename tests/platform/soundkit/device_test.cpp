// The speaker on a real SDL audio device: the test run selects SDL's dummy driver, whose audio
// thread pulls the mix at the pace of real time and throws it away.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/soundkit/support/SoundFixtures.h"
#include "soundkit/SoundKit.h"

namespace soundkit_test {
namespace {

// Only a bound for waiting; nothing here measures time.
constexpr auto kPatience = std::chrono::seconds(20);

template <typename Condition>
bool waitFor(Condition done) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

TEST(SpeakerDevice, TheAudioThreadPlaysASampleToItsEnd) {
  hssSpeaker speaker;
  if (speaker.open(44100, 16, true, 16, 32) != 0) {
    GTEST_SKIP() << "no audio device here";
  }
  ASSERT_NE(speaker.driver(), nullptr);
  hssSound sound;
  const Bytes wave = makeConstantWave(44100, 441, 1000);
  ASSERT_EQ(sound.load(wave.data(), wave.size()), 0);
  const int index = speaker.playSound(&sound);
  ASSERT_EQ(index, 16);
  hssChannel* channel = speaker.channel(index);
  EXPECT_TRUE(waitFor([&] { return channel->finished(); }));
}

TEST(SpeakerDevice, APausedDeviceKeepsChannelsWhereTheyAre) {
  hssSpeaker speaker;
  if (speaker.open(22050, 8, false, 1, 1) != 0) {
    GTEST_SKIP() << "no audio device here";
  }
  hssSound sound;
  const Bytes wave = makeConstantWave(22050, 22050 * 10, 1000);
  ASSERT_EQ(sound.load(wave.data(), wave.size()), 0);
  hssChannel* channel = speaker.channel(speaker.playSound(&sound));
  ASSERT_NE(channel, nullptr);
  ASSERT_TRUE(waitFor([&] { return channel->getPosition() > 0; }));
  speaker.driver()->pause();
  EXPECT_TRUE(speaker.driver()->isPaused());
  // Once paused, the audio thread no longer mixes: the position stands still under the lock.
  int before = 0;
  {
    std::lock_guard lock(*speaker.driver());
    before = channel->getPosition();
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(channel->getPosition(), before);
  speaker.driver()->resume();
  EXPECT_TRUE(waitFor([&] { return channel->getPosition() > before; }));
}

TEST(SpeakerDevice, ClosingAndOpeningAgainWorks) {
  hssSpeaker speaker;
  if (speaker.open(44100, 16, true, 2, 2) != 0) {
    GTEST_SKIP() << "no audio device here";
  }
  speaker.close();
  EXPECT_FALSE(speaker.isOpen());
  EXPECT_EQ(speaker.driver(), nullptr);
  EXPECT_EQ(speaker.open(44100, 16, true, 2, 2), 0);
}

}  // namespace
}  // namespace soundkit_test
