/*
 * Gives displayables a size notification that does nothing unless a subclass overrides it.
 */
#include "win/microedition/lcdui/DDisplayable.h"

namespace zan::microedition::lcdui {

void DDisplayable::sizeChanged(int32_t, int32_t) {}

}  // namespace zan::microedition::lcdui
