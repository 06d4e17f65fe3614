/*
 * Carries out the registry calls on folders and files: an open key is a folder descriptor in a
 * handle table, and a value is a file in that folder. A call first checks the names it was given,
 * then gets a descriptor for the key, and leaves the file work to the functions in
 * wince::registry. That descriptor is the call's own, so closing the key meanwhile does not pull
 * the folder away from it. HKEY_CURRENT_USER is not in the table; its folder is opened afresh for
 * each call.
 */
#include "wince/detail/Registry.h"

#include <fcntl.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "wince/detail/Errors.h"
#include "wince/detail/HandleTable.h"
#include "wince/detail/RegistryFolder.h"
#include "wince/detail/Utf8.h"

using wince::UniqueFd;
namespace folder = wince::registry;

namespace {

constexpr LONG kRefusedName = ERROR_INVALID_PARAMETER;
// Counted in UTF-8 bytes, not in the caller's 16-bit units: 128 letters of two bytes each make 256
// and are refused.
constexpr size_t kMaxNameBytes = 255;
constexpr uintptr_t kFirstKey = 0x2000;

// The open keys by handle, each owning its folder.
using OpenKeys = wince::detail::SharedHandleTable<HKEY, UniqueFd>;

OpenKeys& openKeys() {
  static OpenKeys keys(kFirstKey);
  return keys;
}

// `create` matters only for HKEY_CURRENT_USER, whose folder may not exist yet; any other key
// already has its folder open.
LONG folderOf(HKEY key, bool create, UniqueFd& result) {
  if (key == HKEY_CURRENT_USER) return folder::openRoot(create, result);
  // A descriptor of its own for the key's folder; invalid for an unknown key.
  result = UniqueFd(
      openKeys()
          .read(key, [](const UniqueFd& folder) { return fcntl(folder.get(), F_DUPFD_CLOEXEC, 0); })
          .value_or(-1));
  // A failed duplication is answered like an unknown key.
  return result.valid() ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

// An accepted name is used as a single path component through c_str(), where a NUL would cut it
// short and reach a different file.
bool isAcceptableName(const std::string& name) {
  return !name.empty() && name.size() <= kMaxNameBytes && name != "." && name != ".." &&
         name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
}

// The key names of a "\"-separated path; nullopt when one of them is refused.
std::optional<std::vector<std::string>> keyNamesOf(LPCWSTR path) {
  const std::optional<std::string> text =
      wince::toUtf8(wince::wideView(path), wince::RawBytes::kEscaped);
  if (!text) return std::nullopt;
  std::vector<std::string> names;
  // The bound is <= so that a trailing separator yields an empty last name, which is refused.
  // "A\B" gives A and B, then start = 4 passes the size 3 and the loop ends; "A\" reaches start =
  // 2 with size 2 and fails. Empty text skips the loop and gives no names, meaning the key itself.
  for (size_t start = 0; !text->empty() && start <= text->size();) {
    const size_t end = std::min(text->find('\\', start), text->size());
    names.push_back(text->substr(start, end - start));
    if (!isAcceptableName(names.back())) return std::nullopt;
    start = end + 1;
  }
  return names;
}

// Names beginning with "." are kept for the temporary files and set-aside copies in the same
// folder. front() relies on the check before it having ruled out an empty name.
std::optional<std::string> valueNameOf(LPCWSTR name) {
  std::optional<std::string> text = wince::toUtf8(wince::wideView(name), wince::RawBytes::kEscaped);
  if (!text || !isAcceptableName(*text) || text->front() == '.') return std::nullopt;
  return text;
}

LONG openKey(HKEY key, LPCWSTR subKey, bool create, HKEY* result, bool& created) {
  if (result == nullptr) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  const std::optional<std::vector<std::string>> names = keyNamesOf(subKey);
  if (!names) return kRefusedName;
  UniqueFd at;
  // `at` starts as the folder of `key`, and openPath then replaces it step by step with the folder
  // of the last name.
  LONG status = folderOf(key, create, at);
  if (status == ERROR_SUCCESS) status = folder::openPath(at, *names, create, created);
  if (status != ERROR_SUCCESS) return status;
  folder::removeStaleTemporaries(at.get());
  *result = openKeys().add(std::move(at));
  return ERROR_SUCCESS;
}

// Answers a value into the caller's type, data and size arguments.
LONG answerValue(const std::vector<BYTE>& bytes, DWORD* type, BYTE* data, DWORD* size) {
  if (data != nullptr && size == nullptr) return ERROR_INVALID_PARAMETER;
  if (type != nullptr) *type = REG_BINARY;
  if (size == nullptr) return ERROR_SUCCESS;
  // Must be worked out before *size is overwritten. For a 10-byte value and *size = 4, the caller
  // gets *size = 10, ERROR_MORE_DATA and untouched data, and can retry with a larger buffer.
  const bool fits = bytes.size() <= *size;
  *size = static_cast<DWORD>(bytes.size());
  if (data == nullptr) return ERROR_SUCCESS;
  if (!fits) return ERROR_MORE_DATA;
  std::copy(bytes.begin(), bytes.end(), data);
  return ERROR_SUCCESS;
}

// Reads the whole value even when only its size is asked for, so an unreadable value fails here
// too.
LONG queryValue(int at, const std::string& name, DWORD* type, BYTE* data, DWORD* size) {
  std::vector<BYTE> bytes;
  const LONG status = folder::readValue(at, name, bytes);
  return status == ERROR_SUCCESS ? answerValue(bytes, type, data, size) : status;
}

}  // namespace

LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD, REGSAM, HKEY* result) {
  bool created = false;
  return openKey(key, subKey, false, result, created);
}

