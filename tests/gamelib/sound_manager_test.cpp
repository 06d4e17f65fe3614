// The sound manager over a lookup of the test's own files and the real mixer without a device.
#include "SoundManager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "SoundResources.h"
#include "lumakit/support/FrameworkTestSupport.h"
#include "lumakit/support/PlayerFixture.h"
#include "win/lang/DStringArray.h"
#include "win/lang/DintArray.h"
#include "wince/WinCE.h"

namespace sound_manager_test {
namespace {

using gamelib::SoundManager;
using gamelib::SoundManagerPtr;
using gamelib::SoundResources;
using player_test::DPlayer;
using player_test::DPlayerPtr;
using soundkit_test::Bytes;
using zan::lang::DintArray;
using zan::lang::DString;
using zan::lang::DStringArray;

// Runs a SoundManager over a table of files in memory and moves the mixer and the clock by hand.
// The two lookup functions given to SoundResources answer from files, one with a size and one with
// a stream, and opens counts the streams. Tests register files, call initSounds, then play, load,
// stop or mix and check which sounds are loaded and which channels are busy. The manual clock
// gives every start a known time, which decides what the memory limit evicts.
constexpr int kMenuKind = 0;
constexpr int kFieldKind = 1;
constexpr size_t kShortFrames = 200;
// Four seconds: long enough to be still playing, small enough for the memory limit.
constexpr size_t kLongFrames = player_test::kRate * 4;

// The claimed size is kept apart from the bytes so that a short sample can count as 400000 bytes
// against the limit without being that large.
struct Resource {
  Bytes bytes;
  // The size the lookup reports, which the memory limit counts.
  int32_t size;
};

// Keyed by the full name with its extension, as the manager asks for it.
std::map<std::u16string, Resource> files;
// Counts streams handed out, not size questions, so it shows how often a sound was really loaded.
std::map<std::u16string, int> opens;

using test_support::textOf;

Bytes sample(size_t frames) {
  return soundkit_test::makeConstantWave(player_test::kRate, frames, player_test::kLevel);
}

class SoundManagerTest : public player_test::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    files.clear();
    opens.clear();
    wince::useManualClock(1000);
    // The lookup functions capture nothing, which is why the two tables live outside the fixture.
    SoundResources::use(
        [](zan::lang::DStringPtr name) {
          auto found = files.find(textOf(name));
          // -1 says there is no such file. 0 is a real size, and a file reported with it is still
          // found.
          return found == files.end() ? -1 : found->second.size;
        },
        [](zan::lang::DStringPtr name) -> zan::io::DInputStreamPtr {
          auto found = files.find(textOf(name));
          if (found == files.end()) return nullptr;
          ++opens[textOf(name)];
          return player_test::streamOf(found->second.bytes);
        });
  }
  void TearDown() override {
    // Released first, while the lookup, the clock and the output it works with are still in place.
    manager->release();
    SoundResources::use(nullptr, nullptr);
    wince::useRealClock();
    PlayerTest::TearDown();
  }

  static void addFile(const char* name, Bytes bytes, int32_t size = -1) {
    // A negative size means the real length. It is read before the next line moves the bytes away,
    // after which their size could no longer be relied on.
    const int32_t stored = size >= 0 ? size : static_cast<int32_t>(bytes.size());
    files[textOf(DString::fromAscii(name))] = Resource{std::move(bytes), stored};
  }

  // Sounds "s0", "s1", ... of the given kinds, in group 0.
  void initSounds(const std::vector<int>& kinds, bool memoryLimited) {
    zan::lang::DStringArrayPtr names = new DStringArray(static_cast<int32_t>(kinds.size()));
    zan::lang::DintArrayPtr kindArray = new DintArray(static_cast<int32_t>(kinds.size()));
    zan::lang::DintArrayPtr groups = new DintArray(static_cast<int32_t>(kinds.size()));
    for (size_t i = 0; i < kinds.size(); ++i) {
      // The names carry no extension: the manager tries "snd/s0.wav" and then "snd/s0.mod".
      names->set(static_cast<int32_t>(i), DString::fromAscii("snd/s" + std::to_string(i)));
      kindArray->elementAt(static_cast<int32_t>(i)) = kinds[i];
    }
    manager->init(names, kindArray, groups, 1, memoryLimited);
  }

