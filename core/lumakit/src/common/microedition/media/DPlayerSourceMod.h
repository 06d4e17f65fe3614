// A module source: one MOD file kept by the kit; the kit's own loaded indication tells whether
// it holds one.
#pragma once

#include <cstdint>

#include "common/microedition/media/DPlayerSource.h"
#include "common/microedition/media/DPlayerSourceMod.ptr"
#include "soundkit/SoundKit.h"

namespace zan::microedition::media {

class DPlayerSourceMod : public DPlayerSource {
 public:
  const char* getClassName() const override { return "DPlayerSourceMod"; }

  bool load(const uint8_t* data, size_t size) override;
  bool isLoaded() const override { return music_.isLoaded(); }
  int play(hssSpeaker& speaker) const override;

 private:
  hssMusic music_;
};

}  // namespace zan::microedition::media
