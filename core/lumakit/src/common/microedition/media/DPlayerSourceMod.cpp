/*
 * Hands a MOD file to the kit's music object and plays it, reducing the kit's load code to a bool.
 */
#include "common/microedition/media/DPlayerSourceMod.h"

#include "soundkit/SoundKit.h"

namespace zan::microedition::media {

bool DPlayerSourceMod::load(const uint8_t* data, size_t size) {
  return music_.load(data, size) == soundkit::kOk;
}

int DPlayerSourceMod::play(hssSpeaker& speaker) const {
  return speaker.playMusic(&music_);
}

}  // namespace zan::microedition::media