  // Gives the loaded sounds as a string of their indices, so sounds 1 and 2 read "12". One
  // character per sound limits this to ten sounds.
  static std::string loadedSet(const SoundManager& m) {
    std::string set;
    for (int i = 0; i < m.soundCount(); ++i) {
      if (m.isLoaded(i)) set += static_cast<char>('0' + i);
    }
    return set;
  }

  SoundManagerPtr manager = new SoundManager;
};

TEST_F(SoundManagerTest, FindsTheWavBeforeTheModAndRemembersTheSize) {
  addFile("snd/s0.wav", sample(kShortFrames));
  addFile("snd/s0.mod", soundkit_test::makeModule());
  addFile("snd/s1.mod", soundkit_test::makeModule());
  // Reported as 0 bytes, to show that an empty size is not taken for a missing file.
  addFile("snd/s2.wav", sample(kShortFrames), 0);
  initSounds({0, 0, 0, 0}, true);
  const char16_t* expected[] = {u"snd/s0.wav", u"snd/s1.mod", u"snd/s2.wav", nullptr};
  for (int i = 0; i < 4; ++i) {
    gamelib::PlayerInfoPtr entry = manager->info(i);
    if (expected[i] == nullptr) {
      EXPECT_TRUE(entry->name.isNull());
      EXPECT_EQ(entry->size, 0);
    } else {
      EXPECT_EQ(textOf(entry->name), expected[i]);
    }
  }
  // The generator gives the same length for the same frame count, so a second sample can stand in
  // for the registered one.
  EXPECT_EQ(manager->info(0)->size, static_cast<int32_t>(sample(kShortFrames).size()));
  EXPECT_EQ(loadedSet(*manager), "") << "loaded on demand";
  EXPECT_TRUE(manager->play(3, false, 0).isNull()) << "a sound without a file";
  EXPECT_STREQ(manager->play(1, false, 0)->getClassName(), "DPlayerMod");
  EXPECT_EQ(manager->enabled, 1);
}

TEST_F(SoundManagerTest, MismatchedNamesAndKindsAreRefused) {
  zan::lang::DStringArrayPtr names = new DStringArray(2);
  // Two names against three kinds. The groups match the names, so the kinds alone cause the
  // exception, whose code codeOf returns.
  EXPECT_EQ(player_test::codeOf(
                [&] { manager->init(names, new DintArray(3), new DintArray(2), 1, true); }),
            zan::lang::kIllegalArgumentException);
}

TEST_F(SoundManagerTest, WithoutTheLimitEverySoundLoadsAtInit) {
  addFile("snd/s0.wav", sample(kShortFrames), 400000);
  addFile("snd/s1.wav", sample(kShortFrames), 400000);
  addFile("snd/s2.mod", soundkit_test::makeModule(), 400000);
  // Together the three claim 1200000 bytes, well over the limit of 512000, and still all load
  // because the limit is off.
  initSounds({0, 0, 0}, false);
  EXPECT_EQ(loadedSet(*manager), "012");
  EXPECT_FALSE(manager->play(0, false, 0).isNull());
  // The one open took place in init, so play added none.
  EXPECT_EQ(opens[u"snd/s0.wav"], 1) << "a loaded sound starts with no file access";
}

