// Images: blank and transparent images, ARGB read-back, the sprite transforms on a 3 x 2
// image, and pictures loaded from PNG and JPEG files written beside the program.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "common/PictureEncoding.h"
#include "lumakit/support/FrameworkTestSupport.h"
#include "lumakit/support/ImageFixtures.h"
#include "win/lang/DExceptionBase.h"
#include "win/lang/DString.h"
#include "win/lang/DintArray.h"
#include "win/microedition/lcdui/DGraphics.h"
#include "win/microedition/lcdui/DImage.h"

using namespace zan::lang;
using namespace zan::microedition::lcdui;
using lumakit_test::Bytes;
using lumakit_test::pixelsOf;

namespace {

using Pixels = std::vector<uint16_t>;

using test_support::codeOf;

// Answers a reference into the image's own surface, so writing through it changes the image. The
// image keeps ownership: the reference must not outlive it, and a temporary image serves only
// within the one expression.
displaykit::Surface& surfaceOf(const DImagePtr& image) {
  return *image->keyedSurface()->surface;
}

// A 3 x 2 image whose pixels are 1 to 6 in reading order.
DImagePtr numberedImage() {
  DImagePtr image = DImage::createImage(3, 2);
  lumakit_test::paint(surfaceOf(image), {1, 2, 3, 4, 5, 6});
  return image;
}

// Reads the whole image through getRGB with offset 0 and a scan length equal to the width, so rows
// follow one another without gaps and pixel (x, y) lands at y * w + x.
std::vector<int32_t> rgbOf(const DImagePtr& image) {
  const int32_t w = image->getWidth();
  const int32_t h = image->getHeight();
  DintArrayPtr out = new DintArray(w * h);
  image->getRGB(out, 0, w, 0, 0, w, h);
  return std::vector<int32_t>(out->data(), out->data() + w * h);
}

// ---- Blank images and read-back ----

TEST(ImageTest, BlankImagesAreWhiteWithTheColourKey) {
  DImagePtr image = DImage::createImage(2, 2);
  EXPECT_EQ(image->getWidth(), 2);
  EXPECT_EQ(image->getHeight(), 2);
  EXPECT_EQ(image->keyedSurface()->colourKey, displaykit::kColourKey);
  EXPECT_EQ(surfaceOf(image).pitch, 4) << "(2 * 2 + 3) rounded down to a multiple of 4";
  EXPECT_EQ(pixelsOf(surfaceOf(image)), Pixels(4, 0xFFFF));
  // White 0xFFFF widens to F8, FC, F8: five bits of 31 shifted left by 3 give 0xF8, six bits of 63
  // shifted left by 2 give 0xFC. The top byte FF marks the pixel opaque.
  EXPECT_EQ(rgbOf(image), std::vector<int32_t>(4, static_cast<int32_t>(0xFFF8FCF8)));
  // Three pixels take 6 bytes; 6 + 3 = 9 rounds down to 8, leaving two bytes of padding in the
  // row.
  EXPECT_EQ(surfaceOf(DImage::createImage(3, 1)).pitch, 8);
}

TEST(ImageTest, RefusesSizesOutsideTheKitsRange) {
  // Zero and negative values are tried on either side, then one past the largest side, then a pair
  // whose product does not fit in 32 bits.
  const std::pair<int32_t, int32_t> sizes[] = {{0, 5},
                                               {5, 0},
                                               {-1, 5},
                                               {5, INT32_MIN},
                                               {displaykit::kMaxSurfaceSide + 1, 1},
                                               {INT32_MAX, INT32_MAX}};
  for (const auto& [w, h] : sizes) {
    EXPECT_EQ(codeOf([&] { DImage::createImage(w, h); }), kIllegalArgumentException)
        << w << " x " << h;
  }
}

TEST(ImageTest, FillTransparentMakesEveryPixelTheKey) {
  DImagePtr image = numberedImage();
  image->fillTransparent();
  EXPECT_EQ(pixelsOf(surfaceOf(image)), Pixels(6, displaykit::kColourKey));
  // A key pixel reads back as 0, transparent black, and not as the key's colour with an opaque top
  // byte.
  EXPECT_EQ(rgbOf(image), std::vector<int32_t>(6, 0));
}

TEST(ImageTest, GetRgbWidensChannelsWithZeroLowBits) {
  DImagePtr image = DImage::createImage(5, 1);
  // Full red, green and blue come first, then the key beside true black. Those last two must stay
  // apart: the key gives 0, black gives 0xFF000000.
  lumakit_test::paint(surfaceOf(image), {0xF800, 0x07E0, 0x001F, displaykit::kColourKey, 0x0000});
  const std::vector<uint32_t> expected = {0xFFF80000, 0xFF00FC00, 0xFF0000F8, 0, 0xFF000000};
  const std::vector<int32_t> got = rgbOf(image);
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(static_cast<uint32_t>(got[i]), expected[i]) << i;
  }
}

