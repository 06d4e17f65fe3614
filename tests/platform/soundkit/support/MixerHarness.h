// A speaker opened without a device for the sound kit's tests, with the mix pulled by hand.
#pragma once

#include <cstdint>
#include <vector>

#include "soundkit/SoundKit.h"

namespace soundkit_test {

constexpr int kRate = 44100;
constexpr int kMusicChannels = 2;
constexpr int kSoundChannels = 4;

struct Stereo {
  std::vector<int16_t> left;
  std::vector<int16_t> right;
};

class MixerHarness {
 public:
  // Full master volumes keep them from scaling the samples down, so tests can compare the mix with
  // the values they loaded.
  explicit MixerHarness(bool stereo = true) {
    speaker.setMusicMasterVolume(soundkit::kMaxVolume);
    speaker.setSoundMasterVolume(soundkit::kMaxVolume);
    openResult = speaker.openOffline(kRate, 16, stereo, kMusicChannels, kSoundChannels);
  }

  std::vector<int16_t> mix(int frames) {
    // The filler is not zero, so samples that mixInto leaves unwritten cannot pass for silence.
    std::vector<int16_t> out(static_cast<size_t>(frames * speaker.format().channels), 0x5555);
    speaker.mixInto(out.data(), frames);
    return out;
  }

  // Needs a stereo harness: with mono output, successive frames would be split between left and
  // right.
  Stereo mixStereo(int frames) {
    const std::vector<int16_t> out = mix(frames);
    Stereo s;
    for (size_t i = 0; i + 1 < out.size(); i += 2) {
      s.left.push_back(out[i]);
      s.right.push_back(out[i + 1]);
    }
    return s;
  }

  hssSpeaker speaker;
  // Kept for the test to check, because gtest's ASSERT macros cannot be used in a constructor.
  int openResult = -1;
};

// An empty vector counts as equal, so check the length separately where it matters.
inline bool allEqual(const std::vector<int16_t>& v, int16_t value) {
  for (int16_t s : v) {
    if (s != value) {
      return false;
    }
  }
  return true;
}

inline size_t countNonZero(const std::vector<int16_t>& v) {
  size_t n = 0;
  for (int16_t s : v) {
    n += s != 0 ? 1 : 0;
  }
  return n;
}

inline double energy(const std::vector<int16_t>& v) {
  double e = 0;
  for (int16_t s : v) {
    e += static_cast<double>(s) * s;
  }
  return e;
}

}  // namespace soundkit_test
