// Feeds arbitrary bytes to the sound kit's module loader; whatever loads is played briefly on a
// mixer without a device, so the module goes through libxmp's player and the mix too.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "soundkit/SoundKit.h"

namespace {

constexpr int kRate = 22050;
constexpr int kFramesToMix = 2048;

hssSpeaker& speaker() {
  static hssSpeaker* instance = [] {
    auto* s = new hssSpeaker;
    s->openOffline(kRate, 16, true, 1, 1);
    return s;
  }();
  return *instance;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> exact(data, data + size);
  hssMusic music;
  if (music.load(exact.data(), exact.size()) != 0) {
    return 0;
  }
  exact.clear();
  speaker().playMusic(&music);
  std::vector<int16_t> out(kFramesToMix * 2);
  speaker().mixInto(out.data(), kFramesToMix);
  return 0;
}