TEST(ImageTest, GetRgbPlacesTheRegionByOffsetAndScanLength) {
  DImagePtr image = numberedImage();
  image->fillTransparent();
  surfaceOf(image).At(1, 0) = 0xFFFF;
  surfaceOf(image).At(2, 1) = 0x0000;
  DintArrayPtr out = new DintArray(7);
  // The filler 7 is neither 0 nor an opaque colour, so an element that getRGB skipped can be told
  // from one it wrote.
  for (int32_t i = 0; i < 7; ++i) out->data()[i] = 7;
  // Pixel (x, y) of the region goes to 1 + y * 3 + (x - 1). Row 0 fills elements 1 and 2, row 1
  // fills 4 and 5, and elements 0, 3 and 6 keep their 7. The white pixel (1, 0) is found at 1 and
  // the black pixel (2, 1) at 5.
  image->getRGB(out, 1, 3, 1, 0, 2, 2);
  EXPECT_EQ(std::vector<int32_t>(out->data(), out->data() + 7),
            (std::vector<int32_t>{7, static_cast<int32_t>(0xFFF8FCF8), 0, 7, 0,
                                  static_cast<int32_t>(0xFF000000), 7}));
}

TEST(ImageTest, GetRgbChecksTheRegionBeforeWritingAndTheArrayPerElement) {
  DImagePtr image = numberedImage();
  struct Case {
    int32_t x, y, w, h;
  };
  // Columns 1 to 3 and rows 1 to 2 each run one past the 3 x 2 image. With INT32_MAX, the sum 1 +
  // INT32_MAX does not fit in int32_t, so a check that simply adds start and size could wrap and
  // let the region through.
  const Case outside[] = {{1, 0, 3, 2}, {-1, 0, 1, 1},        {0, -1, 1, 1},
                          {0, 1, 3, 2}, {1, 0, INT32_MAX, 1}, {0, 1, 1, INT32_MAX}};
  for (const Case& c : outside) {
    DintArrayPtr out = new DintArray(100);
    EXPECT_EQ(codeOf([&] { image->getRGB(out, 0, 3, c.x, c.y, c.w, c.h); }),
              kIllegalArgumentException)
        << c.x << ", " << c.y << ", " << c.w << ", " << c.h;
    EXPECT_EQ(out->data()[0], 0) << "nothing written";
  }
  // Six pixels are asked of a four-element array. Elements 0 to 3 are filled before index 4
  // raises, so a caller that catches this finds the array partly written. Element 3 holds pixel
  // value 4, whose blue widens to 4 << 3 = 0x20.
  DintArrayPtr shortArray = new DintArray(4);
  EXPECT_EQ(codeOf([&] { image->getRGB(shortArray, 0, 3, 0, 0, 3, 2); }),
            kArrayIndexOutOfBoundsException);
  EXPECT_EQ(shortArray->data()[3], static_cast<int32_t>(0xFF000020)) << "written before the raise";
  // The array is large enough here, but offset -1 puts the very first pixel at index -1.
  EXPECT_EQ(codeOf([&] { image->getRGB(new DintArray(6), -1, 3, 0, 0, 3, 2); }),
            kArrayIndexOutOfBoundsException);
  EXPECT_EQ(codeOf([&] { image->getRGB(nullptr, 0, 3, 0, 0, 3, 2); }), kNullPointerException);
}

TEST(ImageTest, GetGraphicsDrawsIntoTheImage) {
  DImagePtr image = numberedImage();
  DGraphicsPtr graphics = image->getGraphics();
  EXPECT_NE(graphics.rawGet(), image->getGraphics().rawGet()) << "a new object every call";
  graphics->setColor(0x0000FF);
  // The fill reaches one pixel further than the size given: width 0 and height 1 paint column 1 in
  // rows 0 and 1, which are indexes 1 and 4. Blue 0x0000FF is stored as 0x001F.
  graphics->fillRect(1, 0, 0, 1);
  EXPECT_EQ(pixelsOf(surfaceOf(image)), (Pixels{1, 0x001F, 3, 4, 0x001F, 6}));
}

// ---- Transforms ----

