// A sample source: one RIFF WAVE file decoded by the kit.
#pragma once

#include <cstdint>

#include "common/microedition/media/DPlayerSource.h"
#include "common/microedition/media/DPlayerSourceWav.ptr"
#include "soundkit/SoundKit.h"

namespace zan::microedition::media {

class DPlayerSourceWav : public DPlayerSource {
 public:
  const char* getClassName() const override { return "DPlayerSourceWav"; }

  bool load(const uint8_t* data, size_t size) override;
  bool isLoaded() const override { return loaded_ != 0; }
  int play(hssSpeaker& speaker) const override;

 private:
  hssSound sound_;
  uint8_t loaded_ = 0;
};

}  // namespace zan::microedition::media
