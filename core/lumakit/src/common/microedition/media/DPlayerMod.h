// A player of MOD modules ("audio/mod"), played on the kit's music channels. Modules have no pan.
#pragma once

#include <cstdint>

#include "common/microedition/media/DPlayer.h"
#include "common/microedition/media/DPlayerMod.ptr"

namespace zan::microedition::media {

class DPlayerMod : public DPlayer {
 public:
  // Over an encoded stream, or (stream null) over a source shared with another player.
  explicit DPlayerMod(zan::io::DInputStreamPtr stream, DPlayerSourcePtr shared = nullptr);
  const char* getClassName() const override { return "DPlayerMod"; }

  zan::lang::DStringPtr getContentType() override;
  // 0 and negative times (as 0) are accepted.
  int64_t setMediaTime(int64_t time) override;
  int32_t getPan() override;
  void setPan(int32_t pan) override;

 protected:
  DPlayerSourcePtr makeSource() override;
  DPlayerPtr makePlayerOver(DPlayerSourcePtr source) override;
};

}  // namespace zan::microedition::media
