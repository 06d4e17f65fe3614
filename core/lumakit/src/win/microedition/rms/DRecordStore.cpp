/*
 * Stores records as binary values in the registry, with one key per store under the current user
 * and the record id in decimal as the value name. Opening or deleting a store builds the key path
 * from the host application's name, so the host must be registered first. Enumeration is the
 * common base: counting, choosing the next id and deleting a store all walk the key's values and
 * pass over names that are not ids. The store object owns its key handle, and its destructor
 * closes it.
 */
#include "win/microedition/rms/DRecordStore.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "win/microedition/midlet/DMIDlet.h"
#include "wince/WinCE.h"

namespace zan::microedition::rms {

using namespace zan::lang;

namespace {

// An id has at most 10 digits, so a name that overflows this buffer cannot be a record and can be
// skipped unread.
constexpr DWORD kValueNameUnits = 64;
constexpr LONG kErrorNotFound = 1168;

std::u16string recordName(int32_t id) {
  std::string digits = std::to_string(id);
  return std::u16string(digits.begin(), digits.end());
}

// The id a value name stands for when it is a record's name: the decimal digits of an id, 1 to
// 2^31 - 1, as recordName writes them (no sign, blank or leading zero); 0 for any other value.
int32_t recordIdOf(std::u16string_view name) {
  // Ten digits at most keep the sum well inside 64 bits. "2147483648" passes this test and is
  // turned down by the final comparison, while "007" fails here on its first unit.
  if (name.empty() || name.size() > 10 || name.front() < u'1' || name.front() > u'9') return 0;
  int64_t value = 0;
  for (char16_t unit : name) {
    if (unit < u'0' || unit > u'9') return 0;
    value = value * 10 + (unit - u'0');
  }
  return value <= INT32_MAX ? static_cast<int32_t>(value) : 0;
}

}  // namespace

DRecordStorePtr DRecordStore::openRecordStore(DStringPtr name, bool createIfNecessary) {
  if (name.isNull()) throwException(kIllegalArgumentException);
  // The path has to be built before name is moved into the store object.
  DStringPtr path = keyPath(name);
  DRecordStorePtr store = new DRecordStore(std::move(name));
  LONG result = RegOpenKeyExW(HKEY_CURRENT_USER, path->chars(), 0, 0, &store->key_);
  if (result != static_cast<LONG>(ERROR_SUCCESS) && createIfNecessary) {
    DWORD disposition = 0;
    result = RegCreateKeyExW(HKEY_CURRENT_USER, path->chars(), 0, nullptr, 0, 0, nullptr,
                             &store->key_, &disposition);
  }
  if (result != static_cast<LONG>(ERROR_SUCCESS)) {
    // A null handle keeps the destructor from closing a key that was never opened.
    store->key_ = nullptr;
    throwException(result == kErrorNotFound ? kRecordStoreNotFoundException
                                            : kRecordStoreException);
  }
  return store;
}

void DRecordStore::deleteRecordStore(DStringPtr name) {
  DStringPtr path = keyPath(name);
  DRecordStorePtr store = new DRecordStore(std::move(name));
  if (RegOpenKeyExW(HKEY_CURRENT_USER, path->chars(), 0, 0, &store->key_) !=
      static_cast<LONG>(ERROR_SUCCESS)) {
    store->key_ = nullptr;
    throwException(kRecordStoreNotFoundException);
  }
  // Only the records go: whatever else stands in the store's folder (a player's copy of a
  // record) is not the store's, and with it the folder stays.
  std::vector<std::u16string> records;
  // The names are collected first because deleting values during the enumeration would shift the
  // indices and skip records.
  store->forEachRecord([&](int32_t, const std::u16string& value) { records.push_back(value); });
  bool removed = true;
  for (const std::u16string& record : records) {
    // The delete stands left of the && so that it still runs for the remaining records after one
    // has failed.
    removed = RegDeleteValueW(store->key_, record.c_str()) == ERROR_SUCCESS && removed;
  }
  DWORD values = 0;
  DWORD subKeys = 0;
  // A failed query counts as not empty, so the key is then left in place.
  const bool empty =
      RegQueryInfoKeyW(store->key_, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &values,
                       nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS &&
      values == 0 && subKeys == 0;
  if (!removed || (empty && RegDeleteKeyW(HKEY_CURRENT_USER, path->chars()) != ERROR_SUCCESS)) {
    throwException(kRecordStoreNotFoundException);
  }
}

DRecordStore::~DRecordStore() {
  if (key_ != nullptr) RegCloseKey(key_);
  name_.release();
}

DStringPtr DRecordStore::keyPath(DStringPtr name) {
  using zan::microedition::midlet::DMIDlet;
  DStringPtr application = DMIDlet::getCurrentAppProperty(new DString(u"app.name"));
  std::u16string path = u"Software\\Fablemill\\";
  // Stores of an application without a name share a folder literally called "null".
  path += application.isNull() ? u"null" : application->view();
  path += u"\\";
  path += name->view();
  return new DString(std::move(path));
}

HKEY DRecordStore::openKey() {
  if (key_ == nullptr) throwException(kRecordStoreNotOpenException);
  return key_;
}

// Answers true once the values run out and false on any other error, by which time some records
// may already have been visited. The visitor must not add or delete values, since the walk goes by
// index.
template <class Visit>
bool DRecordStore::forEachRecord(Visit visit) {
  for (DWORD index = 0;; ++index) {
    WCHAR name[kValueNameUnits + 1] = {};
    // The call overwrites length with the units it stored, so it is reset on each pass.
    DWORD length = kValueNameUnits;
    LONG result = RegEnumValueW(key_, index, name, &length, nullptr, nullptr, nullptr, nullptr);
    if (result == static_cast<LONG>(ERROR_MORE_DATA)) continue;  // a name too long to be an id
    if (result == static_cast<LONG>(ERROR_NO_MORE_ITEMS)) return true;
    if (result != static_cast<LONG>(ERROR_SUCCESS)) return false;
    const std::u16string value(name, length);
    if (const int32_t id = recordIdOf(value); id > 0) visit(id, value);
  }
}

// One above the largest id in use, so gaps are not filled: ids 1, 2 and 5 give 6, and a store
// without records gives 1.
int32_t DRecordStore::getNextRecordID() {
  if (key_ == nullptr) return 1;
  int32_t largest = 0;
  forEachRecord([&](int32_t id, const std::u16string&) { largest = std::max(largest, id); });
  if (largest == INT32_MAX) throwException(kRecordStoreFullException);
  return largest + 1;
}

int32_t DRecordStore::getNumRecords() {
  int32_t records = 0;
  if (key_ == nullptr || !forEachRecord([&](int32_t, const std::u16string&) { ++records; })) {
    throwException(kRecordStoreNotOpenException);
  }
  return records;
}

// Clamps the count to what the array holds past offset: length 10, offset 4 and numBytes 20 give
// 6. Comparing with length - offset avoids the overflow that offset + numBytes could cause. An
// offset equal to length is accepted and gives 0.
int32_t DRecordStore::bytesToWrite(const DbyteArrayPtr& data, int32_t offset, int32_t numBytes) {
  int32_t length = data->length() > 0 ? data->length() : 0;
  if (offset < 0 || numBytes < 0 || offset > length) throwException(kRecordStoreException);
  return numBytes < length - offset ? numBytes : length - offset;
}

int32_t DRecordStore::addRecord(DbyteArrayPtr data, int32_t offset, int32_t numBytes) {
  // Null data writes nothing and only answers the id the next record would get, even when no key
  // is open.
  if (data.isNull()) return getNextRecordID();
  HKEY key = openKey();
  int32_t count = bytesToWrite(data, offset, numBytes);
  int32_t id = getNextRecordID();
  // An empty record is still written as a value of size 0, so it exists and is counted.
  const BYTE* bytes = count > 0 ? data->data() + offset : nullptr;
  if (RegSetValueExW(key, recordName(id).c_str(), 0, REG_BINARY, bytes,
                     static_cast<DWORD>(count)) != static_cast<LONG>(ERROR_SUCCESS)) {
    throwException(kRecordStoreException);
  }
  return id;
}

void DRecordStore::setRecord(int32_t id, DbyteArrayPtr data, int32_t offset, int32_t numBytes) {
  HKEY key = openKey();
  int32_t count = bytesToWrite(data, offset, numBytes);
  if (id <= 0) throwException(kInvalidRecordIDException);
  std::u16string name = recordName(id);
  DWORD type = 0;
  // Only an absent record is refused: one that is there but cannot be read (damaged, too large)
  // is replaced by the new bytes, or it would block every later save of the store.
  if (RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, nullptr) ==
      static_cast<LONG>(ERROR_FILE_NOT_FOUND)) {
    throwException(kInvalidRecordIDException);
  }
  const BYTE* bytes = count > 0 ? data->data() + offset : nullptr;
  if (RegSetValueExW(key, name.c_str(), 0, REG_BINARY, bytes, static_cast<DWORD>(count)) !=
      ERROR_SUCCESS) {
    throwException(kRecordStoreException);
  }
}

int32_t DRecordStore::getRecordSize(int32_t id) {
  HKEY key = openKey();
  DWORD type = 0;
  DWORD size = 0;
  // With no data buffer the query answers only the size in bytes.
  if (RegQueryValueExW(key, recordName(id).c_str(), nullptr, &type, nullptr, &size) !=
      ERROR_SUCCESS) {
    throwException(kRecordStoreException);
  }
  return static_cast<int32_t>(size);
}

DbyteArrayPtr DRecordStore::getRecord(int32_t id) {
  // This call also raises the exception for a closed store, which is why key_ is used directly
  // below.
  int32_t size = getRecordSize(id);
  DbyteArrayPtr record = new DbyteArray(size);
  DWORD type = 0;
  DWORD filled = static_cast<DWORD>(size);
  // The size is compared again because the value may change between the two queries; a mismatch
  // raises an exception instead of returning a partly filled array.
  if (RegQueryValueExW(key_, recordName(id).c_str(), nullptr, &type, record->data(), &filled) !=
          ERROR_SUCCESS ||
      filled != static_cast<DWORD>(size)) {
    throwException(kRecordStoreException);
  }
  return record;
}

}  // namespace zan::microedition::rms