// The memory limit as sequences of steps: "pN" plays sound N, "lN" loads it without playing,
// "sN" stops it (it is then idle), "end" lets every sample end. Each step advances the clock.
TEST_F(SoundManagerTest, TheMemoryLimitEvictsTheIdleSoundStartedLongestAgo) {
  struct Case {
    const char* name;
    // Size i is what the lookup reports for sound i; the bytes behind each are the same short
    // sample.
    std::vector<int32_t> sizes;
    std::vector<std::string> steps;
    std::string loaded;
    // Whether the last "p" step returned a player; earlier plays are not recorded.
    bool lastPlayStarted;
  };
  // The limit is 512000. In the second case 200000 + 200000 + 300000 = 700000, so sound 0, started
  // first, goes and 500000 remain. With three of 150000 plus 300000 the sum is 750000; dropping
  // sound 0 leaves 600000, still too much, so sound 1 goes too. Where nothing was ever started the
  // times are equal: 100000 + 300000 + 100000 + 300000 = 800000 loses the larger sound 1 and ends
  // at 500000.
  const Case cases[] = {
      {"fits", {200000, 200000}, {"p0", "p1"}, "01", true},
      {"300000 beside 400000 evicts the oldest idle",
       {200000, 200000, 300000},
       {"p0", "p1", "end", "p2"},
       "12",
       true},
      {"the order of starts, not of indices",
       {200000, 200000, 300000},
       {"p1", "p0", "end", "p2"},
       "02",
       true},
      {"evicts as many as needed",
       {150000, 150000, 150000, 300000},
       {"p0", "p1", "p2", "end", "p3"},
       "23",
       true},
      {"only playing sounds remain", {200000, 200000, 300000}, {"p0", "p1", "p2"}, "01", false},
      {"a stopped sound is idle", {200000, 200000, 300000}, {"p0", "p1", "s1", "p2"}, "02", true},
      {"never started, equal times: the larger goes first",
       {100000, 300000, 100000, 300000},
       {"l0", "l1", "l2", "p3"},
       "023",
       true},
      {"never started, equal times and sizes: the lower index",
       {200000, 200000, 300000},
       {"l1", "l0", "p2"},
       "12",
       true},
      {"larger than the limit is never loaded", {512001}, {"p0"}, "", false},
      {"exactly the limit", {512000}, {"p0"}, "0", true},
      {"larger than the limit evicts and still fails",
       {100000, 600000},
       {"p0", "end", "p1"},
       "",
       false},
      {"a huge size does not overflow", {100000, INT32_MAX}, {"p0", "end", "p1"}, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    files.clear();
    for (size_t i = 0; i < c.sizes.size(); ++i) {
      addFile(("snd/s" + std::to_string(i) + ".wav").c_str(), sample(kShortFrames), c.sizes[i]);
    }
    initSounds(std::vector<int>(c.sizes.size(), kMenuKind), true);
    bool started = false;
    for (const std::string& step : c.steps) {
      // Gives each start a time of its own. Without it all starts would tie and the rules for
      // equal times would choose instead.
      wince::advanceManualClock(10);
      // "p2" gives 2. "end" gives a meaningless number here, which is never used because no branch
      // for a single letter matches 'e'.
      const int index = step.size() > 1 ? step[1] - '0' : -1;
      if (step[0] == 'p') started = !manager->play(index, false, 0).isNull();
      if (step[0] == 'l') manager->load(index);
      if (step[0] == 's') manager->stopSound(index);
      // Mixes 400 frames, twice the length of the 200-frame samples, so all of them have run out
      // and are idle.
      if (step == "end") mix(static_cast<int>(kShortFrames) * 2);
    }
    EXPECT_EQ(loadedSet(*manager), c.loaded);
    EXPECT_EQ(started, c.lastPlayStarted);
    // Holds after refused plays too: a sound that does not fit adds nothing to the count.
    EXPECT_LE(manager->loadedBytes(), SoundManager::kMemoryLimit);
    manager->release();
  }
}

TEST_F(SoundManagerTest, AnEvictedSoundLoadsAgainOnTheNextPlay) {
  addFile("snd/s0.wav", sample(kShortFrames), 300000);
  addFile("snd/s1.wav", sample(kShortFrames), 300000);
  initSounds({0, 0}, true);
  manager->play(0, false, 0);
  // Lets sound 0 end. A playing sound is not evicted, and as 300000 + 300000 is over the limit,
  // the play of sound 1 would otherwise fail.
  mix(kShortFrames * 2);
  manager->play(1, false, 0);
  mix(kShortFrames * 2);
  EXPECT_EQ(loadedSet(*manager), "1");
  EXPECT_FALSE(manager->play(0, false, 0).isNull());
  EXPECT_EQ(loadedSet(*manager), "0");
  // Once for the first play and once more after the eviction.
  EXPECT_EQ(opens[u"snd/s0.wav"], 2);
}

TEST_F(SoundManagerTest, ADamagedSoundIsNotKeptAndIsTriedAgain) {
  const Bytes whole = sample(kShortFrames);
  const Bytes truncated(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2));
  addFile("snd/s0.wav", truncated);
  addFile("snd/s1.mod", Bytes(300, 7));
  addFile("snd/s2.wav", sample(kShortFrames));
  initSounds({0, 0, 0}, true);
  // A failure is not remembered: each attempt opens the file again, so the count rises along with
  // the attempts.
  for (int attempt = 1; attempt <= 2; ++attempt) {
    EXPECT_TRUE(manager->play(0, false, 0).isNull());
    EXPECT_TRUE(manager->play(1, false, 0).isNull());
    EXPECT_EQ(opens[u"snd/s0.wav"], attempt);
    EXPECT_EQ(opens[u"snd/s1.mod"], attempt);
  }
  EXPECT_EQ(loadedSet(*manager), "");
  // A failed load must not count its size, or repeated failures would use up the limit.
  EXPECT_EQ(manager->loadedBytes(), 0);
  EXPECT_FALSE(manager->play(2, false, 0).isNull());
  for (int i = 0; i < player_test::kMusicChannels + player_test::kSoundChannels - 1; ++i) {
    // The good sample plays on the first channel after the music ones. The other channels looked
    // at must be idle, which shows that the failed plays took none.
    if (i != player_test::kMusicChannels) {
      EXPECT_TRUE(kitChannel(i).finished()) << i;
    }
  }
}

