/*
 * Hands a WAVE file to the kit's sound object and records success itself, in the flag that
 * isLoaded reads.
 */
#include "common/microedition/media/DPlayerSourceWav.h"

#include "soundkit/SoundKit.h"

namespace zan::microedition::media {

bool DPlayerSourceWav::load(const uint8_t* data, size_t size) {
  if (sound_.load(data, size) != soundkit::kOk) return false;
  loaded_ = 1;
  return true;
}

int DPlayerSourceWav::play(hssSpeaker& speaker) const {
  return speaker.playSound(&sound_);
}

}  // namespace zan::microedition::media
