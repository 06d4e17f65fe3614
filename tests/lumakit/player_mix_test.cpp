// Players heard through the real mixer, checked on the mixed buffer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "lumakit/support/PlayerFixture.h"

namespace player_test {
namespace {

// An empty vector passes too, because all_of is true over no elements, so the checks rely on mix
// delivering frames.
bool all(const std::vector<int16_t>& v, int16_t value) {
  return std::all_of(v.begin(), v.end(), [value](int16_t s) { return s == value; });
}

// Squares keep opposite signs from cancelling. The sum is a double because two full-scale squares
// of 2^30 already overflow a 32-bit int.
double energy(const std::vector<int16_t>& v) {
  double e = 0;
  for (int16_t s : v) e += static_cast<double>(s) * s;
  return e;
}

TEST_F(PlayerTest, VolumesScaleTheMixedSample) {
  struct Case {
    int own;
    int master;
    int16_t level;
  };
  // The expected level is kLevel x own / 64 x master / 64, so 32 with 64 gives half whichever of
  // the two is lowered.
  const Case cases[] = {
      {64, 64, kLevel}, {0, 64, 0}, {64, 0, 0}, {32, 64, kLevel / 2}, {64, 32, kLevel / 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.own << " x " << c.master);
    DPlayer::setSoundVolume(c.master);
    DPlayerPtr player = constantSample(kRate);
    player->start();
    player->setVolume(c.own);
    const std::vector<int16_t> out = mix(1000);
    EXPECT_TRUE(all(side(out, 0), c.level));
    EXPECT_TRUE(all(side(out, 1), c.level));
    DPlayer::stopAllSounds();
    // stopAllSounds leaves the registry naming this player; asking it makes it notice and empty
    // its slot before the next case.
    player->isPlaying();
  }
}

TEST_F(PlayerTest, PanMovesTheSampleBetweenTheSides) {
  DPlayerPtr player = constantSample(kRate);
  player->start();
  player->setPan(-128);
  std::vector<int16_t> out = mix(1000);
  EXPECT_TRUE(all(side(out, 0), kLevel));
  EXPECT_TRUE(all(side(out, 1), 0));
  player->setPan(127);
  mix(256);  // the new pan takes effect from the next block
  out = mix(1000);
  // The left side is compared by ratio instead of being required to be zero. A factor of 100 in
  // energy is a factor of 10 in amplitude.
  EXPECT_GT(energy(side(out, 1)), 100 * energy(side(out, 0)));
}

TEST_F(PlayerTest, APlayedOnceSampleEndsAndALoopedOneGoesOn) {
  DPlayerPtr once = constantSample(500);
  DPlayerPtr looped = constantSample(500);
  once->start();
  looped->start();
  looped->setLoopCount(-1);
  const std::vector<int16_t> out = side(mix(3000), 0);
  // Both samples overlap for 500 frames and add up to 2 x kLevel. From frame 500 the looped one is
  // alone, and 3000 frames give it six passes.
  EXPECT_TRUE(std::all_of(out.begin(), out.begin() + 500,
                          [](int16_t s) { return s == static_cast<int16_t>(2 * kLevel); }));
  EXPECT_TRUE(std::all_of(out.begin() + 500, out.end(), [](int16_t s) { return s == kLevel; }));
  EXPECT_FALSE(once->isPlaying());
  EXPECT_TRUE(looped->isPlaying());
}

TEST_F(PlayerTest, StopSilencesAndStartResumes) {
  DPlayerPtr player = constantSample(kRate);
  player->start();
  mix(500);
  player->stop();
  // The block after a stop or start is thrown away, so the exact comparison begins once the change
  // has reached the mix.
  mix(256);
  EXPECT_TRUE(all(mix(500), 0));
  player->start();
  mix(256);
  EXPECT_TRUE(all(side(mix(500), 0), kLevel));
}

TEST_F(PlayerTest, APausedOutputMixesSilenceAndKeepsThePlayers) {
  DPlayerPtr player = constantSample(kRate);
  player->start();
  mix(500);
  SoundOutput::pause();
  // Read after the pause, so the equality below shows that 1000 frames of paused mixing move no
  // position.
  const int position = SoundOutput::channel(player->channel())->getPosition();
  EXPECT_TRUE(all(mix(1000), 0));
  EXPECT_TRUE(player->isPlaying());
  EXPECT_EQ(SoundOutput::channel(player->channel())->getPosition(), position);
  SoundOutput::resume();
  EXPECT_TRUE(all(side(mix(500), 0), kLevel));
}

TEST_F(PlayerTest, AModuleIsHeardAtTheMusicVolume) {
  DPlayerPtr module = mod(soundkit_test::makeModule());
  module->setLoopCount(-1);
  module->start();
  const double loud = energy(mix(kRate / 2));
  EXPECT_GT(loud, 0);
  DPlayer::setMusicVolume(0);
  mix(256);
  EXPECT_TRUE(all(mix(kRate / 2), 0));
  EXPECT_TRUE(module->isPlaying());
}

}  // namespace
}  // namespace player_test
