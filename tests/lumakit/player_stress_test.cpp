// Players started, stopped and freed on this thread while another thread mixes without pause:
// clean under AddressSanitizer (freed samples are never mixed) and under ThreadSanitizer.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "lumakit/support/PlayerFixture.h"

namespace player_test {
namespace {

constexpr int kRounds = 300;

TEST_F(PlayerTest, PlayersComeAndGoWhileTheMixerRuns) {
  // The output has to be open before the speaker is fetched, because the mixer thread uses that
  // reference until it is joined.
  DPlayer::startSoundOutput();
  hssSpeaker& speaker = SoundOutput::speaker();
  std::atomic<bool> done{false};
  std::thread mixer([&] {
    std::vector<int16_t> out(512);
    while (!done.load()) speaker.mixInto(out.data(), 256);
  });
  const Bytes wave = soundkit_test::makeConstantWave(kRate, 300, kLevel);
  const Bytes module = soundkit_test::makeModule();
  std::vector<DPlayerPtr> kept;
  for (int round = 0; round < kRounds; ++round) {
    DPlayerPtr sample = wav(wave);
    DPlayerPtr duplicate = sample->start();
    // The first start answered the sample itself, so this one starts a second player over the same
    // source. Its handle goes at the end of the round, perhaps while it still sounds.
    if (duplicate) duplicate = duplicate->start();
    // The periods 2, 3, 5, 7, 11 and 13 share no factor, so their combination does not repeat
    // within 300 rounds.
    sample->setLoopCount(round % 2 == 0 ? -1 : 1);
    sample->setPan(round % 256 - 128);
    sample->setVolume(round % 65);
    if (round % 3 == 0) sample->stop();
    if (round % 5 == 0) DPlayer::stopPlayersSharingSource(sample);
    if (round % 7 == 0) {
      DPlayerPtr music = mod(module);
      music->start();
      kept.push_back(music);
    }
    if (round % 11 == 0) DPlayer::stopAllSounds();
    if (round % 13 == 0) kept.clear();
    kept.push_back(sample);
    if (kept.size() > 8) kept.erase(kept.begin());
    sample->isPlaying();
  }
  // The last players are released while the mixer still runs; the flag must be set before the
  // join, or the thread would not end.
  kept.clear();
  done.store(true);
  mixer.join();
  DPlayer::stopAllSounds();
}

}  // namespace
}  // namespace player_test
