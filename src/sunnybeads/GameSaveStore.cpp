/*
 * Reads, writes, probes and deletes a store that keeps its data in a single record. Reading and
 * writing let exceptions through to the caller, while probing and deleting absorb the framework's
 * own.
 */
#include "GameSaveStore.h"

#include <string>

#include "SaveFailures.h"
#include "win/microedition/rms/DRecordStore.h"

namespace sunnybeads {

using zan::lang::DbyteArrayPtr;
using zan::lang::DStringPtr;
using zan::microedition::rms::DRecordStore;
using zan::microedition::rms::DRecordStorePtr;

DbyteArrayPtr GameSaveStore::readRecord(DStringPtr storeName) {
  DRecordStorePtr store = DRecordStore::openRecordStore(std::move(storeName), false);
  if (store->getNumRecords() <= 0) return nullptr;
  return store->getRecord(kRecordId);
}

void GameSaveStore::writeRecord(DStringPtr storeName, DbyteArrayPtr bytes) {
  // Copied first, since storeName is moved from before the handler needs the name.
  const std::u16string name(storeName->view());
  try {
    DRecordStorePtr store = DRecordStore::openRecordStore(std::move(storeName), true);
    // Taken before bytes is moved into the call that also needs its length.
    const int32_t length = bytes->length();
    // Record ids start at 1, so the first record added gets kRecordId.
    if (store->getNumRecords() == 0) {
      store->addRecord(std::move(bytes), 0, length);
    } else {
      store->setRecord(kRecordId, std::move(bytes), 0, length);
    }
  } catch (DExceptionBase* raw) {
    zan::lang::CaughtException e(raw);
    if (e->isA(zan::lang::kException)) gamelib::SaveFailures::report(name);
    throw e.release();
  }
}

bool GameSaveStore::holdsRecord(DStringPtr storeName) {
  bool holds = false;
  // A failed open skips the assignment and leaves holds false.
  absorbingFailures([&] {
    holds = DRecordStore::openRecordStore(std::move(storeName), false)->getNumRecords() > 0;
  });
  return holds;
}

void GameSaveStore::deleteStore(DStringPtr storeName) {
  absorbingFailures([&] { DRecordStore::deleteRecordStore(std::move(storeName)); });
}

}  // namespace sunnybeads
