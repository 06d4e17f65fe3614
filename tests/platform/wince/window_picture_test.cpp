// Where the device picture sits when it fills an area, and how window positions map back.
#include <gtest/gtest.h>

#include "wince/WinCE.h"

namespace {

TEST(PicturePlacementTest, ThePictureFillsTheAreaWithItsAspectCentred) {
  struct Case {
    int deviceWidth, deviceHeight, areaWidth, areaHeight;
    int offsetX, offsetY, shownWidth, shownHeight, scale;
  };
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

TEST(PicturePlacementTest, PositionsMapBackThroughAPictureBetweenWholeMultiples) {
  const wince::PictureGeometry picture = wince::placePicture(240, 320, 1000, 600);
  struct Case {
    int x, y;
    bool inside;
    int deviceX, deviceY;  // clamped when outside
  };
  const Case cases[] = {
      {275, 0, true, 0, 0},        {276, 1, true, 0, 0},       {277, 2, true, 1, 1},
      {500, 300, true, 120, 160},  {724, 599, true, 239, 319}, {274, 300, false, 0, 160},
      {725, 300, false, 239, 160}, {0, 0, false, 0, 0},        {999, 700, false, 239, 319},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(testing::Message() << entry.x << "," << entry.y);
    wince::DevicePoint point{-1, -1};
    EXPECT_EQ(wince::pictureToDevice(picture, entry.x, entry.y, point), entry.inside);
    if (entry.inside) {
      EXPECT_EQ(point.x, entry.deviceX);
      EXPECT_EQ(point.y, entry.deviceY);
    }
    const wince::DevicePoint clamped = wince::pictureToDeviceClamped(picture, entry.x, entry.y);
    EXPECT_EQ(clamped.x, entry.deviceX);
    EXPECT_EQ(clamped.y, entry.deviceY);
  }
  // Device pixels cover the window pixels that map back to them.
  const RECT area = wince::windowAreaOf(picture, RECT{0, 0, 240, 320});
  EXPECT_EQ(area.left, 275);
  EXPECT_EQ(area.top, 0);
  EXPECT_EQ(area.right, 725);
  EXPECT_EQ(area.bottom, 600);
  const RECT one = wince::windowAreaOf(picture, RECT{1, 1, 2, 2});
  EXPECT_EQ(one.left, 276);  // 1 * 450 / 240 = 1.875
  EXPECT_EQ(one.right, 278);
}

}  // namespace
