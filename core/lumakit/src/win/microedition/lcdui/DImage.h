// A picture: an RGB565 surface whose colour key is magenta (0xF81F), so that pixels of that
// value are holes when it is drawn. Images are loaded from PNG or JPEG resources (a loose file
// beside the program first, then the resource archive), made from another image through one of
// the sprite transforms, or made blank.
#pragma once

#include <cstdint>

#include "displaykit/DisplayKit.h"
#include "win/lang/DObject.h"
#include "win/lang/DString.ptr"
#include "win/lang/DintArray.ptr"
#include "win/microedition/lcdui/DGraphics.ptr"
#include "win/microedition/lcdui/DImage.ptr"

namespace zan::microedition::lcdui {

class DImage : public zan::lang::DObject {
 public:
  // The sprite transforms that are supported.
  static constexpr int32_t kTransformNone = 0;
  static constexpr int32_t kTransformMirror = 2;
  static constexpr int32_t kTransformRotate180 = 3;
  static constexpr int32_t kTransformRotate90 = 5;   // clockwise
  static constexpr int32_t kTransformRotate270 = 6;  // clockwise
  // Mirrored rotations, which createImage(source, ...) answers with the source itself.
  static constexpr int32_t kTransformMirrorRotate90 = 4;
  static constexpr int32_t kTransformMirrorRotate270 = 7;

  // Whether the transform is one of the supported five.
  static bool isSupportedTransform(int32_t transform);
  // Whether the transform turns the picture sideways (width and height trade places).
  static bool swapsSides(int32_t transform);

  // The resource at the path ("img/back.png"), then transformed. Raises NullPointerException
  // for a null path, IOException when neither a loose file nor the archive gives a decodable
  // picture, IllegalArgumentException for a transform other than 0, 2, 3, 5 and 6.
  static DImagePtr createImage(zan::lang::DStringPtr path, int32_t transform);
  // A transformed copy; transforms 4 and 7 answer the source itself. Raises
  // NullPointerException for a null source and IllegalArgumentException for 1, negative values
  // and values above 7.
  static DImagePtr createImage(DImagePtr source, int32_t transform);
  // A blank mutable image, every pixel white (0xFFFF). A side below 1 or above the kit's limit
  // raises IllegalArgumentException.
  static DImagePtr createImage(int32_t width, int32_t height);

  ~DImage() override;
  const char* getClassName() const override { return "DImage"; }

  int32_t getWidth() const { return keyed_->surface->width; }
  int32_t getHeight() const { return keyed_->surface->height; }
  // A new graphics object drawing into this image; the image must outlive it.
  DGraphicsPtr getGraphics();
  // The w x h region at (x, y) into rgb[offset + j * scanlength + i] as 0xAARRGGBB: 0 for a
  // colour-key pixel, else opaque with the low bits of each channel 0. A region outside the
  // image raises IllegalArgumentException before anything is written; an index outside the
  // array raises ArrayIndexOutOfBoundsException at that element.
  void getRGB(zan::lang::DintArrayPtr rgb, int32_t offset, int32_t scanlength, int32_t x, int32_t y,
              int32_t w, int32_t h);
  // Every pixel becomes the colour key.
  void fillTransparent();

  displaykit::KeyedSurface* keyedSurface() const { return keyed_.get(); }

 private:
  explicit DImage(displaykit::KeyedSurfacePtr keyed);

  displaykit::KeyedSurfacePtr keyed_;
};

}  // namespace zan::microedition::lcdui
