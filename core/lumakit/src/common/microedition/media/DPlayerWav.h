// A player of RIFF WAVE samples ("audio/x-wav"), played on the kit's sound channels.
#pragma once

#include <cstdint>

#include "common/microedition/media/DPlayer.h"
#include "common/microedition/media/DPlayerWav.ptr"

namespace zan::microedition::media {

class DPlayerWav : public DPlayer {
 public:
  // Over an encoded stream, or (stream null) over a source shared with another player.
  explicit DPlayerWav(zan::io::DInputStreamPtr stream, DPlayerSourcePtr shared = nullptr);
  const char* getClassName() const override { return "DPlayerWav"; }

  zan::lang::DStringPtr getContentType() override;
  // Only 0 (a rewind) is accepted.
  int64_t setMediaTime(int64_t time) override;
  // The channel's pan - 128, or 0 without a channel.
  int32_t getPan() override;
  // -128 (left) .. 127 (right), limited.
  void setPan(int32_t pan) override;

 protected:
  DPlayerSourcePtr makeSource() override;
  DPlayerPtr makePlayerOver(DPlayerSourcePtr source) override;
};

}  // namespace zan::microedition::media
