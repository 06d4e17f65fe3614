// The registry of which player holds which kit channel, stopping everything, stopping the
// players of one source, and players whose kept channel went to another player.
#include <gtest/gtest.h>

#include "lumakit/support/PlayerFixture.h"

namespace player_test {
namespace {

// Ten seconds of sound, far more than these tests mix, so a sample of this length does not run out
// by itself.
constexpr size_t kLongFrames = kRate * 10;

// Channel indexes and registry slots share one numbering: music takes 0 to kMusicChannels - 1 and
// the sounds follow. The first sample therefore lands in slot kMusicChannels, although the module
// was started before it.
TEST_F(PlayerTest, TheRegistryHasOneSlotPerChannelMusicFirst) {
  DPlayer::startSoundOutput();
  ASSERT_NE(SoundOutput::registry(), nullptr);
  EXPECT_EQ(SoundOutput::registry()->length(), kMusicChannels + kSoundChannels);
  DPlayerPtr module = mod(soundkit_test::makeModule());
  DPlayerPtr sample1 = constantSample(kLongFrames);
  DPlayerPtr sample2 = constantSample(kLongFrames);
  module->start();
  sample1->start();
  sample2->start();
  EXPECT_EQ(module->channel(), 0);
  EXPECT_EQ(sample1->channel(), kMusicChannels);
  EXPECT_EQ(sample2->channel(), kMusicChannels + 1);
  EXPECT_EQ(slot(0), module.rawGet());
  EXPECT_EQ(slot(kMusicChannels), sample1.rawGet());
  EXPECT_EQ(slot(kMusicChannels + 1), sample2.rawGet());
  EXPECT_EQ(slot(1), nullptr);
}

TEST_F(PlayerTest, StopAllSoundsSilencesEveryChannelAndLeavesTheRegistryOutOfDate) {
  DPlayerPtr module = mod(soundkit_test::makeModule());
  DPlayerPtr sample = constantSample(kLongFrames);
  module->start();
  sample->start();
  sample->stop();  // paused channels are silenced too
  DPlayer::stopAllSounds();
  for (int i = 0; i < kMusicChannels + kSoundChannels; ++i) {
    EXPECT_TRUE(kitChannel(i).finished()) << i;
    EXPECT_FALSE(kitChannel(i).paused()) << i;
  }
  // The slots have to be read before isPlaying is called, because that call is what makes the
  // module find its channel finished, empty its slot and fall back to PREFETCHED.
  EXPECT_EQ(slot(0), module.rawGet()) << "the registry is not changed";
  EXPECT_EQ(slot(kMusicChannels), sample.rawGet());
  EXPECT_FALSE(module->isPlaying());
  EXPECT_EQ(slot(0), nullptr) << "the player noticed";
  EXPECT_EQ(module->getState(), DPlayer::PREFETCHED);
}

TEST_F(PlayerTest, APlayerStartedOverATakenChannelLeavesTheOtherPlayersSoundAlone) {
  DPlayerPtr first = constantSample(kLongFrames);
  first->start();
  const int channel = first->channel();
  first->stop();
  // The first player is asked nothing after this, so it goes on remembering an index whose channel
  // is free for the second player to take.
  DPlayer::stopAllSounds();
  DPlayerPtr second = constantSample(kLongFrames);
  second->start();
  ASSERT_EQ(second->channel(), channel) << "the freed channel went to the second player";
  // Values unlike those the first player sets below (5 and 100), so a write that reached the wrong
  // channel would show.
  second->setVolume(40);
  second->setPan(-30);
  mix(kRate / 10);
  const int position = kitChannel(channel).getPosition();
  // The first player still keeps the index but no longer holds the channel.
  EXPECT_EQ(first->channel(), channel);
  first->setVolume(5);
  first->setPan(100);
  first->setLoopCount(-1);
  // Without a channel of its own the first player answers as one that has none: -1 for the volume
  // and 0 for the pan.
  EXPECT_EQ(first->getVolume(), -1);
  EXPECT_EQ(first->getPan(), 0);
  // The rewind is still answered with 0, and after it the remembered index is gone.
  EXPECT_EQ(first->setMediaTime(0), 0);
  EXPECT_EQ(first->channel(), -1);
  EXPECT_EQ(kitChannel(channel).volume(), 40);
  // The kit's pan is the player's plus 128: -30 becomes 98.
  EXPECT_EQ(kitChannel(channel).pan(), 98);
  EXPECT_FALSE(kitChannel(channel).loop());
  EXPECT_FALSE(kitChannel(channel).finished());
  // Nothing was mixed since the position was read, so an equal value means that the first player's
  // rewind did not touch this channel.
  EXPECT_EQ(kitChannel(channel).getPosition(), position);
  EXPECT_EQ(slot(channel), second.rawGet());
  EXPECT_TRUE(second->isPlaying());
}

TEST_F(PlayerTest, StartingAStoppedPlayerWhoseChannelWasTakenPlaysOnAnotherChannel) {
  DPlayerPtr first = constantSample(kLongFrames);
  first->start();
  const int channel = first->channel();
  first->stop();
  DPlayer::stopAllSounds();
  DPlayerPtr second = constantSample(kLongFrames);
  second->start();
  second->stop();  // paused on the channel the first player still remembers
  // Resuming by the remembered index alone would unpause the second player's sound. The first
  // player has to see that the slot is no longer its own and begin again elsewhere, at time 0.
  EXPECT_EQ(first->start(), first);
  EXPECT_NE(first->channel(), channel);
  EXPECT_TRUE(kitChannel(channel).paused()) << "the second player's sound stays paused";
  EXPECT_EQ(first->getMediaTime(), 0);
}

TEST_F(PlayerTest, StopPlayersSharingSourceStopsAndRewindsEveryDuplicate) {
  DPlayerPtr first = constantSample(kLongFrames);
  first->start();
  // Starting a player that is already sounding answers another player over the same source, which
  // is how the duplicate comes about.
  DPlayerPtr duplicate = first->start();
  DPlayerPtr other = constantSample(kLongFrames);
  other->start();
  // Both indexes are saved now because the stop resets them to -1 in the players.
  const int firstChannel = first->channel();
  const int duplicateChannel = duplicate->channel();
  DPlayer::stopPlayersSharingSource(first);
  EXPECT_FALSE(first->isPlaying());
  EXPECT_FALSE(duplicate->isPlaying());
  EXPECT_EQ(first->channel(), -1);
  EXPECT_EQ(duplicate->channel(), -1);
  EXPECT_TRUE(kitChannel(firstChannel).finished());
  EXPECT_TRUE(kitChannel(duplicateChannel).finished());
  EXPECT_EQ(slot(firstChannel), nullptr);
  EXPECT_EQ(slot(duplicateChannel), nullptr);
  EXPECT_TRUE(other->isPlaying()) << "another source is left alone";
  // Null is accepted: the test passes as long as the call returns without raising.
  DPlayer::stopPlayersSharingSource(nullptr);
}

TEST_F(PlayerTest, TheRegistryKeepsAReleasedPlayerUntilItsChannelIsTaken) {
  DPlayerPtr player = constantSample(1000);
  player->start();
  const int channel = player->channel();
  // Kept for comparing with the slot after the handle is dropped; it is not dereferenced.
  DPlayer* raw = player.rawGet();
  player = nullptr;
  EXPECT_EQ(slot(channel), raw) << "still sounding, still named";
  EXPECT_FALSE(kitChannel(channel).finished());
  // 2000 frames outlast the 1000-frame sample, so its channel is finished and can be given to the
  // next player.
  mix(2000);
  DPlayerPtr next = constantSample(1000);
  next->start();
  EXPECT_EQ(next->channel(), channel);
  EXPECT_EQ(slot(channel), next.rawGet());
}

TEST_F(PlayerTest, ClosingTheOutputDropsTheRegistryAndTheChannels) {
  DPlayerPtr player = constantSample(kLongFrames);
  player->start();
  SoundOutput::close();
  EXPECT_FALSE(SoundOutput::isStarted());
  EXPECT_EQ(SoundOutput::registry(), nullptr);
  // The next operation opens the output again; the old channel index means nothing there.
  EXPECT_FALSE(player->isPlaying());
  EXPECT_TRUE(SoundOutput::isStarted());
  EXPECT_EQ(player->channel(), -1);
  // Having dropped its old index, the player starts afresh and answers itself, not a second player
  // over the same source.
  EXPECT_EQ(player->start(), player);
}

}  // namespace
}  // namespace player_test
