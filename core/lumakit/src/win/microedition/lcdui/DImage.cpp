/*
 * Makes images from files, archive entries, other images or a bare size, and reads their pixels
 * back as ARGB. A path is tried as a loose file under app.fullpath first and then as an archive
 * entry, whose bytes are decoded in memory. Transforms copy pixels into a new surface. The
 * constructor takes over the finished surface and sets its colour key, so pixels of that value
 * count as transparent. getGraphics lends the surface to a DGraphics without giving up ownership,
 * so the image must outlive it.
 */
#include "win/microedition/lcdui/DImage.h"

#include "win/io/D7zipInputStream.h"

#include <string>
#include <utility>

#include "win/io/DInputStream.h"
#include "win/lang/DExceptionBase.h"
#include "win/lang/DString.h"
#include "win/lang/DSystem.h"
#include "win/lang/DbyteArray.h"
#include "win/lang/DintArray.h"
#include "win/microedition/lcdui/DGraphics.h"
#include "win/microedition/lcdui/Surfaces.h"
#include "win/microedition/midlet/DMIDlet.h"

namespace zan::microedition::lcdui {

using namespace zan::lang;

namespace {

constexpr uint16_t kWhite = 0xFFFF;
// Must become the colour key when converted to 16 bits, since fillTransparent paints with it.
constexpr int32_t kTransparentRgb = 0xFF00FF;
constexpr uint32_t kOpaqueAlpha = 0xFF000000u;
constexpr char16_t kDeviceSeparator = u'\\';

// The source pixel that lands at (x, y) of the result; w and h are the source's size.
uint16_t sourcePixelFor(const displaykit::Surface& source, int32_t transform, int32_t x,
                        int32_t y) {
  // Works backwards from the result, so each result pixel is written exactly once. For
  // kTransformRotate90 a 3 x 2 source gives a 2 x 3 result: (0, 0) takes source (0, 1), the bottom
  // left, and (1, 0) takes source (0, 0), which is a clockwise turn.
  const int32_t w = source.width;
  const int32_t h = source.height;
  switch (transform) {
    case DImage::kTransformMirror:
      return source.At(w - 1 - x, y);
    case DImage::kTransformRotate180:
      return source.At(w - 1 - x, h - 1 - y);
    case DImage::kTransformRotate90:
      return source.At(y, h - 1 - x);
    case DImage::kTransformRotate270:
      return source.At(w - 1 - y, x);
    default:
      return source.At(x, y);
  }
}

// A new surface (colour key -1) with the source's pixels moved by a supported transform.
displaykit::KeyedSurfacePtr transformedCopy(const displaykit::Surface& source, int32_t transform) {
  // The result's size must be settled before the loops: a quarter turn of a 3 x 2 source needs a
  // surface 2 wide and 3 high.
  const bool swapped = DImage::swapsSides(transform);
  const int32_t width = swapped ? source.height : source.width;
  const int32_t height = swapped ? source.width : source.height;
  displaykit::KeyedSurfacePtr result = makeSurface(width, height, displaykit::kNoColourKey);
  displaykit::Surface& to = *result->surface;
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) to.At(x, y) = sourcePixelFor(source, transform, x, y);
  }
  return result;
}

// "app.fullpath", a backslash, then the path with every '/' as '\'.
std::u16string looseFilePath(const DString& path) {
  DStringPtr folder = DSystem::getProperty(DString::fromAscii("app.fullpath"));
  std::u16string full(folder->view());
  full += kDeviceSeparator;
  for (char16_t unit : path.view()) full += unit == u'/' ? kDeviceSeparator : unit;
  return full;
}

// The application's "image.path", or null when there is no application or it has none.
DStringPtr imagePathPrefix() {
  midlet::DMIDlet* application = midlet::DMIDlet::current.rawGet();
  if (application == nullptr) return nullptr;
  return application->getAppProperty(DString::fromAscii("image.path"));
}

