// Feeds arbitrary bytes to the sound kit's WAV loader; whatever loads is played briefly on a
// mixer without a device, so the decoded data goes through the mix too.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "soundkit/SoundKit.h"

namespace {

constexpr int kRate = 22050;
constexpr int kFramesToMix = 1024;

hssSpeaker& speaker() {
  static hssSpeaker* instance = [] {
    auto* s = new hssSpeaker;
    s->openOffline(kRate, 16, true, 1, 2);
    return s;
  }();
  return *instance;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The loader must keep to the byte count: copy into a buffer of exactly that size.
  std::vector<uint8_t> exact(data, data + size);
  hssSound sound;
  if (sound.load(exact.data(), exact.size()) != 0) {
    return 0;
  }
  exact.clear();
  const int index = speaker().playSound(&sound);
  if (index >= 0) {
    speaker().channel(index)->setLoop(true);
  }
  std::vector<int16_t> out(kFramesToMix * 2);
  speaker().mixInto(out.data(), kFramesToMix);
  return 0;
}
