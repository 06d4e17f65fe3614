// The players' operations and state changes, one player at a time.
#include <gtest/gtest.h>

#include <string>

#include "common/microedition/media/DPlayerMod.h"
#include "common/microedition/media/DPlayerWav.h"
#include "lumakit/support/PlayerFixture.h"

namespace player_test {
namespace {

using zan::lang::DString;
using zan::lang::DStringPtr;

// Ten seconds outlasts everything the tests mix from these samples, so they end when a test stops
// them and not by running out.
constexpr size_t kLongFrames = kRate * 10;

// The same wave bytes go in with each type, even audio/mod, so the kind depends on the type string
// alone and the data is not judged at creation. The match is exact: the upper-case spelling gives
// no player, as do an unknown type and an empty one.
TEST_F(PlayerTest, CreatePlayerChoosesTheKindByContentType) {
  const Bytes wave = soundkit_test::makeConstantWave(kRate, 100, kLevel);
  struct Case {
    const char* type;
    const char* className;  // null: no player
    const char16_t* contentType;
  };
  const Case cases[] = {
      {"audio/x-wav", "DPlayerWav", u"audio/x-wav"},
      {"audio/mod", "DPlayerMod", u"audio/mod"},
      {"audio/mpeg", nullptr, nullptr},
      {"AUDIO/X-WAV", nullptr, nullptr},
      {"", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    DPlayerPtr player = DPlayer::createPlayer(streamOf(wave), DString::fromAscii(c.type));
    if (c.className == nullptr) {
      EXPECT_TRUE(player.isNull());
      continue;
    }
    ASSERT_FALSE(player.isNull());
    EXPECT_STREQ(player->getClassName(), c.className);
    EXPECT_EQ(std::u16string(player->getContentType()->view()), c.contentType);
    EXPECT_EQ(player->getState(), DPlayer::UNREALIZED);
    EXPECT_EQ(player->channel(), -1);
    EXPECT_EQ(player->loopCount(), 1);
    // The source appears with realize. Until then the player has no data to measure, and the
    // duration is -1.
    EXPECT_TRUE(player->source().isNull());
    EXPECT_EQ(player->getDuration(), -1);
  }
}

// The two nulls are told apart by their codes: a missing stream is an illegal argument, while a
// missing type is a media error. The two bytes in the second call merely make a stream that is not
// null.
TEST_F(PlayerTest, CreatePlayerRefusesNullArguments) {
  EXPECT_EQ(codeOf([] { DPlayer::createPlayer(nullptr, DString::fromAscii("audio/mod")); }),
            zan::lang::kIllegalArgumentException);
  EXPECT_EQ(codeOf([] {
              DPlayer::createPlayer(streamOf({1, 2}), nullptr);
            }),
            zan::lang::kMediaException);
}

TEST_F(PlayerTest, StatesFromCreationToStartAndBack) {
  DPlayerPtr player = constantSample(kLongFrames);
  player->realize();
  EXPECT_EQ(player->getState(), DPlayer::REALIZED);
  EXPECT_FALSE(player->source().isNull());
  player->realize();
  EXPECT_EQ(player->getState(), DPlayer::REALIZED) << "realize acts on UNREALIZED only";
  player->prefetch();
  EXPECT_EQ(player->getState(), DPlayer::PREFETCHED);
  EXPECT_EQ(player->start(), player);
  EXPECT_EQ(player->getState(), DPlayer::STARTED);
  EXPECT_EQ(player->channel(), kMusicChannels) << "the first sound channel";
  EXPECT_TRUE(player->isPlaying());
  // Stop pauses the channel without giving it up. That is what lets a later start resume, and why
  // the index and the kit's paused flag are checked together.
  player->stop();
  EXPECT_EQ(player->getState(), DPlayer::PREFETCHED);
  EXPECT_EQ(player->channel(), kMusicChannels) << "a stopped player keeps its channel";
  EXPECT_TRUE(kitChannel(kMusicChannels).paused());
  EXPECT_FALSE(player->isPlaying());
}

// A caller may skip steps: prefetch realizes first, and start does both before it takes a channel.
TEST_F(PlayerTest, PrefetchAndStartRealizeAnUnrealizedPlayer) {
  DPlayerPtr prefetched = constantSample(100);
  prefetched->prefetch();
  EXPECT_EQ(prefetched->getState(), DPlayer::PREFETCHED);
  DPlayerPtr started = constantSample(100);
  EXPECT_EQ(started->start(), started);
  EXPECT_EQ(started->getState(), DPlayer::STARTED);
}

TEST_F(PlayerTest, StopThenStartResumesOnTheSameChannel) {
  DPlayerPtr player = constantSample(kLongFrames);
  player->start();
  mix(kRate / 10);
  player->stop();
  // Read after the stop, so the tenth of a second mixed next would show up as a difference if the
  // channel were still running.
  const int position = static_cast<int>(kitChannel(player->channel()).getPosition());
  mix(kRate / 10);
  EXPECT_EQ(kitChannel(player->channel()).getPosition(), position) << "paused";
  const int channel = player->channel();
  EXPECT_EQ(player->start(), player);
  EXPECT_EQ(player->channel(), channel);
  EXPECT_FALSE(kitChannel(channel).paused());
  mix(kRate / 10);
  // Both stretches of mixing are a tenth of a second. A player that restarted from the beginning
  // would get only about as far as the old position, so going beyond it means that it resumed.
  EXPECT_GT(player->getMediaTime(), position);
}

TEST_F(PlayerTest, StopThenRewindThenStartPlaysFromTheBeginning) {
  DPlayerPtr player = constantSample(kLongFrames);
  player->start();
  mix(kRate / 10);
  const int channel = player->channel();
  player->stop();
  // Rewinding a stopped player gives its channel up: the kit channel ends, its paused flag is
  // cleared and the slot is emptied. The next start then has nothing to resume and plays from 0.
  EXPECT_EQ(player->setMediaTime(0), 0);
  EXPECT_EQ(player->channel(), -1);
  EXPECT_EQ(player->getState(), DPlayer::PREFETCHED);
  EXPECT_TRUE(kitChannel(channel).finished());
  EXPECT_FALSE(kitChannel(channel).paused());
  EXPECT_EQ(slot(channel), nullptr);
  player->start();
  EXPECT_EQ(player->getMediaTime(), 0);
  EXPECT_EQ(slot(player->channel()), player.rawGet());
}

TEST_F(PlayerTest, DamagedDataRaisesMediaExceptionAndNeverPlays) {
  Bytes truncatedWave = soundkit_test::makeConstantWave(kRate, 1000, kLevel);
  // Half of the bytes are gone while the header still announces all of them.
  truncatedWave.resize(truncatedWave.size() / 2);
  // A complete file whose samples are floating point, so it is refused for its format and not for
  // missing data.
  Bytes floatWave = soundkit_test::makeWave({3, 1, kRate, 32, 4, {}}, Bytes(400, 0));
  Bytes truncatedModule = soundkit_test::makeModule();
  truncatedModule.resize(truncatedModule.size() - 40);
  struct Case {
    const char* name;
    bool module;
    Bytes bytes;
  };
  const Case cases[] = {
      {"empty wave", false, {}},
      {"noise as wave", false, Bytes(64, 0xA5)},
      {"truncated wave", false, truncatedWave},
      {"float wave", false, floatWave},
      {"wave as module", true, soundkit_test::makeConstantWave(kRate, 100, kLevel)},
      {"truncated module", true, truncatedModule},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DPlayerPtr player = c.module ? mod(c.bytes) : wav(c.bytes);
    // The failed load raises out of start and leaves the player UNREALIZED. A source object exists
    // by then, but it holds nothing loaded.
    EXPECT_EQ(codeOf([&] { player->start(); }), zan::lang::kMediaException);
    EXPECT_EQ(player->getState(), DPlayer::UNREALIZED);
    EXPECT_FALSE(player->source()->isLoaded());
    // The stream went with the failed load: a second try realizes an empty source, which no
    // channel plays.
    EXPECT_TRUE(player->start().isNull());
    EXPECT_EQ(player->getState(), DPlayer::PREFETCHED);
  }
  // None of the failures, nor the second tries, may have left a channel in use.
  for (int i = 0; i < kMusicChannels + kSoundChannels; ++i) {
    EXPECT_TRUE(kitChannel(i).finished()) << "channel " << i;
  }
}

TEST_F(PlayerTest, AClosedPlayerRefusesToRealizePrefetchOrStart) {
  DPlayerPtr player = constantSample(kLongFrames);
  player->start();
  player->close();
  EXPECT_EQ(player->getState(), DPlayer::CLOSED);
  // This is the channel the sample took as the first sound. Closing changes the player's state but
  // not the mix, so whoever wants silence has to stop the sound separately.
  EXPECT_FALSE(kitChannel(kMusicChannels).finished()) << "close leaves the channel sounding";
  EXPECT_EQ(codeOf([&] { player->start(); }), zan::lang::kIllegalStateException);
  EXPECT_EQ(codeOf([&] { player->realize(); }), zan::lang::kIllegalStateException);
  EXPECT_EQ(codeOf([&] { player->prefetch(); }), zan::lang::kIllegalStateException);
  // Unlike the three operations above, the question is still allowed on a closed player and is
  // answered with false.
  EXPECT_FALSE(player->isPlaying());
}

TEST_F(PlayerTest, StartingAPlayingSampleStartsASecondPlayerOverTheSameSource) {
  DPlayerPtr first = constantSample(kLongFrames);
  // Set before the start, so the count is held by the player itself; the second player then takes
  // it over and applies it to its own channel.
  first->setLoopCount(-1);
  first->start();
  DPlayerPtr second = first->start();
  ASSERT_FALSE(second.isNull());
  EXPECT_NE(second, first);
  EXPECT_EQ(second->source(), first->source());
  EXPECT_EQ(second->loopCount(), -1);
  EXPECT_NE(second->channel(), first->channel());
  EXPECT_TRUE(first->isPlaying());
  EXPECT_TRUE(second->isPlaying());
  EXPECT_TRUE(kitChannel(second->channel()).loop());
}

TEST_F(PlayerTest, StartWithEveryChannelBusyAnswersNullAndStaysPrefetched) {
  std::vector<DPlayerPtr> playing;
  // One long sample for each sound channel, which leaves none free for the extra player.
  for (int i = 0; i < kSoundChannels; ++i) {
    playing.push_back(constantSample(kLongFrames));
    ASSERT_FALSE(playing.back()->start().isNull());
  }
  DPlayerPtr extra = constantSample(kLongFrames);
  EXPECT_TRUE(extra->start().isNull());
  EXPECT_EQ(extra->getState(), DPlayer::PREFETCHED);
  EXPECT_EQ(extra->channel(), -1);
  // Both calls are needed to free the channel: a stopped player keeps it, and a rewind of a
  // playing one leaves it playing. Stop followed by the rewind releases it.
  playing.front()->stop();
  playing.front()->setMediaTime(0);
  EXPECT_EQ(extra->start(), extra) << "started later once a channel is free";
}

TEST_F(PlayerTest, LoopCount) {
  DPlayerPtr player = constantSample(kLongFrames);
  // The accepted values are 1, for a single pass, and -1, for looping. A refused value raises and
  // leaves the count as it was.
  for (int bad : {0, 2, -2, 5}) {
    EXPECT_EQ(codeOf([&] { player->setLoopCount(bad); }), zan::lang::kIllegalArgumentException)
        << bad;
  }
  EXPECT_EQ(player->loopCount(), 1);
  player->start();
  EXPECT_FALSE(kitChannel(player->channel()).loop());
  player->setLoopCount(-1);
  EXPECT_TRUE(kitChannel(player->channel()).loop()) << "at once on a playing player";
  player->setLoopCount(1);
  EXPECT_FALSE(kitChannel(player->channel()).loop());
}

TEST_F(PlayerTest, SetMediaTimeAcceptsOnlyARewind) {
  struct Case {
    bool module;
    int64_t time;
    int64_t result;
  };
  // A sample takes exactly 0 as a rewind, while a module takes a negative time as one too: -3
  // answers 0 for a module and -1 for a sample. Positive times are refused by both.
  const Case cases[] = {
      {false, 0, 0}, {false, 5, -1}, {false, -3, -1}, {true, 0, 0}, {true, -3, 0}, {true, 5, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.module) + " " + std::to_string(c.time));
    DPlayerPtr player = c.module ? mod(soundkit_test::makeModule(40)) : constantSample(kLongFrames);
    // Even time 0 is refused here, because without a channel there is nothing to rewind.
    EXPECT_EQ(player->setMediaTime(c.time), -1) << "neither playing nor keeping a channel";
    player->setLoopCount(-1);
    ASSERT_FALSE(player->start().isNull());
    mix(kRate / 5);
    const int64_t before = player->getMediaTime();
    ASSERT_GT(before, 0);
    EXPECT_EQ(player->setMediaTime(c.time), c.result);
    // One more frame runs the mixer after the call. A rewound player is still close to its start,
    // below the time taken before, while a refused call leaves it at that time or later.
    mix(1);
    if (c.result == 0) {
      EXPECT_LT(player->getMediaTime(), before);
    } else {
      EXPECT_GE(player->getMediaTime(), before) << "nothing changed";
    }
    EXPECT_TRUE(player->isPlaying());
    player->close();
    // Closing leaves the sound running, so the channels are silenced here before the next case
    // takes one.
    DPlayer::stopAllSounds();
  }
}

TEST_F(PlayerTest, PanOfSamplesIsLimitedAndModulesHaveNone) {
  DPlayerPtr sample = constantSample(kLongFrames);
  EXPECT_EQ(sample->getPan(), 0) << "no channel";
  sample->start();
  const struct {
    int32_t pan;
    int kitPan;
    // The pan is limited to -128..127 and shifted by 128 for the kit: 40 becomes 168, 500 is cut
    // to 127 and becomes 255, and -200 is cut to -128 and becomes 0. Reading back gives the
    // limited value.
    int32_t readBack;
  } cases[] = {{-200, 0, -128}, {500, 255, 127}, {0, 128, 0}, {-128, 0, -128}, {40, 168, 40}};
  for (const auto& c : cases) {
    sample->setPan(c.pan);
    EXPECT_EQ(kitChannel(sample->channel()).pan(), c.kitPan) << c.pan;
    EXPECT_EQ(sample->getPan(), c.readBack) << c.pan;
  }
  DPlayerPtr module = mod(soundkit_test::makeModule());
  module->start();
  module->setPan(100);
  // A module ignores the pan: it reads 0, and its kit channel stays at the centre.
  EXPECT_EQ(module->getPan(), 0);
  EXPECT_EQ(kitChannel(module->channel()).pan(), soundkit::kPanCentre);
}

TEST_F(PlayerTest, VolumeNeedsAChannelAndFollowsTheMaster) {
  DPlayerPtr player = constantSample(kLongFrames);
  EXPECT_EQ(player->getVolume(), -1);
  player->start();
  EXPECT_EQ(player->getVolume(), 64);
  player->setVolume(32);
  // The kit channel holds the player's own volume. The master is applied when the volume is read,
  // so a change of master reaches a playing sound: 32 x 32 / 64 = 16.
  EXPECT_EQ(kitChannel(player->channel()).volume(), 32);
  DPlayer::setSoundVolume(32);
  EXPECT_EQ(player->getVolume(), 16) << "own x master / 64";
  player->stop();
  EXPECT_EQ(player->getVolume(), 16) << "a stopped player keeps its channel";
  player->setMediaTime(0);
  EXPECT_EQ(player->getVolume(), -1);
}

TEST_F(PlayerTest, AFinishedSampleReturnsToPrefetchedAndEmptiesItsSlot) {
  DPlayerPtr player = constantSample(1000);
  player->start();
  const int channel = player->channel();
  EXPECT_EQ(slot(channel), player.rawGet());
  mix(2000);
  EXPECT_TRUE(kitChannel(channel).finished());
  EXPECT_EQ(slot(channel), player.rawGet()) << "out of date until the player looks";
  // This question brings the player up to date: it finds the channel finished, returns to
  // PREFETCHED, drops the index and empties the slot. The slot must therefore be compared before
  // it.
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(player->getState(), DPlayer::PREFETCHED);
  EXPECT_EQ(player->channel(), -1);
  EXPECT_EQ(slot(channel), nullptr);
  EXPECT_EQ(player->getMediaTime(), -1);
}

TEST_F(PlayerTest, AModulePlaysOnAMusicChannelAndLoops) {
  DPlayerPtr module = mod(soundkit_test::makeModule(8));
  module->setLoopCount(-1);
  ASSERT_EQ(module->start(), module);
  EXPECT_LT(module->channel(), kMusicChannels);
  // One pass is 9 ticks of 20 ms; a second of mix is several passes.
  mix(kRate);
  EXPECT_TRUE(module->isPlaying());
  // Clearing the loop lets the current pass finish. A pass is 9 x 20 = 180 ms, so the second mixed
  // next is more than enough to reach its end.
  module->setLoopCount(1);
  mix(kRate);
  EXPECT_FALSE(module->isPlaying()) << "without loop the module ends after its pass";
}

}  // namespace
}  // namespace player_test
