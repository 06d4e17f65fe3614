/*
 * Answers a Windows locale query from the desktop's settings. GetLocaleInfoW checks its arguments,
 * asks desktopLanguage for a code and copies it out. desktopLanguage takes a locale name from the
 * environment, or from SDL when that yields none, and languageOfLocale cuts the name down to its
 * code. Nothing is cached, so each valid query reads the settings again.
 */
#include "wince/detail/Locale.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "wince/detail/Errors.h"

namespace {

// The variables gettext reads, most important first; LANGUAGE is a list separated by colons.
constexpr const char* kLocaleVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
constexpr size_t kShortestCode = 2;
constexpr size_t kLongestCode = 3;

std::string firstSetLocale() {
  for (const char* name : kLocaleVariables) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') continue;
    const std::string list = value;
    const size_t start = list.find_first_not_of(':');
    if (start == std::string::npos) continue;
    // For ":de_DE:en" start is 1 and the next colon is at 6, so 5 characters are taken. With no
    // further colon the count is larger than the rest, and substr stops at the end.
    return list.substr(start, list.find(':', start) - start);
  }
  return {};
}

std::string firstPreferredLocale() {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (locales == nullptr) return {};
  std::string language = locales[0].language != nullptr ? locales[0].language : "";
  SDL_free(locales);
  return language;
}

bool isAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

int GetLocaleInfoW(LCID locale, LCTYPE type, LPWSTR data, int units) {
  if (locale != LOCALE_USER_DEFAULT || type != LOCALE_SISO639LANGNAME || units < 0 ||
      (units > 0 && data == nullptr)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::string language = wince::desktopLanguage();
  if (language.empty()) {
    SetLastError(ERROR_NOT_FOUND);
    return 0;
  }
  const int needed = static_cast<int>(language.size()) + 1;
  if (units == 0) return needed;
  if (units < needed) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::copy(language.begin(), language.end(), data);
  data[language.size()] = 0;
  return needed;
}

namespace wince {

std::string desktopLanguage() {
  std::string locale = firstSetLocale();
  // A variable set to "C" still counts as found: SDL is not asked and the result is empty.
  if (locale.empty()) locale = firstPreferredLocale();
  return languageOfLocale(locale);
}

std::string languageOfLocale(const std::string& locale) {
  const size_t end = locale.find_first_of("_.@-");
  std::string code = locale.substr(0, end);
  if (code.size() < kShortestCode || code.size() > kLongestCode ||
      !std::all_of(code.begin(), code.end(), isAsciiLetter)) {
    return {};
  }
  // Only ASCII letters get this far, so setting bit 0x20 turns 'D' (0x44) into 'd' (0x64) and
  // leaves lower case alone.
  std::transform(code.begin(), code.end(), code.begin(),
                 [](char c) { return static_cast<char>(c | 0x20); });
  return code;
}

}  // namespace wince
