/*
 * Supplies the sample-specific parts of a player: content type, rewind rule, pan, and the
 * factories for an empty source and for a second player over a shared one. Both pan methods open
 * the output first, then act only on a channel that the registry still gives to this player.
 */
#include "common/microedition/media/DPlayerWav.h"

#include <algorithm>
#include <utility>

#include "common/microedition/media/DPlayerSourceWav.h"
#include "soundkit/SoundKit.h"

namespace zan::microedition::media {

namespace {
// The player's pan runs -128..127 around the kit's centre.
constexpr int32_t kPanOffset = soundkit::kPanCentre;
}  // namespace

DPlayerWav::DPlayerWav(zan::io::DInputStreamPtr stream, DPlayerSourcePtr shared)
    : DPlayer(kSampleKind, std::move(stream), std::move(shared)) {}

zan::lang::DStringPtr DPlayerWav::getContentType() {
  return new zan::lang::DString(u"audio/x-wav");
}

int64_t DPlayerWav::setMediaTime(int64_t time) {
  return time == 0 ? rewind() : -1;
}

int32_t DPlayerWav::getPan() {
  ensureOutput();
  hssChannel* channel = ownedChannel();
  return channel != nullptr ? channel->pan() - kPanOffset : 0;
}

void DPlayerWav::setPan(int32_t pan) {
  ensureOutput();
  hssChannel* channel = ownedChannel();
  if (channel == nullptr) return;
  // Limited before the offset is added: with the centre at 128, a pan of 200 becomes 127 and
  // reaches the kit as 255.
  const int32_t limited =
      std::clamp(pan, soundkit::kPanLeft - kPanOffset, soundkit::kPanRight - kPanOffset);
  channel->setPan(limited + kPanOffset);
}

DPlayerSourcePtr DPlayerWav::makeSource() {
  return new DPlayerSourceWav;
}

DPlayerPtr DPlayerWav::makePlayerOver(DPlayerSourcePtr source) {
  return new DPlayerWav(nullptr, std::move(source));
}

}  // namespace zan::microedition::media
