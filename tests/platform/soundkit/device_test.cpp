// The speaker on a real SDL audio device: the test run selects SDL's dummy driver, whose audio
// thread pulls the mix at the pace of real time and throws it away.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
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

// The device runs SDL's audio thread, so it is open only while something can be heard: it
// closes after the silence, and a play call, a channel played on or the driver resumed opens it
// again. Channels move on only while they are mixed.
TEST(SpeakerDevice, TheDeviceIsOpenOnlyWhileSomethingCanBeHeard) {
  hssSpeaker speaker;
  speaker.setSilenceBeforeClose(std::chrono::milliseconds(20));
  if (speaker.open(22050, 16, false, 1, 2) != 0) {
    GTEST_SKIP() << "no audio device here";
  }
  const auto closed = [&] { return !speaker.deviceOpen(); };
  EXPECT_TRUE(waitFor(closed)) << "nothing plays after the open";

  hssSound shortSound;
  const Bytes shortWave = makeConstantWave(22050, 2205, 1000);
  ASSERT_EQ(shortSound.load(shortWave.data(), shortWave.size()), 0);
  hssChannel* once = speaker.channel(speaker.playSound(&shortSound));
  ASSERT_NE(once, nullptr);
  EXPECT_TRUE(waitFor([&] { return once->finished(); })) << "played to its end";
  EXPECT_TRUE(waitFor(closed)) << "after the sound";

  hssSound longSound;
  const Bytes longWave = makeConstantWave(22050, 22050 * 60, 1000);
  ASSERT_EQ(longSound.load(longWave.data(), longWave.size()), 0);
  hssChannel* channel = speaker.channel(speaker.playSound(&longSound));
  ASSERT_NE(channel, nullptr);
  ASSERT_TRUE(waitFor([&] { return channel->getPosition() > 0; }));
  const struct {
    const char* what;
    std::function<void()> silence;
    std::function<void()> playOn;
  } cases[] = {
      {"a paused channel", [&] { channel->setPaused(true); }, [&] { channel->setPaused(false); }},
      {"a paused driver", [&] { speaker.driver()->pause(); }, [&] { speaker.driver()->resume(); }},
  };
  for (const auto& c : cases) {
    c.silence();
    EXPECT_TRUE(waitFor(closed)) << c.what;
    const int stoodAt = channel->getPosition();
    c.playOn();
    EXPECT_TRUE(waitFor([&] { return channel->getPosition() > stoodAt; })) << c.what;
    EXPECT_FALSE(channel->finished()) << c.what;
  }
  EXPECT_FALSE(closed()) << "while the long sound plays";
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
