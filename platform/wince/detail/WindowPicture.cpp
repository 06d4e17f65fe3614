/*
 * Computes where the device picture lies in a window and converts points and rectangles between
 * window and device pixels. fitPicture and placePicture build a geometry; the conversions take the
 * covered size from shownWidthOf and shownHeightOf, so a geometry that carries only a scale works
 * as well. Each window's current geometry and repaint callback live in its record, reached by
 * handle.
 */
#include "wince/detail/WindowPicture.h"

#include <algorithm>
#include <cstdint>

#include "wince/detail/WindowSystem.h"

namespace wince {

namespace {

// Where window offset `from` lands among `device` pixels shown over `shown` window pixels.
int64_t deviceOffsetOf(int64_t from, int device, int shown) {
  // Multiplying in 64 bits before dividing keeps the fraction until the end: with 240 device
  // pixels shown over 360, offset 100 gives 24000 / 360 = 66.
  return from * device / std::max(shown, 1);
}

LONG windowOffsetOf(int64_t device, int deviceSide, int shown) {
  return static_cast<LONG>(device * shown / std::max(deviceSide, 1));
}

}  // namespace

PictureGeometry fitPicture(int deviceWidth, int deviceHeight, int desktopWidth, int desktopHeight) {
  PictureGeometry picture;
  picture.width = std::max(deviceWidth, 0);
  picture.height = std::max(deviceHeight, 0);
  if (picture.width > 0 && picture.height > 0) {
    // For 240 x 320 on a 1920 x 1080 desktop this is min(8, 3) = 3. A desktop smaller than the
    // picture divides to 0, which is raised to 1, so the picture may then exceed the desktop.
    picture.scale =
        std::max(1, std::min(desktopWidth / picture.width, desktopHeight / picture.height));
  }
  return picture;
}

PictureGeometry placePicture(int deviceWidth, int deviceHeight, int areaWidth, int areaHeight) {
  PictureGeometry picture;
  picture.width = std::max(deviceWidth, 0);
  picture.height = std::max(deviceHeight, 0);
  // With no picture or no area there is no aspect to fit, so the shown size stays at the device
  // size, at least 1 a side, with scale 1 and no offset.
  if (picture.width == 0 || picture.height == 0 || areaWidth < 1 || areaHeight < 1) {
    picture.shownWidth = std::max(picture.width, 1);
    picture.shownHeight = std::max(picture.height, 1);
    return picture;
  }
  // Taken as 64-bit values so that the products below cannot overflow an int.
  const int64_t width = picture.width;
  const int64_t height = picture.height;
  // Whichever side of the area is the tighter fit decides the size; the other follows by aspect.
  if (int64_t{areaWidth} * height <= int64_t{areaHeight} * width) {
    picture.shownWidth = areaWidth;
    picture.shownHeight = static_cast<int>(std::max<int64_t>(areaWidth * height / width, 1));
  } else {
    // For 240 x 320 in an 800 x 600 area, 800 * 320 exceeds 600 * 240, so the height 600 decides,
    // the width becomes 450 and the picture starts at x = 175.
    picture.shownHeight = areaHeight;
    picture.shownWidth = static_cast<int>(std::max<int64_t>(areaHeight * width / height, 1));
  }
  // Rounded down, so it does not describe the shown size exactly: 450 over 240 gives 1. The
  // conversions use the shown sides instead.
  picture.scale = std::max(
      1, std::min(picture.shownWidth / picture.width, picture.shownHeight / picture.height));
  picture.offsetX = std::max(0, (areaWidth - picture.shownWidth) / 2);
  picture.offsetY = std::max(0, (areaHeight - picture.shownHeight) / 2);
  return picture;
}

int shownWidthOf(const PictureGeometry& picture) {
  // A result of fitPicture leaves the shown sides at 0, and its size then follows from the scale.
  return picture.shownWidth > 0 ? picture.shownWidth : picture.width * std::max(picture.scale, 1);
}

int shownHeightOf(const PictureGeometry& picture) {
  return picture.shownHeight > 0 ? picture.shownHeight
                                 : picture.height * std::max(picture.scale, 1);
}

RECT windowAreaOf(const PictureGeometry& picture, const RECT& device) {
  const int shownWidth = shownWidthOf(picture);
  const int shownHeight = shownHeightOf(picture);
  // Converts the four edges rather than a position and a size, so rectangles that touch on the
  // device also touch in the window, without gap or overlap after rounding.
  return RECT{picture.offsetX + windowOffsetOf(device.left, picture.width, shownWidth),
              picture.offsetY + windowOffsetOf(device.top, picture.height, shownHeight),
              picture.offsetX + windowOffsetOf(device.right, picture.width, shownWidth),
              picture.offsetY + windowOffsetOf(device.bottom, picture.height, shownHeight)};
}

bool pictureToDevice(const PictureGeometry& picture, int windowX, int windowY, DevicePoint& out) {
  const int shownWidth = shownWidthOf(picture);
  const int shownHeight = shownHeightOf(picture);
  const int64_t x = int64_t{windowX} - picture.offsetX;
  const int64_t y = int64_t{windowY} - picture.offsetY;
  // The right and bottom ends are exclusive, which keeps the scaled result below the device side.
  // On false, out is left untouched.
  if (x < 0 || y < 0 || x >= shownWidth || y >= shownHeight) return false;
  out = {static_cast<int>(deviceOffsetOf(x, picture.width, shownWidth)),
         static_cast<int>(deviceOffsetOf(y, picture.height, shownHeight))};
  return true;
}

DevicePoint pictureToDeviceClamped(const PictureGeometry& picture, int windowX, int windowY) {
  // Positions before the picture become 0 here, and those past its end are cut to the last pixel
  // below; an empty picture gives (0, 0).
  const int64_t x = deviceOffsetOf(std::max<int64_t>(int64_t{windowX} - picture.offsetX, 0),
                                   picture.width, shownWidthOf(picture));
  const int64_t y = deviceOffsetOf(std::max<int64_t>(int64_t{windowY} - picture.offsetY, 0),
                                   picture.height, shownHeightOf(picture));
  return {static_cast<int>(std::clamp<int64_t>(x, 0, std::max(picture.width - 1, 0))),
          static_cast<int>(std::clamp<int64_t>(y, 0, std::max(picture.height - 1, 0)))};
}

PictureGeometry windowPicture(HWND window) {
  const detail::WindowRecord* record = detail::windowSystem().find(window);
  return record != nullptr ? record->picture : PictureGeometry{};
}

bool setWindowPicture(HWND window, const PictureGeometry& picture) {
  detail::WindowRecord* record = detail::windowSystem().find(window);
  if (record == nullptr || picture.scale < 1) return false;
  record->picture = picture;
  return true;
}

bool setWindowRepaint(HWND window, std::function<void()> repaint) {
  detail::WindowRecord* record = detail::windowSystem().find(window);
  if (record == nullptr) return false;
  // The record keeps the callback until it is replaced or the record goes, so whatever it captures
  // must stay valid that long.
  record->repaint = std::move(repaint);
  return true;
}

}  // namespace wince