TEST_F(SoundManagerTest, ADamagedSoundWithoutTheLimitLeavesItsSlotEmpty) {
  addFile("snd/s0.wav", Bytes(100, 1));
  addFile("snd/s1.wav", sample(kShortFrames));
  // Without the limit both load inside init; the failure of sound 0 must not keep sound 1 from
  // loading.
  initSounds({0, 0}, false);
  EXPECT_EQ(loadedSet(*manager), "1");
}

TEST_F(SoundManagerTest, NothingPlaysOrLoadsWhileSoundIsOff) {
  addFile("snd/s0.wav", sample(kShortFrames));
  initSounds({0}, true);
  manager->enabled = 0;
  EXPECT_TRUE(manager->play(0, false, 0).isNull());
  EXPECT_EQ(loadedSet(*manager), "");
  // The switch is tested before the file is touched, so nothing was opened.
  EXPECT_EQ(opens[u"snd/s0.wav"], 0);
  manager->enabled = 1;
  EXPECT_FALSE(manager->playOnce(0, 0).isNull());
}

TEST_F(SoundManagerTest, APlayingSoundPlaysTwiceAndTheStopsDiffer) {
  // Four seconds long and never mixed here, so a player that is not playing was stopped and did
  // not simply end.
  addFile("snd/s0.wav", sample(kLongFrames));
  initSounds({kFieldKind}, true);
  DPlayerPtr first = manager->play(0, false, 0);
  // The sound's own player is busy, so a second one is made for this play. player(0) goes on
  // returning the first.
  DPlayerPtr second = manager->play(0, false, 0);
  ASSERT_FALSE(first.isNull());
  ASSERT_FALSE(second.isNull());
  EXPECT_NE(first, second);
  EXPECT_EQ(first, manager->player(0));
  EXPECT_TRUE(first->isPlaying());
  EXPECT_TRUE(second->isPlaying());
  manager->stopSound(0);
  EXPECT_FALSE(first->isPlaying());
  EXPECT_TRUE(second->isPlaying()) << "stopSound stops the sound's own player only";
  // The sound's own player is free again and is used in place of another duplicate.
  manager->play(0, false, 0);  // resumes the first
  EXPECT_TRUE(first->isPlaying());
  // With false the number is a kind, with true a group. Stopping by kind also reaches the
  // duplicate, which stopSound left alone.
  manager->stop(kMenuKind, false);
  EXPECT_TRUE(first->isPlaying()) << "another kind";
  manager->stop(kFieldKind, false);
  EXPECT_FALSE(first->isPlaying());
  EXPECT_FALSE(second->isPlaying());
  EXPECT_EQ(first->channel(), -1) << "rewound: the next play starts from the beginning";
}

TEST_F(SoundManagerTest, StopByGroup) {
  addFile("snd/s0.wav", sample(kLongFrames));
  initSounds({kFieldKind}, true);
  manager->play(0, false, 0);
  manager->stop(1, true);
  EXPECT_TRUE(manager->isPlaying(0)) << "group 1 holds nothing";
  manager->stop(0, true);
  EXPECT_FALSE(manager->isPlaying(0));
}

TEST_F(SoundManagerTest, StopEverythingSilencesPlayersTheManagerDoesNotKnow) {
  addFile("snd/s0.mod", soundkit_test::makeModule());
  initSounds({kMenuKind}, true);
  manager->play(0, true, 0);
  // Made by the fixture and started directly, so it is in none of the manager's lists.
  DPlayerPtr stranger = constantSample(kLongFrames);
  stranger->start();
  manager->stop(SoundManager::kStopEverything, false);
  for (int i = 0; i < player_test::kMusicChannels + player_test::kSoundChannels; ++i) {
    EXPECT_TRUE(kitChannel(i).finished()) << i;
  }
  EXPECT_FALSE(stranger->isPlaying());
  EXPECT_FALSE(manager->isPlaying(0));
}