TEST(ImageTransformTest, SupportedTransformsOfA3x2Image) {
  struct Case {
    int32_t transform;
    int32_t width, height;
    Pixels pixels;
  };
  // The quarter turns swap width and height. Rotate90 takes target (x, y) from source (y, 1 - x),
  // so the top row is the left column read upwards: 4, 1. Rotate270 takes it from source (2 - y,
  // x), so the top row is the right column read downwards: 3, 6.
  const Case cases[] = {
      {DImage::kTransformNone, 3, 2, {1, 2, 3, 4, 5, 6}},
      {DImage::kTransformMirror, 3, 2, {3, 2, 1, 6, 5, 4}},
      {DImage::kTransformRotate180, 3, 2, {6, 5, 4, 3, 2, 1}},
      {DImage::kTransformRotate90, 2, 3, {4, 1, 5, 2, 6, 3}},
      {DImage::kTransformRotate270, 2, 3, {3, 6, 2, 5, 1, 4}},
  };
  DImagePtr source = numberedImage();
  for (const Case& c : cases) {
    DImagePtr turned = DImage::createImage(source, c.transform);
    // Even kTransformNone must answer a new image; the pixel check alone would pass if the source
    // itself came back.
    ASSERT_NE(turned.rawGet(), source.rawGet()) << c.transform;
    EXPECT_EQ(turned->getWidth(), c.width) << c.transform;
    EXPECT_EQ(turned->getHeight(), c.height) << c.transform;
    EXPECT_EQ(pixelsOf(surfaceOf(turned)), c.pixels) << c.transform;
    EXPECT_EQ(turned->keyedSurface()->colourKey, displaykit::kColourKey) << c.transform;
  }
  EXPECT_EQ(pixelsOf(surfaceOf(source)), (Pixels{1, 2, 3, 4, 5, 6})) << "source untouched";
}

TEST(ImageTransformTest, CopiesShareNothingAndMirroredRotationsAnswerTheSource) {
  DImagePtr source = numberedImage();
  DImagePtr copy = DImage::createImage(source, DImage::kTransformNone);
  // Written after the copy was made; the copy's 1 shows that the two have separate pixels.
  surfaceOf(source).At(0, 0) = 9;
  EXPECT_EQ(surfaceOf(copy).At(0, 0), 1);
  // Transforms 4 and 7 answer the source object itself, neither turned nor copied, so later
  // drawing into the result also changes the source.
  EXPECT_EQ(DImage::createImage(source, 4).rawGet(), source.rawGet());
  EXPECT_EQ(DImage::createImage(source, 7).rawGet(), source.rawGet());

  // A single column has nothing to swap from left to right, and mirroring must not reverse its
  // rows.
  DImagePtr column = DImage::createImage(1, 3);
  lumakit_test::paint(surfaceOf(column), {1, 2, 3});
  EXPECT_EQ(pixelsOf(surfaceOf(DImage::createImage(column, DImage::kTransformMirror))),
            (Pixels{1, 2, 3}));
}

TEST(ImageTransformTest, UnsupportedTransformsAndNullSourcesRaise) {
  DImagePtr source = numberedImage();
  for (int32_t transform : {1, 8, -1, INT32_MAX}) {
    EXPECT_EQ(codeOf([&] { DImage::createImage(source, transform); }), kIllegalArgumentException)
        << transform;
  }
  // Four raises have happened by now; a reference leaked on each would leave the count at 5.
  EXPECT_EQ(source->referenceCount(), 1) << "the argument is released on the raise";
  // The type of the null pointer picks the overload: first the one taking an image, then the one
  // taking a path.
  EXPECT_EQ(codeOf([&] { DImage::createImage(DImagePtr(), 0); }), kNullPointerException);
  EXPECT_EQ(codeOf([&] { DImage::createImage(DStringPtr(), 0); }), kNullPointerException);
}

// ---- Loading ----

class ImageLoadingTest : public ::testing::Test {
 protected:
  DImagePtr load(const char* path, int32_t transform = 0) {
    return DImage::createImage(DString::fromAscii(path), transform);
  }
  uint32_t codeOfLoad(const char* path, int32_t transform = 0) {
    return codeOf([&] { load(path, transform); });
  }

  // Googletest builds the fixture anew for each test, so every test has its own folder object.
  // Paths given to write and to load are the same relative names.
  lumakit_test::ProgramFolder folder;
};

TEST_F(ImageLoadingTest, APaletteEntryMarkedTransparentIsAHole) {
  // The last list holds the alpha of each palette entry. Entry 2 with alpha 128 stays solid blue;
  // entry 3 with alpha 0 becomes the key and its colour 9, 9, 9 is lost.
  folder.write("img/pal.png",
               test_support::encodePng({2,
                                        2,
                                        test_support::kPngPalette,
                                        8,
                                        {0, 1, 2, 3},
                                        {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {9, 9, 9}},
                                        {255, 255, 128, 0}}));
  DImagePtr image = load("img/pal.png");
  EXPECT_EQ(image->keyedSurface()->colourKey, displaykit::kColourKey);
  EXPECT_EQ(pixelsOf(surfaceOf(image)), (Pixels{0xF800, 0x07E0, 0x001F, displaykit::kColourKey}));

  DImagePtr backdrop = DImage::createImage(2, 2);
  // Drawing skips the key pixel, so the blank backdrop's white shows through at the last position.
  backdrop->getGraphics()->drawImage(image, 0, 0, 0);
  EXPECT_EQ(pixelsOf(surfaceOf(backdrop)), (Pixels{0xF800, 0x07E0, 0x001F, 0xFFFF}));
}