LONG RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD, LPWSTR, DWORD, REGSAM, void*, HKEY* result,
                     DWORD* disposition) {
  bool created = false;
  // `created` becomes true when any folder on the path had to be made: with A present and B
  // missing, "A\B" reports a new key. Making the registry's root folder does not count.
  const LONG status = openKey(key, subKey, true, result, created);
  if (status == ERROR_SUCCESS && disposition != nullptr) {
    *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  }
  return status;
}

LONG RegDeleteKeyW(HKEY key, LPCWSTR subKey) {
  std::optional<std::vector<std::string>> names = keyNamesOf(subKey);
  // An empty path would mean `key` itself, which cannot be removed this way.
  if (!names || names->empty()) return kRefusedName;
  // Removal works from the parent folder: for "A\B\C" the path A\B is opened and C removed in it.
  // The name is copied because pop_back destroys the original.
  const std::string last = names->back();
  names->pop_back();
  UniqueFd at;
  bool created = false;
  LONG status = folderOf(key, false, at);
  if (status == ERROR_SUCCESS) status = folder::openPath(at, *names, false, created);
  return status == ERROR_SUCCESS ? folder::removeKey(at.get(), last) : status;
}

LONG RegDeleteValueW(HKEY key, LPCWSTR name) {
  const std::optional<std::string> valueName = valueNameOf(name);
  if (!valueName) return kRefusedName;
  UniqueFd at;
  const LONG status = folderOf(key, false, at);
  return status == ERROR_SUCCESS ? folder::removeValue(at.get(), *valueName) : status;
}

