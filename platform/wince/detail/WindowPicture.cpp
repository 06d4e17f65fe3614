#include "wince/detail/WindowPicture.h"

#include <algorithm>

#include "wince/detail/WindowSystem.h"

namespace wince {

PictureGeometry fitPicture(int deviceWidth, int deviceHeight, int desktopWidth, int desktopHeight) {
  PictureGeometry picture;
  picture.width = std::max(deviceWidth, 0);
  picture.height = std::max(deviceHeight, 0);
  if (picture.width > 0 && picture.height > 0) {
    picture.scale =
        std::max(1, std::min(desktopWidth / picture.width, desktopHeight / picture.height));
  }
  return picture;
}

bool pictureToDevice(const PictureGeometry& picture, int windowX, int windowY, DevicePoint& out) {
  int scale = std::max(picture.scale, 1);
  int x = windowX - picture.offsetX;
  int y = windowY - picture.offsetY;
  if (x < 0 || y < 0 || x >= picture.width * scale || y >= picture.height * scale) return false;
  out = {x / scale, y / scale};
  return true;
}

DevicePoint pictureToDeviceClamped(const PictureGeometry& picture, int windowX, int windowY) {
  int scale = std::max(picture.scale, 1);
  int x = std::max(windowX - picture.offsetX, 0) / scale;
  int y = std::max(windowY - picture.offsetY, 0) / scale;
  return {std::clamp(x, 0, std::max(picture.width - 1, 0)),
          std::clamp(y, 0, std::max(picture.height - 1, 0))};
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
  record->repaint = std::move(repaint);
  return true;
}

}  // namespace wince
