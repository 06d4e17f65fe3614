#include "win/microedition/rms/DRecordStore.h"

#include <string>

#include "win/microedition/midlet/DMIDlet.h"
#include "wince/WinCE.h"

namespace zan::microedition::rms {

using namespace zan::lang;

namespace {

constexpr DWORD kValueNameUnits = 64;
constexpr LONG kErrorNotFound = 1168;

std::u16string recordName(int32_t id) {
  std::string digits = std::to_string(id);
  return std::u16string(digits.begin(), digits.end());
}

// A value name read the way "%d" reads it: blanks, a sign, digits; anything else counts as 0.
int64_t parseRecordName(const char16_t* name) {
  const char16_t* p = name;
  while (*p == u' ' || *p == u'\t' || *p == u'\n' || *p == u'\r' || *p == u'\f' || *p == u'\v') ++p;
  bool negative = false;
  if (*p == u'+' || *p == u'-') negative = *p++ == u'-';
  int64_t value = 0;
  for (; *p >= u'0' && *p <= u'9'; ++p) {
    value = value * 10 + (*p - u'0');
    if (value > INT32_MAX + 1LL) break;  // beyond any id; the caller refuses it
  }
  return negative ? -value : value;
}

}  // namespace

DRecordStorePtr DRecordStore::openRecordStore(DStringPtr name, bool createIfNecessary) {
  if (name.isNull()) throwException(kIllegalArgumentException);
  DStringPtr path = keyPath(name);
  DRecordStorePtr store = new DRecordStore(std::move(name));
  LONG result = RegOpenKeyExW(HKEY_CURRENT_USER, path->chars(), 0, 0, &store->key_);
  if (result != static_cast<LONG>(ERROR_SUCCESS) && createIfNecessary) {
    DWORD disposition = 0;
    result = RegCreateKeyExW(HKEY_CURRENT_USER, path->chars(), 0, nullptr, 0, 0, nullptr,
                             &store->key_, &disposition);
  }
  if (result != static_cast<LONG>(ERROR_SUCCESS)) {
    store->key_ = nullptr;
    throwException(result == kErrorNotFound ? kRecordStoreNotFoundException
                                            : kRecordStoreException);
  }
  return store;
}

void DRecordStore::deleteRecordStore(DStringPtr name) {
  DStringPtr path = keyPath(std::move(name));
  if (RegDeleteKeyW(HKEY_CURRENT_USER, path->chars()) != static_cast<LONG>(ERROR_SUCCESS)) {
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
  path += application.isNull() ? u"null" : application->view();
  path += u"\\";
  path += name->view();
  return new DString(std::move(path));
}

HKEY DRecordStore::openKey() {
  if (key_ == nullptr) throwException(kRecordStoreNotOpenException);
  return key_;
}

int32_t DRecordStore::getNextRecordID() {
  if (key_ == nullptr) return 1;
  int64_t largest = 0;
  for (DWORD index = 0;; ++index) {
    WCHAR name[kValueNameUnits + 1] = {};
    DWORD length = kValueNameUnits;
    LONG result = RegEnumValueW(key_, index, name, &length, nullptr, nullptr, nullptr, nullptr);
    if (result == static_cast<LONG>(ERROR_MORE_DATA)) continue;  // a name too long to be an id
    if (result != static_cast<LONG>(ERROR_SUCCESS)) break;
    int64_t id = parseRecordName(name);
    if (id > largest) largest = id;
  }
  if (largest >= INT32_MAX) throwException(kRecordStoreFullException);
  return static_cast<int32_t>(largest + 1);
}

int32_t DRecordStore::getNumRecords() {
  DWORD values = 0;
  if (key_ == nullptr ||
      RegQueryInfoKeyW(key_, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr,
                       nullptr, nullptr, nullptr) != static_cast<LONG>(ERROR_SUCCESS)) {
    throwException(kRecordStoreNotOpenException);
  }
  return static_cast<int32_t>(values);
}

int32_t DRecordStore::bytesToWrite(const DbyteArrayPtr& data, int32_t offset, int32_t numBytes) {
  int32_t length = data->length() > 0 ? data->length() : 0;
  if (offset < 0 || numBytes < 0 || offset > length) throwException(kRecordStoreException);
  return numBytes < length - offset ? numBytes : length - offset;
}

int32_t DRecordStore::addRecord(DbyteArrayPtr data, int32_t offset, int32_t numBytes) {
  if (data.isNull()) return getNextRecordID();
  HKEY key = openKey();
  int32_t count = bytesToWrite(data, offset, numBytes);
  int32_t id = getNextRecordID();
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
  if (RegQueryValueExW(key, recordName(id).c_str(), nullptr, &type, nullptr, &size) !=
      ERROR_SUCCESS) {
    throwException(kRecordStoreException);
  }
  return static_cast<int32_t>(size);
}

DbyteArrayPtr DRecordStore::getRecord(int32_t id) {
  int32_t size = getRecordSize(id);
  DbyteArrayPtr record = new DbyteArray(size);
  DWORD type = 0;
  DWORD filled = static_cast<DWORD>(size);
  if (RegQueryValueExW(key_, recordName(id).c_str(), nullptr, &type, record->data(), &filled) !=
          ERROR_SUCCESS ||
      filled != static_cast<DWORD>(size)) {
    throwException(kRecordStoreException);
  }
  return record;
}

}  // namespace zan::microedition::rms
