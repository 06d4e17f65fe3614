/*
 * Answers the platform type query from an environment variable, with "PocketPC" as the answer
 * unless "SmartPhone" is set exactly.
 */
#include "wince/WindowPlatformType.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace {

constexpr std::u16string_view kPocketPC = u"PocketPC";
constexpr std::u16string_view kSmartPhone = u"SmartPhone";

std::u16string_view platformType() {
  const char* setting = std::getenv("SUNNYBEADS_PLATFORM");
  return setting != nullptr && std::string_view(setting) == "SmartPhone" ? kSmartPhone : kPocketPC;
}

}  // namespace

BOOL SystemParametersInfo(UINT action, UINT size, void* buffer, UINT) {
  if (action != SPI_GETPLATFORMTYPE || buffer == nullptr || size == 0) return FALSE;
  std::u16string_view type = platformType();
  auto* text = static_cast<WCHAR*>(buffer);
  // One unit is kept for the terminator, and a longer name is cut while the call still succeeds:
  // size 5 stores "Pock" and 0.
  size_t units = std::min(type.size(), static_cast<size_t>(size - 1));
  std::copy_n(type.begin(), units, text);
  text[units] = 0;
  return TRUE;
}
