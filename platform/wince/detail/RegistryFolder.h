// The folder operations behind the registry stand-in (rules in Registry.h). Every call
// works relative to an open key folder and never follows a symbolic link below it. Calls answer
// ERROR_SUCCESS or the registry's error code.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "wince/detail/UniqueFd.h"
#include "wince/detail/WinTypes.h"

namespace wince::registry {

// The folder of HKEY_CURRENT_USER, made first when `create` is set.
LONG openRoot(bool create, UniqueFd& root);

// Walks (and with `create`, makes) the key names from `folder`; `folder` becomes the last key.
LONG openPath(UniqueFd& folder, const std::vector<std::string>& names, bool create, bool& created);

// The value names (sorted) and the number of subkeys of a key.
struct KeyContents {
  std::vector<std::string> values;
  DWORD subKeys = 0;
};
LONG listContents(int folder, KeyContents& contents);

LONG readValue(int folder, const std::string& name, std::vector<BYTE>& bytes);
LONG writeValue(int folder, const std::string& name, const BYTE* data, DWORD size);

// Removes the value `name`: ERROR_FILE_NOT_FOUND when nothing stands there, ERROR_ACCESS_DENIED
// for anything but a file.
LONG removeValue(int folder, const std::string& name);

// Removes the key `name` of `folder` with everything below it, but for the copies the registry
// set aside there: those are moved into `folder`, named ".~unreadable.<key>.<their name>", so a
// delete never loses them.
LONG removeKey(int folder, const std::string& name);

// Removes the temporary files that copies no longer running left in the key (Temporaries.h):
// another copy's write in flight is left alone.
void removeStaleTemporaries(int folder);

bool isTemporaryName(std::string_view name);

}  // namespace wince::registry