TEST_F(SoundManagerTest, LoopedMusicAndPannedSamples) {
  addFile("snd/s0.mod", soundkit_test::makeModule());
  addFile("snd/s1.wav", sample(kLongFrames));
  initSounds({kMenuKind, kFieldKind}, true);
  // The pan of 50 has no effect on a module, whose channel stays at the centre.
  DPlayerPtr music = manager->play(0, true, 50);
  ASSERT_FALSE(music.isNull());
  EXPECT_TRUE(kitChannel(music->channel()).loop());
  EXPECT_EQ(kitChannel(music->channel()).pan(), soundkit::kPanCentre) << "modules have no pan";
  mix(player_test::kRate);
  EXPECT_TRUE(manager->isPlaying(0)) << "still going after several passes";
  DPlayerPtr click = manager->play(1, false, -128);
  EXPECT_FALSE(kitChannel(click->channel()).loop());
  // The manager's pan goes below zero while the mixer's starts at 0: -128 arrives as 0.
  EXPECT_EQ(kitChannel(click->channel()).pan(), 0);
}

TEST_F(SoundManagerTest, PlayRemembersTheStartTimeOnlyWhenSomethingStarted) {
  addFile("snd/s0.wav", sample(kLongFrames));
  initSounds({0}, true);
  wince::useManualClock(5000);
  manager->play(0, false, 0);
  EXPECT_EQ(manager->info(0)->startTime, 5000u);
  // Together with sound 0 these take every sound channel, so the duplicate for the next play has
  // nowhere to go.
  for (int i = 0; i < player_test::kSoundChannels - 1; ++i) constantSample(kLongFrames)->start();
  wince::useManualClock(6000);
  EXPECT_TRUE(manager->play(0, false, 0).isNull()) << "no free channel for the duplicate";
  // Had the failed play stored 6000, the sound would look more recently started than it was and be
  // evicted later than its turn.
  EXPECT_EQ(manager->info(0)->startTime, 5000u);
}

// The range is 0 to 64: -5 becomes 0 and 99 becomes 64. Values inside it reach DPlayer unchanged,
// and none of this needs init first.
TEST_F(SoundManagerTest, VolumesAreLimitedToTheOutputRange) {
  manager->setSoundVolume(-5);
  manager->setMusicVolume(99);
  EXPECT_EQ(manager->getSoundVolume(), 0);
  EXPECT_EQ(manager->getMusicVolume(), 64);
  manager->setSoundVolume(30);
  manager->setMusicVolume(20);
  EXPECT_EQ(DPlayer::getSoundVolume(), 30);
  EXPECT_EQ(DPlayer::getMusicVolume(), 20);
}

TEST_F(SoundManagerTest, ReleaseClosesThePlayersAndDropsTheLists) {
  addFile("snd/s0.wav", sample(kLongFrames));
  initSounds({0}, true);
  // The test's own reference keeps the player alive past release, so its state can still be read.
  DPlayerPtr player = manager->play(0, false, 0);
  manager->release();
  EXPECT_EQ(player->getState(), DPlayer::CLOSED);
  EXPECT_EQ(manager->soundCount(), 0);
  // After release no index is valid, yet these calls must return quietly. TearDown calls release a
  // second time, so that has to work as well.
  EXPECT_TRUE(manager->play(0, false, 0).isNull());
  EXPECT_FALSE(manager->isPlaying(0));
  manager->stopSound(0);
  manager->stop(-1, false);
}

TEST_F(SoundManagerTest, InitAgainStopsEverythingAndStartsOver) {
  addFile("snd/s0.wav", sample(kLongFrames));
  initSounds({0}, true);
  DPlayerPtr player = manager->play(0, false, 0);
  // The new list is longer and its second name has no file, but it counts as a sound all the same.
  // Nothing is loaded afterwards because the limit is on and no sound has been played since.
  initSounds({0, 0}, true);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(manager->soundCount(), 2);
  EXPECT_EQ(loadedSet(*manager), "");
}

}  // namespace
}  // namespace sound_manager_test
