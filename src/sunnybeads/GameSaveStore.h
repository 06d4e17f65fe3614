// Record 1 of a record store, as every store of the game keeps its data: added while the store
// is empty, replaced afterwards. Readers never create a store. Failures raise the framework's
// exceptions; the game's loads and saves absorb them.
#pragma once

#include "win/lang/DExceptionBase.h"
#include "win/lang/DString.h"
#include "win/lang/DbyteArray.h"

namespace sunnybeads {

class GameSaveStore {
 public:
  static constexpr int32_t kRecordId = 1;

  // Record 1, or null when the store exists but holds no record. A missing store raises
  // RecordStoreNotFoundException.
  static zan::lang::DbyteArrayPtr readRecord(zan::lang::DStringPtr storeName);
  // Creates the store when needed, then stores the bytes as record 1. A failure is reported
  // (SaveFailures) before it is raised.
  static void writeRecord(zan::lang::DStringPtr storeName, zan::lang::DbyteArrayPtr bytes);
  // Whether the store exists and holds a record; false on any failure.
  static bool holdsRecord(zan::lang::DStringPtr storeName);
  // Deletes the store; a missing one is no failure.
  static void deleteStore(zan::lang::DStringPtr storeName);

  // Runs the body; a framework exception ends it and answers false, anything else goes on.
  template <class Body>
  static bool absorbingFailures(Body&& body) {
    try {
      body();
      return true;
    } catch (DExceptionBase* raw) {
      zan::lang::CaughtException e(raw);
      if (!e->isA(zan::lang::kException)) throw e.release();
      return false;
    }
  }
};

}  // namespace sunnybeads
