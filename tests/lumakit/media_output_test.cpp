// Opening the sound output from the "sound.*" properties, its retries and its master volumes.
#include <gtest/gtest.h>

#include <vector>

#include "lumakit/support/PlayerFixture.h"

namespace player_test {
namespace {

// The arguments of one opener call. The defaulted comparison lets a whole list of calls be checked
// at once.
struct OpenCall {
  int rate;
  int bits;
  bool stereo;
  int music;
  int sounds;
  bool operator==(const OpenCall&) const = default;
};

std::vector<OpenCall> calls;
// Counts from 1 and is matched exactly, so a later call fails again.
int succeedAtCall = 0;  // 0: never

int recordingOpener(hssSpeaker& speaker, int rate, int bits, bool stereo, int music, int sounds) {
  // Recorded before the outcome is decided, so calls.size() is already the number of this call.
  calls.push_back({rate, bits, stereo, music, sounds});
  if (static_cast<int>(calls.size()) != succeedAtCall) return soundkit::kNoDevice;
  // Opens at the fixture's rate and channel counts whatever was asked, since the fallback calls
  // pass -1 as the rate.
  return speaker.openOffline(kRate, bits, stereo, kMusicChannels, kSoundChannels);
}

class SoundOutputTest : public PlayerTest {
 protected:
  void SetUp() override {
    // Must run first: the base class installs its own opener, which would replace the recording
    // one.
    PlayerTest::SetUp();
    calls.clear();
    succeedAtCall = 0;
    SoundOutput::setOpener(recordingOpener);
  }
};

TEST_F(SoundOutputTest, OpensFromThePropertiesAndThenTriesTheFallbackRates) {
  DPlayer::startSoundOutput();
  // One try with the configured rate, then three in stereo and three in mono, making seven when
  // none succeeds.
  const std::vector<OpenCall> expected = {
      {44100, 16, true, 16, 32}, {-1, 16, true, 16, 32},  {-1, 16, true, 16, 32},
      {-1, 16, true, 16, 32},    {-1, 16, false, 16, 32}, {-1, 16, false, 16, 32},
      {-1, 16, false, 16, 32},
  };
  EXPECT_EQ(calls, expected);
  EXPECT_FALSE(SoundOutput::isStarted());
  EXPECT_EQ(SoundOutput::registry(), nullptr);
}

TEST_F(SoundOutputTest, OpensOnceAndTheRegistryFollowsTheSpeakersChannels) {
  succeedAtCall = 1;
  DPlayer::startSoundOutput();
  DPlayer::startSoundOutput();
  constantSample(100);
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_TRUE(SoundOutput::isStarted());
  // The length is 2 + 3 = 5, from the channels the speaker really opened, not the 16 + 32
  // requested.
  EXPECT_EQ(SoundOutput::registry()->length(), kMusicChannels + kSoundChannels);
}

TEST_F(SoundOutputTest, AFallbackThatOpensStartsTheOutput) {
  succeedAtCall = 5;  // the first mono try
  DPlayer::startSoundOutput();
  EXPECT_EQ(calls.size(), 5u);
  EXPECT_TRUE(SoundOutput::isStarted());
  EXPECT_EQ(SoundOutput::speaker().format().channels, 1);
}

TEST_F(SoundOutputTest, WithoutADeviceEveryOperationTriesAgainAndNothingIsRaised) {
  DPlayerPtr player = constantSample(100);
  const size_t perStart = calls.size();
  EXPECT_EQ(perStart, 7u);
  EXPECT_TRUE(player->start().isNull());
  EXPECT_EQ(player->getState(), DPlayer::PREFETCHED);
  EXPECT_FALSE(player->isPlaying());
  // Creating the player used 7 calls; more than 14 by now means that the operations since then ran
  // more than one further round.
  EXPECT_GT(calls.size(), 2 * perStart);
  EXPECT_EQ(player->getVolume(), -1);
  DPlayer::stopAllSounds();
  DPlayer::setSoundVolume(20);
  EXPECT_EQ(DPlayer::getSoundVolume(), 20) << "the closed speaker holds the volume";
  // Lets the very next opener call succeed, so the same player that answered null before can now
  // start.
  succeedAtCall = static_cast<int>(calls.size()) + 1;
  EXPECT_EQ(player->start(), player);
}

TEST_F(SoundOutputTest, MasterVolumesAreLimitedAndKeptAcrossTheOpen) {
  const struct {
    int32_t set;
    // Values outside 0 to 64 become 64, negative ones too; 0 is kept and does not count as unset.
    int32_t stored;
  } cases[] = {{100, 64}, {-1, 64}, {-5, 64}, {0, 0}, {30, 30}, {64, 64}};
  for (const auto& c : cases) {
    DPlayer::setSoundVolume(c.set);
    DPlayer::setMusicVolume(c.set);
    EXPECT_EQ(DPlayer::getSoundVolume(), c.stored) << c.set;
    EXPECT_EQ(DPlayer::getMusicVolume(), c.stored) << c.set;
  }
  // Two different values, so that swapping the volumes during the open would show.
  DPlayer::setSoundVolume(30);
  DPlayer::setMusicVolume(20);
  succeedAtCall = 1;
  DPlayer::startSoundOutput();
  EXPECT_EQ(DPlayer::getSoundVolume(), 30);
  EXPECT_EQ(DPlayer::getMusicVolume(), 20);
}

TEST_F(SoundOutputTest, ANewSpeakerStartsAtHalfVolume) {
  // SetUp raised both volumes to the maximum; closing must drop them for the default to appear.
  SoundOutput::close();
  EXPECT_EQ(DPlayer::getSoundVolume(), soundkit::kDefaultMasterVolume);
  EXPECT_EQ(DPlayer::getMusicVolume(), soundkit::kDefaultMasterVolume);
}

}  // namespace
}  // namespace player_test