// The archive entry of the path; raises IOException when it is missing or no archive is open.
zan::io::DInputStreamPtr openArchiveEntry(DStringPtr path) {
  zan::io::DInputStreamPtr entry = zan::io::D7zipInputStream::open(std::move(path));
  if (entry.isNull()) throwException(kIOException);
  return entry;
}

// The entry of the prefix followed by the path, falling back to the path alone when that
// raises any framework exception.
zan::io::DInputStreamPtr openImageEntry(const DStringPtr& path) {
  DStringPtr prefix = imagePathPrefix();
  if (!prefix || prefix->length() == 0) return openArchiveEntry(path);
  try {
    // The two are joined as they stand, so "img" and "a.png" make "imga.png"; a separator has to
    // come from the property or the path.
    std::u16string prefixed(prefix->view());
    prefixed += path->view();
    return openArchiveEntry(new DString(std::move(prefixed)));
  } catch (DExceptionBase* raw) {
    CaughtException e(raw);
    // Other kinds of exception are passed on, with the object released from e so that the new
    // throw carries it.
    if (!e->isA(kException)) throw e.release();
  }
  return openArchiveEntry(path);
}

// The stream's bytes decoded in memory; undecodable data raises IOException.
displaykit::KeyedSurfacePtr decodeStream(zan::io::DInputStreamPtr stream) {
  // The buffer is sized by what the stream reports before the first read, so bytes beyond that
  // count are not read.
  const int32_t size = stream->available();
  if (size < 1) throwException(kIOException);
  DbyteArrayPtr bytes = new DbyteArray(size);
  int32_t filled = 0;
  // A read may answer fewer bytes than asked for: 1000 bytes can arrive as 600 and then 400. An
  // answer below 1 ends the loop early, and the decoder then gets just the bytes that arrived.
  while (filled < size) {
    const int32_t got = stream->read(bytes, filled, size - filled);
    if (got < 1) break;
    filled += got;
  }
  stream->close();
  const uint8_t* begin = bytes->data();
  displaykit::KeyedSurfacePtr loaded = displaykit::LoadImageMemory(begin, begin + filled);
  if (!loaded) throwException(kIOException);
  return loaded;
}

// A loose file wins over an archive entry of the same path. Failing to load one raises nothing
// here; the archive step reports the error if it fails as well.
displaykit::KeyedSurfacePtr loadPicture(const DStringPtr& path) {
  displaykit::KeyedSurfacePtr loose = displaykit::LoadImageFile(looseFilePath(*path));
  if (loose) return loose;
  return decodeStream(openImageEntry(path));
}

// The index of element (i, j) of a pixel array, or ArrayIndexOutOfBoundsException when it
// cannot be one.
int32_t arrayIndex(int64_t offset, int64_t scanlength, int64_t i, int64_t j, int32_t length) {
  // Computed in 64 bits so that a large offset or scan length cannot wrap into the valid range.
  // Offset 5, scanlength 10, i 3 and j 2 give 5 + 20 + 3 = 28.
  const int64_t index = offset + j * scanlength + i;
  if (index < 0 || index >= length) throwException(kArrayIndexOutOfBoundsException);
  return static_cast<int32_t>(index);
}

int32_t argbOf(uint16_t pixel) {
  // The colour key becomes 0, fully transparent, and other pixels become opaque. The low bits of
  // each channel stay zero, so white 0xFFFF reads back as 0xFFF8FCF8.
  if (pixel == displaykit::kColourKey) return 0;
  const uint32_t red = pixel >> 11;
  const uint32_t green = (pixel >> 5) & 63u;
  const uint32_t blue = pixel & 31u;
  return static_cast<int32_t>(kOpaqueAlpha | (red << 19) | (green << 10) | (blue << 3));
}

}  // namespace

