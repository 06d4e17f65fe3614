/*
 * Answers the resource calls from tables and drawn pictures built into the program instead of from
 * a resource file. The string call also starts a replay named in the environment, while the icon
 * and cursor calls hand out addresses inside one shared object as handles.
 */
#include "wince/detail/Resource.h"

#include <algorithm>
#include <string_view>

#include "wince/detail/PaintPicture.h"
#include "wince/detail/Replay.h"
#include "wince/detail/ResourcePictures.h"

namespace {

constexpr UINT kTitleString = 101;
constexpr UINT kWindowClassString = 102;
constexpr uintptr_t kSplashBitmap = 101;
constexpr uintptr_t kWindowIcon = 103;
constexpr uintptr_t kWindowCursor = 104;
constexpr uintptr_t kLargestResourceNumber = 0xFFFF;

struct StringResource {
  UINT id;
  std::u16string_view text;
};

constexpr StringResource kStrings[] = {
    {kTitleString, u"SunnyBeads"},
    {kWindowClassString, u"GameEngine"},
};

// Names are resource numbers (MAKEINTRESOURCE); 0 for a named resource, which none is.
uintptr_t resourceNumber(LPCWSTR name) {
  auto value = reinterpret_cast<uintptr_t>(name);
  return value <= kLargestResourceNumber ? value : 0;
}

// The handles of the shared resources: stable addresses that are nothing else.
struct SharedResources {
  // Drawn once, when a shared handle is first needed.
  wince::detail::PaintPicture icon = wince::detail::iconPicture();
  // Only its address is used, never its value.
  char cursor = 0;
};

SharedResources& shared() {
  static SharedResources resources;
  return resources;
}

}  // namespace

namespace wince::detail {

// The handle is compared and not followed, so a foreign one gives null.
const PaintPicture* pictureOfIcon(HICON icon) {
  if (icon == nullptr) return nullptr;
  PaintPicture& picture = shared().icon;
  return icon == reinterpret_cast<HICON>(&picture) ? &picture : nullptr;
}

}  // namespace wince::detail

int LoadString(HINSTANCE, UINT id, LPWSTR buffer, int bufferUnits) {
  // Runs before the arguments are checked, so even a call that returns 0 starts the replay.
  wince::startReplayFromEnvironment();
  if (buffer == nullptr || bufferUnits <= 0) return 0;
  buffer[0] = 0;
  for (const StringResource& entry : kStrings) {
    if (entry.id != id) continue;
    // The last unit is kept for the ending 0: "SunnyBeads" in a buffer of 6 becomes "Sunny" and
    // returns 5. A buffer of 1 holds just the 0.
    size_t units = std::min(entry.text.size(), static_cast<size_t>(bufferUnits - 1));
    std::copy_n(entry.text.begin(), units, buffer);
    buffer[units] = 0;
    return static_cast<int>(units);
  }
  return 0;
}

// Each call draws the picture again and makes a separate bitmap, unlike the shared icon and
// cursor.
HBITMAP LoadBitmap(HINSTANCE, LPCWSTR name) {
  if (resourceNumber(name) != kSplashBitmap) return nullptr;
  return wince::detail::createBitmap(wince::detail::splashPicture());
}

HICON LoadIcon(HINSTANCE, LPCWSTR name) {
  if (resourceNumber(name) != kWindowIcon) return nullptr;
  return reinterpret_cast<HICON>(&shared().icon);
}

HCURSOR LoadCursor(HINSTANCE, LPCWSTR name) {
  // The window keeps the system cursor; the handle only says the resource exists.
  if (resourceNumber(name) != kWindowCursor) return nullptr;
  return reinterpret_cast<HCURSOR>(&shared().cursor);
}
