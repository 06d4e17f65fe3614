/*
 * Builds a keyed surface for its callers, checking both sides before anything is allocated and
 * turning a null result into an exception, so that a returned surface can be used without a null
 * test.
 */
#include "win/microedition/lcdui/Surfaces.h"

#include "win/lang/DExceptionBase.h"

namespace zan::microedition::lcdui {

using namespace zan::lang;

displaykit::KeyedSurfacePtr makeSurface(int32_t width, int32_t height, int32_t colourKey) {
  if (width < 1 || height < 1 || width > displaykit::kMaxSurfaceSide ||
      height > displaykit::kMaxSurfaceSide) {
    throwException(kIllegalArgumentException);
  }
  displaykit::KeyedSurfacePtr keyed =
      displaykit::MakeKeyedSurface(displaykit::Surface::Create(width, height), colourKey);
  if (!keyed) throwException(kRuntimeException);
  return keyed;
}

}  // namespace zan::microedition::lcdui