// The two mirrored quarter turns are not in this list; createImage from an image deals with them
// before it asks here.
bool DImage::isSupportedTransform(int32_t transform) {
  switch (transform) {
    case kTransformNone:
    case kTransformMirror:
    case kTransformRotate180:
    case kTransformRotate90:
    case kTransformRotate270:
      return true;
    default:
      return false;
  }
}

bool DImage::swapsSides(int32_t transform) {
  return transform == kTransformRotate90 || transform == kTransformRotate270;
}

DImage::DImage(displaykit::KeyedSurfacePtr keyed) : keyed_(std::move(keyed)) {
  // Replaces whatever key the surface came with, such as the kNoColourKey of transformedCopy. The
  // pointer is used at once, so it must not be null.
  keyed_->colourKey = displaykit::kColourKey;
}

DImage::~DImage() = default;

DImagePtr DImage::createImage(DStringPtr path, int32_t transform) {
  if (!path) throwNullPointerException(nullptr, "DString", "DImage.cpp", __LINE__);
  // Loading comes before the transform check, so a path that cannot be loaded raises IOException
  // even when the transform is unsupported too.
  displaykit::KeyedSurfacePtr loaded = loadPicture(path);
  if (!isSupportedTransform(transform)) throwException(kIllegalArgumentException);
  // The loaded surface has no other user, so without a transform it is taken over instead of
  // copied.
  if (transform == kTransformNone) return new DImage(std::move(loaded));
  return new DImage(transformedCopy(*loaded->surface, transform));
}

DImagePtr DImage::createImage(DImagePtr source, int32_t transform) {
  DImage* from = source.get();
  if (transform == kTransformMirrorRotate90 || transform == kTransformMirrorRotate270) {
    from->keyed_->colourKey = displaykit::kColourKey;
    return source;
  }
  if (!isSupportedTransform(transform)) throwException(kIllegalArgumentException);
  // kTransformNone also goes through the copy, so drawing on the new image leaves the source
  // unchanged.
  return new DImage(transformedCopy(*from->keyed_->surface, transform));
}

DImagePtr DImage::createImage(int32_t width, int32_t height) {
  DImagePtr image = new DImage(makeSurface(width, height, displaykit::kColourKey));
  DGraphicsPtr graphics = image->getGraphics();
  // Fills the new surface with opaque white, so a fresh image starts without transparent pixels.
  graphics->clearSurface(kWhite);
  return image;
}

DGraphicsPtr DImage::getGraphics() {
  // Each call makes a new context with its own clip, colour and font, but all of them draw into
  // the same pixels.
  return new DGraphics(keyed_.get());
}

void DImage::getRGB(DintArrayPtr rgb, int32_t offset, int32_t scanlength, int32_t x, int32_t y,
                    int32_t w, int32_t h) {
  DintArray* pixels = rgb.get();
  // The box must lie inside the image, and the 64-bit sums keep a huge w or h from wrapping past
  // the test. A zero or negative size that passes copies nothing.
  if (x < 0 || y < 0 || int64_t{x} + w > getWidth() || int64_t{y} + h > getHeight()) {
    throwException(kIllegalArgumentException);
  }
  const displaykit::Surface& surface = *keyed_->surface;
  int32_t* out = pixels->data();
  for (int32_t j = 0; j < h; ++j) {
    for (int32_t i = 0; i < w; ++i) {
      // Each index is checked just before its write, so when one fails the pixels already copied
      // stay in the array.
      out[arrayIndex(offset, scanlength, i, j, pixels->length())] =
          argbOf(surface.At(x + i, y + j));
    }
  }
}

void DImage::fillTransparent() {
  DGraphicsPtr graphics = getGraphics();
  graphics->setColor(kTransparentRgb);
  // fillRect covers one column and one row more than w and h, and the whole-surface clip of the
  // new context cuts these off.
  graphics->fillRect(0, 0, getWidth(), getHeight());
}

}  // namespace zan::microedition::lcdui
