// System services of the stand-in: the program's own file name and the platform type.
#pragma once

#include <optional>
#include <string>

#include "wince/detail/WinTypes.h"

constexpr UINT SPI_GETPLATFORMTYPE = 257;

// The full file name of the running program in the device's "\" form ("\opt\game\sunnybeads"
// for /opt/game/sunnybeads). Every module handle names the program itself. Copies the name and
// its terminating 0 and returns its length; a buffer of `size` units too small for it takes the
// first size - 1 units, the answer is `size` and the last error ERROR_INSUFFICIENT_BUFFER, so a
// caller can retry with a larger buffer. The name is not limited to 260 units.
DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size);

// SPI_GETPLATFORMTYPE only: copies "PocketPC", or "SmartPhone" when the environment variable
// SUNNYBEADS_PLATFORM is exactly "SmartPhone", into `buffer` (`param` = its size in bytes).
// FALSE with ERROR_INSUFFICIENT_BUFFER when it does not fit, ERROR_INVALID_PARAMETER otherwise.
BOOL SystemParametersInfoW(UINT action, UINT param, void* buffer, UINT winIni);

namespace wince {

// The module file name in full, "\" form; empty when the system cannot tell it.
std::u16string moduleFileName();

// The program's own path and folder as POSIX paths ("/opt/game/sunnybeads", "/opt/game").
std::string modulePath();
std::string programFolder();

// The program folder as the framework names it ("app.fullpath": the module file name cut before
// its last "\") and the POSIX folder that name stands for, cut at the same place. The two differ
// beyond their separators only when the POSIX path itself holds a "\" ("/tmp/a\b" is
// "\tmp\a\b"), which only this pair can tell apart from a separator.
struct ProgramFolderNames {
  std::u16string device;
  std::u16string posix;
};
ProgramFolderNames programFolderNames();

namespace testing {
// Makes the stand-ins take `path` as the program's own path; nullopt returns to the real one.
void setModulePath(std::optional<std::string> path);
// The path set by setModulePath, or nullopt while the real one is used.
std::optional<std::string> modulePath();
}  // namespace testing

}  // namespace wince