TEST_F(ImageLoadingTest, GreyAlphaAndRgbaDropTheirAlpha) {
  folder.write("grey.png",
               test_support::encodePng({2, 1, test_support::kPngGreyAlpha, 8, {255, 0, 0, 255}}));
  folder.write("rgba.png", test_support::encodePng(
                               {2, 1, test_support::kPngRgba, 8, {255, 0, 255, 0, 8, 4, 8, 255}}));
  // The white grey-scale pixel has alpha 0 yet stays white instead of becoming a hole.
  EXPECT_EQ(pixelsOf(surfaceOf(load("grey.png"))), (Pixels{0xFFFF, 0x0000}));
  // The second pixel, 8, 4, 8, keeps one unit per channel: 8 >> 3, 4 >> 2 and 8 >> 3 are each 1,
  // packed as 0x0800 + 0x0020 + 0x0001 = 0x0821.
  EXPECT_EQ(pixelsOf(surfaceOf(load("rgba.png"))), (Pixels{displaykit::kColourKey, 0x0821}));
}

TEST_F(ImageLoadingTest, JpegPicturesLoadToo) {
  // JPEG is lossy, so the pictures are plain white and plain black, which can be compared exactly.
  // One has three channels and the other a single one, covering both layouts.
  folder.write("img/white.jpg", test_support::encodeJpeg({8, 8, 3, Bytes(8 * 8 * 3, 255)}));
  folder.write("img/black.jpg", test_support::encodeJpeg({8, 8, 1, Bytes(8 * 8, 0)}));
  EXPECT_EQ(pixelsOf(surfaceOf(load("img/white.jpg"))), Pixels(64, 0xFFFF));
  DImagePtr black = load("img/black.jpg", DImage::kTransformRotate90);
  EXPECT_EQ(pixelsOf(surfaceOf(black)), Pixels(64, 0x0000));
  EXPECT_EQ(black->keyedSurface()->colourKey, displaykit::kColourKey);
}

TEST_F(ImageLoadingTest, TransformsApplyToLoadedPictures) {
  folder.write("row.png", test_support::encodePng(
                              {3, 1, test_support::kPngRgb, 8, {255, 0, 0, 0, 255, 0, 0, 0, 255}}));
  DImagePtr turned = load("row.png", DImage::kTransformRotate90);
  EXPECT_EQ(turned->getWidth(), 1);
  // The row's left-to-right order becomes top to bottom, so red is still first; mirroring below
  // puts blue first.
  EXPECT_EQ(pixelsOf(surfaceOf(turned)), (Pixels{0xF800, 0x07E0, 0x001F}));
  EXPECT_EQ(pixelsOf(surfaceOf(load("row.png", DImage::kTransformMirror))),
            (Pixels{0x001F, 0x07E0, 0xF800}));
  // Transforms 4 and 7 raise for a path, although the overload taking an image accepts them and
  // answers its source.
  for (int32_t transform : {1, 4, 7, 8, -1}) {
    EXPECT_EQ(codeOfLoad("row.png", transform), kIllegalArgumentException) << transform;
  }
}

TEST_F(ImageLoadingTest, MissingDamagedAndOversizedPicturesRaiseIOException) {
  const Bytes good = test_support::encodePng({4, 4, test_support::kPngGrey, 8, Bytes(16, 77)});
  folder.write("truncated.png", Bytes(good.begin(), good.begin() + good.size() / 2));
  // Starts with the first four bytes of the PNG signature and then goes wrong, so testing only
  // those bytes would accept it.
  folder.write("noise.png", Bytes{0x89, 'P', 'N', 'G', 1, 2, 3});
  folder.write("empty.png", Bytes{});
  // A well-formed PNG, one pixel wider than a surface may be. Loading must report this as an I/O
  // failure, not as the illegal argument that creating a blank image of that size raises.
  folder.write("wide.png",
               test_support::encodePng({displaykit::kMaxSurfaceSide + 1, 1, test_support::kPngGrey,
                                        8, Bytes(displaykit::kMaxSurfaceSide + 1, 1)}));
  const Bytes jpeg = test_support::encodeJpeg({8, 8, 1, Bytes(64, 0)});
  folder.write("cut.jpg", Bytes(jpeg.begin(), jpeg.begin() + 20));
  for (const char* path :
       {"missing.png", "truncated.png", "noise.png", "empty.png", "wide.png", "cut.jpg"}) {
    EXPECT_EQ(codeOfLoad(path), kIOException) << path;
  }
}

}  // namespace
