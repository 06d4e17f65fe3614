/*
 * Answers property queries from fixed values and from what Windows reports, and passes clock and
 * waiting requests on to the wince layer. Text properties are built as new strings on each call,
 * while number properties come from direct checks followed by a small table. The program folder is
 * worked out in one helper, which serves both the "app.fullpath" property and applicationFolder.
 */
#include "win/lang/DSystem.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "win/lang/DString.h"
#include "wince/WinCE.h"

namespace zan::lang {

namespace {

constexpr int kPlatformTypeUnits = 255;
constexpr int kLanguageCodeUnits = 9;
constexpr int32_t kPointerDevicePresent = 1;

struct IntProperty {
  std::u16string_view key;
  int32_t value;
};

// The program's own file name, cut before its last backslash (whole when it has none).
std::u16string programFolder() {
  std::u16string name = wince::moduleFileName();
  size_t cut = name.rfind(u'\\');
  // The backslash goes too: "C:\Games\app.exe" becomes "C:\Games".
  if (cut != std::u16string::npos) name.resize(cut);
  return name;
}

// The device's platform type text; empty when the system cannot tell.
std::u16string platformType() {
  WCHAR buffer[kPlatformTypeUnits] = {};
  if (!SystemParametersInfoW(SPI_GETPLATFORMTYPE, sizeof buffer, buffer, 0)) return u"";
  buffer[kPlatformTypeUnits - 1] = 0;
  return buffer;
}

// The desktop's language as an ISO 639 code ("de"); empty when it names none.
std::u16string desktopLanguage() {
  WCHAR buffer[kLanguageCodeUnits] = {};
  // The size is passed in units, closing 0 included, and a result of 0 means the call failed.
  if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SISO639LANGNAME, buffer, kLanguageCodeUnits) <=
      0) {
    return u"";
  }
  buffer[kLanguageCodeUnits - 1] = 0;
  return buffer;
}

}  // namespace

DStringPtr DSystem::getProperty(DStringPtr key) {
  // The view points into the key's own text, so it is valid only while `key` holds the string.
  std::u16string_view k = key->view();
  if (k == u"file.separator") return new DString(u"\\");
  if (k == u"app.fullpath") return new DString(programFolder());
  if (k == u"archive.name") return new DString(u"game.dat");
  if (k == u"archive.password") return new DString(u"");
  if (k == u"platform.string") return new DString(platformType());
  if (k == u"user.language") {
    std::u16string language = desktopLanguage();
    return language.empty() ? nullptr : new DString(language);
  }
  return nullptr;
}

int32_t DSystem::getIntProperty(DStringPtr key) {
  std::u16string_view k = key->view();
  if (k == u"platform.type") return 2;
  // A desktop always has a pointer, whichever device's keys it emulates.
  if (k == u"input.touchscreen") return kPointerDevicePresent;
  // An empty platform text, the result of a failed query, also gives 0.
  if (k == u"input.softkeys") return platformType() == u"SmartPhone" ? 1 : 0;
  static constexpr IntProperty kFixed[] = {
      {u"input.qwerty", -1},         {u"input.mouse", 0},
      {u"sound.stereo", 1},          {u"sound.bps", 16},
      {u"sound.frequency", 44100},   {u"sound.sfx_channels", 32},
      {u"sound.music_channels", 16},
  };
  // "input.qwerty" is stored as -1, so its result looks the same as that of an unknown key.
  for (const IntProperty& p : kFixed) {
    if (p.key == k) return p.value;
  }
  return -1;
}

int64_t DSystem::currentTimeMillis() {
  return static_cast<int64_t>(wince::tickCount64());
}

uint32_t DSystem::tickCount() {
  return static_cast<uint32_t>(wince::tickCount64());
}

void DSystem::nextStepDueAt(int64_t time) {
  // Clamped before the cast, because a negative time would turn into a huge unsigned one: -1 would
  // lie at the far end of the 64-bit range.
  wince::setNextStepDue(static_cast<uint64_t>(std::max<int64_t>(time, 0)));
}

bool DSystem::waitUntil(int64_t time) {
  return wince::waitUntil(static_cast<uint64_t>(std::max<int64_t>(time, 0)));
}

int32_t DSystem::applicationFolder(char16_t* buffer, int32_t capacity) {
  std::u16string folder = programFolder();
  int32_t length = static_cast<int32_t>(folder.size());
  // Equality does not fit, since the closing 0 needs a unit: length 8 with capacity 8 returns 9. A
  // result above `capacity` therefore means nothing was copied.
  if (length >= capacity) return length + 1;
  folder.copy(buffer, folder.size());
  buffer[length] = 0;
  return length;
}

int32_t DSystem::abs(int32_t x) {
  // Negated as unsigned because -INT32_MIN would overflow a signed integer.
  int32_t negated = static_cast<int32_t>(0u - static_cast<uint32_t>(x));
  return x > negated ? x : negated;
}

}  // namespace zan::lang
