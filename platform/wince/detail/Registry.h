// The registry of the stand-in: HKEY_CURRENT_USER is the folder <config folder>/registry
// (UserFolders.h), each key a folder below it and each value a file holding the value's
// bytes as they stand, so a player can find and back up the saves. Calls answer ERROR_SUCCESS or
// an error code (Errors.h):
// - a key that does not exist: ERROR_NOT_FOUND (1168);
// - a key or value name that could leave its folder (empty, ".", "..", "/", NUL, or a value name
//   beginning with "."), and a value larger than kMaxRegistryValueBytes: ERROR_INVALID_PARAMETER;
// - a value that cannot be read (a folder or anything but a file in its place, an unreadable or
//   oversized file): ERROR_CANTREAD; a value that cannot be written: ERROR_CANTWRITE.
// Values are binary (REG_BINARY). Names are compared exactly, case included. Symbolic links are
// never followed below the registry folder: they are neither keys nor values.
//
// A value is replaced atomically and durably: it is written to a temporary file of the key's
// folder (a name beginning with ".", never a value, that names the writing copy), synced, renamed
// over the value, and the folder synced. When a key is opened, the temporary files that copies no
// longer running left there are removed; another copy's write in flight is left alone.
#pragma once

#include <cstddef>
#include <functional>

#include "wince/detail/WinTypes.h"

using REGSAM = DWORD;
struct FILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
};

inline const HKEY HKEY_CURRENT_USER = reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000001u));
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;
constexpr size_t kMaxRegistryValueBytes = 64 * 1024;

// `subKey` is a path of names separated by "\"; null or empty names `key` itself.
LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM access, HKEY* result);
// Opens the key, creating it and every missing key on its path.
LONG RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR keyClass, DWORD options,
                     REGSAM access, void* security, HKEY* result, DWORD* disposition);
// Removes the key with its values and its subkeys. What a write set aside in them (what stood in a
// value's place and could not be read) is kept: moved into the folder of the key that held the
// removed one, under a name that is no value.
LONG RegDeleteKeyW(HKEY key, LPCWSTR subKey);
// Removes one value; ERROR_FILE_NOT_FOUND when there is none, ERROR_ACCESS_DENIED when something
// other than a value file stands in its place (it is left as it is).
LONG RegDeleteValueW(HKEY key, LPCWSTR name);
// The value names in a fixed order for index 0, 1, ...; ERROR_NO_MORE_ITEMS past the last.
// *nameLength: the buffer's size in units on entry, the name's length without its 0 on success
// (ERROR_MORE_DATA when it does not fit). `type`, `data` and `dataSize` as RegQueryValueExW.
LONG RegEnumValueW(HKEY key, DWORD index, LPWSTR name, DWORD* nameLength, DWORD* reserved,
                   DWORD* type, BYTE* data, DWORD* dataSize);
// The number of values (and of subkeys); every other out-argument answers 0.
LONG RegQueryInfoKeyW(HKEY key, LPWSTR keyClass, DWORD* classLength, DWORD* reserved,
                      DWORD* subKeys, DWORD* maxSubKeyLength, DWORD* maxClassLength, DWORD* values,
                      DWORD* maxValueNameLength, DWORD* maxValueLength, DWORD* securityDescriptor,
                      FILETIME* lastWriteTime);
// Creates or replaces the value; `type` must be REG_BINARY.
LONG RegSetValueExW(HKEY key, LPCWSTR name, DWORD reserved, DWORD type, const BYTE* data,
                    DWORD size);
// *size: the buffer's size on entry, the value's size on success. With no `data` only the size
// (and type) is answered; a buffer too small gets nothing and ERROR_MORE_DATA.
LONG RegQueryValueExW(HKEY key, LPCWSTR name, DWORD* reserved, DWORD* type, BYTE* data,
                      DWORD* size);
LONG RegCloseKey(HKEY key);

namespace wince::testing {
// Called by RegSetValueExW after the temporary file is synced, before the rename; a test that
// ends its (forked) process there leaves what a crash at that moment leaves. Empty: none.
void setRegistryWriteHook(std::function<void()> beforeRename);
}  // namespace wince::testing
