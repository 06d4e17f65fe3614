// The user's locale: which language the desktop asks programs to speak.
#pragma once

#include <string>

#include "wince/detail/WinTypes.h"

using LCID = DWORD;
using LCTYPE = DWORD;

constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
constexpr LCTYPE LOCALE_SISO639LANGNAME = 0x0059;

// LOCALE_USER_DEFAULT with LOCALE_SISO639LANGNAME only: copies the desktop's language as a
// lower-case ISO 639 code ("de") and its terminating 0 into `data` and answers the units copied;
// with `units` 0 answers the units needed and copies nothing. 0 with ERROR_NOT_FOUND when the
// desktop names no language (the C locale), ERROR_INSUFFICIENT_BUFFER when it does not fit,
// ERROR_INVALID_PARAMETER for anything else asked.
int GetLocaleInfoW(LCID locale, LCTYPE type, LPWSTR data, int units);

namespace wince {

// The language of the first of LANGUAGE (its first entry that is not empty), LC_ALL, LC_MESSAGES
// and LANG that is set and not empty, as gettext reads them; when none is, the first of SDL's
// preferred locales. "de_DE.UTF-8" and "de" give "de"; C, POSIX and anything that is not a language
// code give "".
std::string desktopLanguage();

// The language code a locale name begins with, lower-case ("pt" for "pt_BR.UTF-8@euro"), or ""
// when the name does not begin with one (C, POSIX, C.UTF-8, a path).
std::string languageOfLocale(const std::string& locale);

}  // namespace wince
