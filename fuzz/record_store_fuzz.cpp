// Puts arbitrary bytes into the registry stand-in's folder of one record store and reads them
// through the record store. The first byte picks what the value is (a file of the given bytes,
// one above the registry's size limit, a folder, a symbolic link), the second the length of the
// value's name, then come the name's bytes (a name of any bytes but "/" and NUL, which no file
// name can hold) and the value's bytes; a record "1" is beside it. Enumeration, size and get
// may refuse with a record-store exception only, and must agree with each other.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/RecordFolders.h"
#include "support/Survives.h"
#include "win/lang/DString.h"
#include "win/microedition/rms/DRecordStore.h"
#include "wince/WinCE.h"

using fuzzing::check;
using fuzzing::survives;
using zan::lang::DString;
using zan::lang::kRecordStoreException;
using zan::microedition::rms::DRecordStore;
using zan::microedition::rms::DRecordStorePtr;

namespace {

constexpr size_t kMaxInput = 1 << 12;
constexpr char16_t kStore[] = u"fuzz";
constexpr uint8_t kGoodRecord[] = {'o', 'k'};

enum class ValueKind { kFile, kOversizedFile, kFolder, kLink };

std::string fileNameOf(const uint8_t* bytes, size_t size) {
  std::string name;
  for (size_t i = 0; i < size; ++i) {
    if (bytes[i] != '/' && bytes[i] != '\0') name.push_back(static_cast<char>(bytes[i]));
  }
  return name == "." || name == ".." ? std::string() : name;
}

void placeValue(const std::filesystem::path& file, ValueKind kind, const uint8_t* data,
                size_t size) {
  std::error_code ignored;
  switch (kind) {
    case ValueKind::kFile:
      fuzzing::writeFile(file, data, size);
      break;
    case ValueKind::kOversizedFile:
      fuzzing::writeFile(file, data, size);
      std::filesystem::resize_file(file, kMaxRegistryValueBytes + 1 + size, ignored);
      break;
    case ValueKind::kFolder:
      std::filesystem::create_directory(file, ignored);
      break;
    case ValueKind::kLink:
      std::filesystem::create_symlink(file.parent_path() / "1", file, ignored);
      break;
  }
}

// The ids worth asking for: the edges, and the name read as a decimal number.
std::vector<int32_t> idsToAsk(const std::string& name) {
  std::vector<int32_t> ids = {INT32_MIN, -1, 0, 1, 2, INT32_MAX};
  int64_t value = 0;
  bool digits = !name.empty() && name.size() <= 10;
  for (char c : name) {
    digits = digits && c >= '0' && c <= '9';
    if (digits) value = value * 10 + (c - '0');
  }
  if (digits && value <= INT32_MAX) ids.push_back(static_cast<int32_t>(value));
  return ids;
}

void readBack(DRecordStore& store, const std::vector<int32_t>& ids) {
  int32_t count = 0;
  int32_t next = 1;
  const bool counted = survives([&] { count = store.getNumRecords(); }, kRecordStoreException);
  const bool numbered = survives([&] { next = store.getNextRecordID(); }, kRecordStoreException);
  if (counted) check(count >= 1);  // record "1" at least
  if (numbered) check(next >= 2);
  for (int32_t id : ids) {
    int32_t size = -1;
    zan::lang::DbyteArrayPtr record;
    const bool sized = survives([&] { size = store.getRecordSize(id); }, kRecordStoreException);
    const bool got = survives([&] { record = store.getRecord(id); }, kRecordStoreException);
    if (sized) check(size >= 0 && static_cast<size_t>(size) <= kMaxRegistryValueBytes);
    if (got) {
      check(!record.isNull() && (!sized || record->length() == size));
      if (numbered) check(id < next);
    }
    if (id == 1) {
      check(sized && got && record->length() == static_cast<int32_t>(sizeof kGoodRecord));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2 || size > kMaxInput) return 0;
  static const std::filesystem::path folder = fuzzing::storeFolder(kStore);
  fuzzing::emptyFolder(folder);
  fuzzing::writeFile(folder / "1", kGoodRecord, sizeof kGoodRecord);
  const ValueKind kind = static_cast<ValueKind>(data[0] % 4);
  const size_t nameLength = std::min<size_t>(data[1], size - 2);
  const std::string name = fileNameOf(data + 2, nameLength);
  if (!name.empty() && name != "1" && name.size() < 256) {
    placeValue(folder / name, kind, data + 2 + nameLength, size - 2 - nameLength);
  }
  DRecordStorePtr store;
  if (!survives([&] { store = DRecordStore::openRecordStore(new DString(kStore), false); },
                kRecordStoreException)) {
    fuzzing::finding();  // the store's folder is there
  }
  readBack(*store, idsToAsk(name));
  return 0;
}
