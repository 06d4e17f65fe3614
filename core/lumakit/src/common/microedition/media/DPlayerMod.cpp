/*
 * Supplies the module side of the player: a module source, twins over shared data, and a pan fixed
 * at 0 whose calls still open the output.
 */
#include "common/microedition/media/DPlayerMod.h"

#include <utility>

#include "common/microedition/media/DPlayerSourceMod.h"

namespace zan::microedition::media {

DPlayerMod::DPlayerMod(zan::io::DInputStreamPtr stream, DPlayerSourcePtr shared)
    : DPlayer(kModuleKind, std::move(stream), std::move(shared)) {}

zan::lang::DStringPtr DPlayerMod::getContentType() {
  return new zan::lang::DString(u"audio/mod");
}

int64_t DPlayerMod::setMediaTime(int64_t time) {
  // A time of -5 rewinds like 0, while 1 is refused with -1.
  return time <= 0 ? rewind() : -1;
}

int32_t DPlayerMod::getPan() {
  ensureOutput();
  return 0;
}

void DPlayerMod::setPan(int32_t) {
  ensureOutput();
}

DPlayerSourcePtr DPlayerMod::makeSource() {
  return new DPlayerSourceMod;
}

DPlayerPtr DPlayerMod::makePlayerOver(DPlayerSourcePtr source) {
  return new DPlayerMod(nullptr, std::move(source));
}

}  // namespace zan::microedition::media
