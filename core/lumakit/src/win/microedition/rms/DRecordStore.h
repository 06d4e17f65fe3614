// A named store of numbered binary records kept in the registry: the key
// "Software\Fablemill\" + application name + "\" + store name under HKEY_CURRENT_USER, one
// binary value per record, named by its id in decimal. Only values named exactly so ("1", never
// "01" or "1.bak") are records; any other value of the key is no record and is left alone. The
// key closes with the last pointer.
#pragma once

#include <cstdint>

#include "win/lang/DObject.h"
#include "win/lang/DString.h"
#include "win/lang/DbyteArray.h"
#include "win/microedition/rms/DRecordStore.ptr"
#include "wince/WinCE.h"

namespace zan::microedition::rms {

class DRecordStore : public zan::lang::DObject {
 public:
  // Raises IllegalArgumentException for a null name, RecordStoreNotFoundException when the
  // store does not exist (and is not to be created), RecordStoreException for other failures.
  static DRecordStorePtr openRecordStore(zan::lang::DStringPtr name, bool createIfNecessary);
  // Removes the store's records, and the store itself when nothing else is left in it (values
  // that are no records are kept, and with them the store); any failure raises
  // RecordStoreNotFoundException.
  static void deleteRecordStore(zan::lang::DStringPtr name);

  ~DRecordStore() override;

  // 1 + the largest id present (1 for an empty store); RecordStoreFullException past the
  // 32-bit range.
  int32_t getNextRecordID();
  int32_t getNumRecords();
  // Writes min(numBytes, length - offset) bytes as a new record and answers its id; a null
  // array writes nothing and answers the next id.
  int32_t addRecord(zan::lang::DbyteArrayPtr data, int32_t offset, int32_t numBytes);
  // Replaces an existing record; InvalidRecordIDException when there is none.
  void setRecord(int32_t id, zan::lang::DbyteArrayPtr data, int32_t offset, int32_t numBytes);
  int32_t getRecordSize(int32_t id);
  zan::lang::DbyteArrayPtr getRecord(int32_t id);

 private:
  explicit DRecordStore(zan::lang::DStringPtr name) : name_(std::move(name)) {}

  static zan::lang::DStringPtr keyPath(zan::lang::DStringPtr name);
  HKEY openKey();
  // Calls visit(id, value name) for each record; false when the key could not be listed.
  template <class Visit>
  bool forEachRecord(Visit visit);
  // The byte count to write from the array, checking offset and count.
  static int32_t bytesToWrite(const zan::lang::DbyteArrayPtr& data, int32_t offset,
                              int32_t numBytes);

  zan::lang::DStringPtr name_;
  HKEY key_ = nullptr;
};

}  // namespace zan::microedition::rms
