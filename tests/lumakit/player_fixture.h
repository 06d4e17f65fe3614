// The media players' tests run the real mixer without a device: the sound output opens its
// speaker with openOffline and the tests pull the mix by hand, so nothing moves between calls.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "common/microedition/media/DPlayer.h"
#include "common/microedition/media/DPlayerArray.h"
#include "common/microedition/media/SoundOutput.h"
#include "platform/soundkit/SoundFixtures.h"
#include "soundkit/hssChannel.h"
#include "soundkit/hssSpeaker.h"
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

inline zan::io::DInputStreamPtr streamOf(const Bytes& bytes) {
  zan::lang::DbyteArrayPtr array = new zan::lang::DbyteArray(static_cast<int32_t>(bytes.size()));
  if (!bytes.empty()) std::memcpy(array->data(), bytes.data(), bytes.size());
  return new zan::io::DByteArrayInputStream(array);
}

// Answers the code of the framework exception `call` raises, 0 when it raises none.
template <typename Call>
uint32_t raisedCode(Call call) {
  try {
    call();
  } catch (DExceptionBase* raw) {
    zan::lang::CaughtException e(raw);
    return e->code;
  }
  return 0;
}

class PlayerTest : public ::testing::Test {
 protected:
  static int openOffline(hssSpeaker& speaker, int rate, int bits, bool stereo, int, int) {
    return speaker.openOffline(rate, bits, stereo, kMusicChannels, kSoundChannels);
  }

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
