// Where the device picture sits when it fills an area, and how window positions map back.
#include <gtest/gtest.h>

#include <vector>

#include "wince/WinCE.h"

namespace {

TEST(PicturePlacementTest, ThePictureFillsTheAreaWithItsAspectCentred) {
  struct Case {
    // The offsets and shown size are in area pixels. The scale is a whole number, at least 1, and
    // does not give the shown size by itself.
    int deviceWidth, deviceHeight, areaWidth, areaHeight;
    int offsetX, offsetY, shownWidth, shownHeight, scale;
  };
  // In the first row 600 / 320 = 1.875 is the smaller ratio, so the width is 240 * 1.875 = 450,
  // the offset (1000 - 450) / 2 = 275 and the scale 1. In the fourth, 320 * 800 / 240 rounds down
  // to 1066, leaving (2000 - 1066) / 2 = 467 above.
  const Case cases[] = {
      {240, 320, 1000, 600, 275, 0, 450, 600, 1},    // the height decides: 1.875 times
      {240, 320, 720, 960, 0, 0, 720, 960, 3},       // a whole multiple fills exactly
      {240, 320, 1920, 1080, 555, 0, 810, 1080, 3},  // fullscreen on a wide desktop
      {240, 320, 800, 2000, 0, 467, 800, 1066, 3},   // the width decides
      {480, 640, 1000, 600, 275, 0, 450, 600, 1},    // smaller than the picture itself
      {240, 320, 241, 321, 0, 0, 240, 321, 1},       // the derived side rounds down
      {240, 320, 1, 1, 0, 0, 1, 1, 1},               // never nothing
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(testing::Message() << entry.deviceWidth << "x" << entry.deviceHeight << " in "
                                    << entry.areaWidth << "x" << entry.areaHeight);
    const wince::PictureGeometry picture = wince::placePicture(
        entry.deviceWidth, entry.deviceHeight, entry.areaWidth, entry.areaHeight);
    EXPECT_EQ(picture.offsetX, entry.offsetX);
    EXPECT_EQ(picture.offsetY, entry.offsetY);
    EXPECT_EQ(wince::shownWidthOf(picture), entry.shownWidth);
    EXPECT_EQ(wince::shownHeightOf(picture), entry.shownHeight);
    EXPECT_EQ(picture.scale, entry.scale);
    EXPECT_EQ(picture.width, entry.deviceWidth);
    EXPECT_EQ(picture.height, entry.deviceHeight);
  }
}

TEST(PicturePlacementTest, WindowPositionsMapBackToDevicePixels) {
  struct Case {
    int x, y;
    bool inside;
    int deviceX, deviceY;  // clamped when outside
  };
  struct Picture {
    const char* name;
    wince::PictureGeometry geometry;
    std::vector<Case> cases;
  };
  // The first picture covers x 10 to 729 and y 20 to 979; x = 13 gives (13 - 10) / 3 = 1. In the
  // second, 450 pixels show 240, so x = 277 gives 2 * 240 / 450, rounded down to 1, and x = 724
  // gives 239.
  const Picture pictures[] = {
      {"3x at (10, 20)",
       {3, 10, 20, 240, 320},
       {{10, 20, true, 0, 0},
        {12, 22, true, 0, 0},
        {13, 23, true, 1, 1},
        {729, 979, true, 239, 319},
        {730, 979, false, 239, 319},
        {9, 500, false, 0, 160},
        {400, 19, false, 130, 0},
        {-50, -50, false, 0, 0},
        {5000, 5000, false, 239, 319}}},
      {"between whole multiples, in 1000x600",
       wince::placePicture(240, 320, 1000, 600),
       {{275, 0, true, 0, 0},
        {276, 1, true, 0, 0},
        {277, 2, true, 1, 1},
        {500, 300, true, 120, 160},
        {724, 599, true, 239, 319},
        {274, 300, false, 0, 160},
        {725, 300, false, 239, 160},
        {0, 0, false, 0, 0},
        {999, 700, false, 239, 319}}},
  };
  for (const Picture& picture : pictures) {
    for (const Case& entry : picture.cases) {
      SCOPED_TRACE(testing::Message() << picture.name << ": " << entry.x << "," << entry.y);
      // Starts at a value no case expects, so a point left unwritten fails the checks.
      wince::DevicePoint point{-1, -1};
      EXPECT_EQ(wince::pictureToDevice(picture.geometry, entry.x, entry.y, point), entry.inside);
      // For a position outside, only the answer false is checked, not what became of the point.
      if (entry.inside) {
        EXPECT_EQ(point.x, entry.deviceX);
        EXPECT_EQ(point.y, entry.deviceY);
      }
      // Each axis is clamped on its own: (9, 500) in the first picture gives x = 0 but keeps y =
      // (500 - 20) / 3 = 160.
      const wince::DevicePoint clamped =
          wince::pictureToDeviceClamped(picture.geometry, entry.x, entry.y);
      EXPECT_EQ(clamped.x, entry.deviceX);
      EXPECT_EQ(clamped.y, entry.deviceY);
    }
  }
}

}  // namespace
