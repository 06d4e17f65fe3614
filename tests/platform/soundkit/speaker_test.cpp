// The speaker's open, close, channels, play calls and master volumes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "common/ScopedEnv.h"
#include "platform/soundkit/support/MixerHarness.h"
#include "platform/soundkit/support/SoundFixtures.h"
#include "soundkit/SoundKit.h"

namespace soundkit_test {
namespace {

// One rejected set of open arguments. The name becomes the suffix of the generated test's name, so
// gtest needs it to be unique in the list and made of letters, digits and underscores.
struct OpenCase {
  const char* name;
  int rate;
  int bits;
  int music;
  int sound;
};

class BadOpenParameters : public ::testing::TestWithParam<OpenCase> {};

// Both ways of opening must refuse the same values with the same code. The expectation on open()
// makes no exception for a machine without audio, so the arguments have to be judged before the
// device is tried.
TEST_P(BadOpenParameters, FailAtOnceAndLeaveTheSpeakerClosed) {
  const OpenCase& c = GetParam();
  hssSpeaker speaker;
  EXPECT_EQ(speaker.open(c.rate, c.bits, true, c.music, c.sound), soundkit::kBadParameters);
  EXPECT_EQ(speaker.openOffline(c.rate, c.bits, true, c.music, c.sound), soundkit::kBadParameters);
  EXPECT_FALSE(speaker.isOpen());
  EXPECT_EQ(speaker.driver(), nullptr);
  // A bad parameter is not a device failure: a good open still works.
  EXPECT_EQ(speaker.openOffline(kRate, 16, true, 1, 1), soundkit::kOk);
}

// Each row but noChannels spoils a single argument and keeps the others at values that open
// successfully elsewhere, so a failing row points at one check. noChannels sets both counts to
// zero.
INSTANTIATE_TEST_SUITE_P(Speaker, BadOpenParameters,
                         ::testing::Values(OpenCase{"unsetRate", -1, 16, 16, 32},
                                           OpenCase{"zeroRate", 0, 16, 16, 32},
                                           OpenCase{"rateTooHigh", 96000, 16, 16, 32},
                                           OpenCase{"rateTooLow", 4000, 16, 16, 32},
                                           OpenCase{"twelveBits", 44100, 12, 16, 32},
                                           OpenCase{"negativeMusic", 44100, 16, -1, 32},
                                           OpenCase{"negativeSound", 44100, 16, 16, -1},
                                           OpenCase{"noChannels", 44100, 16, 0, 0},
                                           OpenCase{"tooManyChannels", 44100, 16, 16, 1000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Speaker, ChannelsStartFinishedAndAreNumberedMusicFirst) {
  hssSpeaker speaker;
  EXPECT_EQ(speaker.channel(0), nullptr) << "no channels while closed";
  ASSERT_EQ(speaker.openOffline(kRate, 16, true, 16, 32), soundkit::kOk);
  EXPECT_EQ(speaker.musicChannelCount(), 16);
  EXPECT_EQ(speaker.soundChannelCount(), 32);
  // 16 music and 32 sound channels give 48 in all: indexes 0 to 15 are music, 16 to 47 are sound.
  for (int i = 0; i < 48; ++i) {
    hssChannel* channel = speaker.channel(i);
    ASSERT_NE(channel, nullptr) << i;
    EXPECT_TRUE(channel->finished()) << i;
    EXPECT_EQ(channel->kind(), i < 16 ? hssChannel::Kind::kMusic : hssChannel::Kind::kSound);
  }
  EXPECT_EQ(speaker.channel(-1), nullptr);
  EXPECT_EQ(speaker.channel(48), nullptr);
  // A second open is refused with its own code and does not rebuild the channels.
  EXPECT_EQ(speaker.openOffline(kRate, 16, true, 16, 32), soundkit::kAlreadyOpen);
  speaker.close();
  EXPECT_FALSE(speaker.isOpen());
  EXPECT_EQ(speaker.channel(0), nullptr);
}

TEST(Speaker, MasterVolumesExistBeforeOpenAndSurviveIt) {
  hssSpeaker speaker;
  EXPECT_EQ(speaker.soundMasterVolume(), soundkit::kDefaultMasterVolume);
  EXPECT_EQ(speaker.musicMasterVolume(), soundkit::kDefaultMasterVolume);
  // The volumes belong to the speaker, not to an open session, so values set now must still hold
  // after openOffline. Both ends are limited: 100 becomes 64, and -5 becomes 0 further down.
  speaker.setSoundMasterVolume(30);
  speaker.setMusicMasterVolume(100);
  EXPECT_EQ(speaker.musicMasterVolume(), 64);
  ASSERT_EQ(speaker.openOffline(kRate, 16, true, 1, 1), soundkit::kOk);
  EXPECT_EQ(speaker.soundMasterVolume(), 30);
  EXPECT_EQ(speaker.musicMasterVolume(), 64);
  speaker.setSoundMasterVolume(-5);
  EXPECT_EQ(speaker.soundMasterVolume(), 0);
}

TEST(Speaker, PlayAnswersTheGlobalIndexOrNoChannel) {
  // The sound and the module are declared before the speaker. Locals are destroyed in reverse
  // order, so the speaker goes first, while its channels may still refer to them.
  hssSound sound;
  const Bytes wave = makeConstantWave(kRate, 100, 1000);
  ASSERT_EQ(sound.load(wave.data(), wave.size()), soundkit::kOk);
  hssMusic music;
  const Bytes module = makeModule();
  ASSERT_EQ(music.load(module.data(), module.size()), soundkit::kOk);

  hssSpeaker speaker;
  EXPECT_EQ(speaker.playSound(&sound), soundkit::kNoChannel) << "closed";
  EXPECT_EQ(speaker.playMusic(&music), soundkit::kNoChannel) << "closed";
  // With 2 music and 3 sound channels, music plays answer 0 and 1 and sound plays answer 2, 3 and
  // 4. The test never calls mixInto, so no channel reaches its end and each stays busy until it is
  // marked finished.
  ASSERT_EQ(speaker.openOffline(kRate, 16, true, 2, 3), soundkit::kOk);

  EXPECT_EQ(speaker.playSound(nullptr), soundkit::kNoChannel);
  // A sound with nothing loaded is refused like a null one. Neither refusal uses up a channel,
  // since the next play still gets 2.
  hssSound empty;
  EXPECT_EQ(speaker.playSound(&empty), soundkit::kNoChannel);
  EXPECT_EQ(speaker.playSound(&sound), 2);
  EXPECT_EQ(speaker.playSound(&sound), 3);
  EXPECT_EQ(speaker.playSound(&sound), 4);
  EXPECT_EQ(speaker.playSound(&sound), soundkit::kNoChannel) << "every sound channel busy";
  EXPECT_FALSE(speaker.channel(3)->finished());

  EXPECT_EQ(speaker.playMusic(&music), 0);
  EXPECT_EQ(speaker.playMusic(&music), 1);
  EXPECT_EQ(speaker.playMusic(&music), soundkit::kNoChannel) << "every music channel busy";

  // A channel the caller marks finished is free again.
  speaker.channel(3)->setFinished(true);
  // Channel 3 is the only free sound channel, so the answer can only be 3.
  EXPECT_EQ(speaker.playSound(&sound), 3);
  speaker.channel(1)->setFinished(true);
  EXPECT_EQ(speaker.playMusic(&music), 1);
}

TEST(Speaker, APlayStartsFromCleanChannelSettings) {
  MixerHarness h;
  hssSound sound;
  const Bytes wave = makeConstantWave(kRate, 100, 1000);
  ASSERT_EQ(sound.load(wave.data(), wave.size()), soundkit::kOk);
  const int index = h.speaker.playSound(&sound);
  hssChannel* channel = h.speaker.channel(index);
  channel->setVolume(10);
  channel->setPan(0);
  channel->setLoop(true);
  channel->setPaused(true);
  // Finishing frees the channel but leaves it with the odd volume, pan, loop and pause set above,
  // which the next play has to reset.
  channel->setFinished(true);
  // The other sound channels are free too, so getting the same index back relies on the first free
  // channel being chosen. With another index the checks below would look at the wrong channel.
  ASSERT_EQ(h.speaker.playSound(&sound), index);
  EXPECT_EQ(channel->volume(), soundkit::kMaxVolume);
  EXPECT_EQ(channel->pan(), soundkit::kPanCentre);
  EXPECT_FALSE(channel->loop());
  EXPECT_FALSE(channel->paused());
  EXPECT_EQ(channel->getPosition(), 0);
}

TEST(Speaker, ChannelSettersLimitTheirValues) {
  MixerHarness h;
  // Music channels come first, so this index is the first sound channel, and the sound master
  // volume is the one that applies to it.
  hssChannel* channel = h.speaker.channel(kMusicChannels);
  channel->setVolume(65);
  EXPECT_EQ(channel->volume(), 64);
  channel->setVolume(-1);
  EXPECT_EQ(channel->volume(), 0);
  channel->setPan(-3);
  EXPECT_EQ(channel->pan(), 0);
  channel->setPan(300);
  EXPECT_EQ(channel->pan(), 255);
  channel->setVolume(48);
  h.speaker.setSoundMasterVolume(32);
  // The channel volume is scaled by the master volume out of 64: 48 * 32 / 64 = 24.
  EXPECT_EQ(channel->effectiveVolume(), 24);
}

TEST(Speaker, WithoutAnAudioDeviceOpenFailsAndTheFailureIsRemembered) {
  hssSpeaker speaker;
  {
    // SDL takes its audio backend from this variable, so an unknown name makes the device fail on
    // machines that do have audio. The enclosing block limits how long the override lasts.
    test_support::ScopedEnv missing("SDL_AUDIODRIVER", "no-such-audio-driver");
    EXPECT_EQ(speaker.open(kRate, 16, true, 16, 32), soundkit::kNoDevice);
  }
  // Even with a working driver back, this speaker does not try the device again.
  EXPECT_EQ(speaker.open(kRate, 16, true, 16, 32), soundkit::kNoDevice);
  // Asking for another rate and mono output does not bring a new attempt either.
  EXPECT_EQ(speaker.open(22050, 16, false, 16, 32), soundkit::kNoDevice);
  EXPECT_FALSE(speaker.isOpen());
  hssSound sound;
  const Bytes wave = makeConstantWave(kRate, 100, 1000);
  ASSERT_EQ(sound.load(wave.data(), wave.size()), soundkit::kOk);
  EXPECT_EQ(speaker.playSound(&sound), soundkit::kNoChannel);
}

}  // namespace
}  // namespace soundkit_test
