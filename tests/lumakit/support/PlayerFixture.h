// The media players' tests run the real mixer without a device: the sound output opens its
// speaker with openOffline and the tests pull the mix by hand, so nothing moves between calls.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "common/microedition/media/DPlayer.h"
#include "common/microedition/media/DPlayerArray.h"
#include "common/microedition/media/SoundOutput.h"
#include "lumakit/support/FrameworkTestSupport.h"
#include "platform/soundkit/support/SoundFixtures.h"
#include "soundkit/SoundKit.h"
#include "win/io/DByteArrayInputStream.h"
#include "win/lang/DExceptionBase.h"
#include "win/lang/DString.h"
#include "win/lang/DbyteArray.h"

namespace player_test {

using soundkit_test::Bytes;
using zan::microedition::media::DPlayer;
using zan::microedition::media::DPlayerArray;
using zan::microedition::media::DPlayerPtr;
using zan::microedition::media::SoundOutput;

constexpr int kRate = 44100;
constexpr int kMusicChannels = 2;
constexpr int kSoundChannels = 3;
constexpr int16_t kLevel = 16000;

using test_support::streamOf;

// The code of the framework exception that an action raises, 0 when none.
using test_support::codeOf;

// The sound output's opener for the tests: the speaker opens without a device, with the
// tests' channel counts.
inline int openOffline(hssSpeaker& speaker, int rate, int bits, bool stereo, int, int) {
  return speaker.openOffline(rate, bits, stereo, kMusicChannels, kSoundChannels);
}

class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SoundOutput::close();
    SoundOutput::setOpener(openOffline);
    DPlayer::setSoundVolume(soundkit::kMaxVolume);
    DPlayer::setMusicVolume(soundkit::kMaxVolume);
  }
  void TearDown() override {
    SoundOutput::close();
    SoundOutput::setOpener(nullptr);
  }

  static DPlayerPtr wav(const Bytes& bytes) {
    return DPlayer::createPlayer(streamOf(bytes), zan::lang::DString::fromAscii("audio/x-wav"));
  }
  static DPlayerPtr mod(const Bytes& bytes) {
    return DPlayer::createPlayer(streamOf(bytes), zan::lang::DString::fromAscii("audio/mod"));
  }
  // A mono sample of `frames` frames at kLevel.
  static DPlayerPtr constantSample(size_t frames) {
    return wav(soundkit_test::makeConstantWave(kRate, frames, kLevel));
  }

  // `frames` stereo frames of the mix, interleaved left then right.
  static std::vector<int16_t> mix(int frames) {
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2, 0);
    SoundOutput::speaker().mixInto(out.data(), frames);
    return out;
  }
  static std::vector<int16_t> side(const std::vector<int16_t>& out, int which) {
    std::vector<int16_t> one;
    for (size_t i = static_cast<size_t>(which); i < out.size(); i += 2) one.push_back(out[i]);
    return one;
  }

  static DPlayer* slot(int channel) { return SoundOutput::registry()->rawAt(channel); }
  static hssChannel& kitChannel(int index) { return *SoundOutput::channel(index); }
};

}  // namespace player_test