LONG RegEnumValueW(HKEY key, DWORD index, LPWSTR name, DWORD* nameLength, DWORD*, DWORD* type,
                   BYTE* data, DWORD* dataSize) {
  if (name == nullptr || nameLength == nullptr) return ERROR_INVALID_PARAMETER;
  UniqueFd at;
  folder::KeyContents contents;
  LONG status = folderOf(key, false, at);
  // The folder is listed and sorted again on each call, so indexes shift when values change: after
  // deleting value 0, the former value 1 is at index 0. A loop that deletes as it goes should not
  // advance its index.
  if (status == ERROR_SUCCESS) status = folder::listContents(at.get(), contents);
  if (status != ERROR_SUCCESS) return status;
  if (index >= contents.values.size()) return ERROR_NO_MORE_ITEMS;
  const std::string& found = contents.values[index];
  const std::u16string wide = wince::fromUtf8(found);
  // The terminating 0 needs room as well: a 5-unit name takes a buffer of 6. When it does not fit,
  // neither the name nor *nameLength is changed.
  if (wide.size() + 1 > *nameLength) return ERROR_MORE_DATA;
  std::copy(wide.begin(), wide.end(), name);
  name[wide.size()] = 0;
  *nameLength = static_cast<DWORD>(wide.size());
  // Skips reading the file when only the name is wanted, so a value that cannot be read can still
  // be listed. Below, the name is already filled in even if the query then fails.
  if (type == nullptr && data == nullptr && dataSize == nullptr) return ERROR_SUCCESS;
  return queryValue(at.get(), found, type, data, dataSize);
}

LONG RegQueryInfoKeyW(HKEY key, LPWSTR keyClass, DWORD* classLength, DWORD*, DWORD* subKeys,
                      DWORD* maxSubKeyLength, DWORD* maxClassLength, DWORD* values,
                      DWORD* maxValueNameLength, DWORD* maxValueLength, DWORD* securityDescriptor,
                      FILETIME* lastWriteTime) {
  UniqueFd at;
  folder::KeyContents contents;
  LONG status = folderOf(key, false, at);
  if (status == ERROR_SUCCESS) status = folder::listContents(at.get(), contents);
  if (status != ERROR_SUCCESS) return status;
  // Must come before the loop, which sets *classLength to 0 and would hide that the buffer has
  // room.
  if (keyClass != nullptr && classLength != nullptr && *classLength > 0) keyClass[0] = 0;
  // The maximum lengths are answered as 0 rather than measured, so buffers cannot be sized from
  // them.
  for (DWORD* zero : {classLength, maxSubKeyLength, maxClassLength, maxValueNameLength,
                      maxValueLength, securityDescriptor}) {
    if (zero != nullptr) *zero = 0;
  }
  if (lastWriteTime != nullptr) *lastWriteTime = {};
  if (subKeys != nullptr) *subKeys = contents.subKeys;
  if (values != nullptr) *values = static_cast<DWORD>(contents.values.size());
  return ERROR_SUCCESS;
}

LONG RegSetValueExW(HKEY key, LPCWSTR name, DWORD, DWORD type, const BYTE* data, DWORD size) {
  const std::optional<std::string> valueName = valueNameOf(name);
  if (!valueName) return kRefusedName;
  // Null data with size 0 is accepted and stores an empty value. The limit is inclusive: 65536
  // bytes pass, 65537 do not, and readValue accepts the same range.
  if (type != REG_BINARY || size > kMaxRegistryValueBytes || (data == nullptr && size > 0)) {
    return ERROR_INVALID_PARAMETER;
  }
  UniqueFd at;
  // Setting a value never creates the root folder; if that is missing, RegCreateKeyExW has to come
  // first.
  const LONG status = folderOf(key, false, at);
  return status == ERROR_SUCCESS ? folder::writeValue(at.get(), *valueName, data, size) : status;
}

LONG RegQueryValueExW(HKEY key, LPCWSTR name, DWORD*, DWORD* type, BYTE* data, DWORD* size) {
  const std::optional<std::string> valueName = valueNameOf(name);
  if (!valueName) return kRefusedName;
  UniqueFd at;
  const LONG status = folderOf(key, false, at);
  return status == ERROR_SUCCESS ? queryValue(at.get(), *valueName, type, data, size) : status;
}

LONG RegCloseKey(HKEY key) {
  // There is no table entry to drop for this key, so closing it does nothing and it stays usable.
  if (key == HKEY_CURRENT_USER) return ERROR_SUCCESS;
  return openKeys().remove(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}
