// One ranked list of names and scores, kept as record 1 of its record store. Index 0 is the best
// entry; among equal scores the entry added earlier stands higher. Each row is a score followed
// by elements that are carried along unread.
//
// Record: i32 count; count names as data-stream text records; count rows, each a signed byte m
// and m big-endian i32 (the score first). A stored table is installed only when it decodes
// completely with 0 to 100 entries and a score in every row; anything else keeps the table as it
// was.
#pragma once

#include <cstdint>

#include "HiscoreTable.ptr"
#include "win/lang/DObject.h"
#include "win/lang/DString.h"
#include "win/lang/DStringArray.h"
#include "win/lang/DbyteArray.h"
#include "win/lang/DintArray.h"
#include "win/lang/DintArray2d.h"

namespace sunnybeads {

class HiscoreTable : public zan::lang::DObject {
 public:
  static constexpr int32_t kGameEntryCount = 10;
  static constexpr int32_t kMaxStoredEntries = 100;

  HiscoreTable() = default;
  ~HiscoreTable() override;
  const char* getClassName() const override { return "HiscoreTable"; }

  // count entries of the default name, each scoring 0, kept in the named store.
  void reset(zan::lang::DStringPtr storeName, int32_t count, zan::lang::DStringPtr defaultName);
  // Replaces the table with the stored one, when there is a complete one.
  void load();
  void save();

  // Whether the score would enter: some entry scores lower.
  bool isHiscore(int32_t score) const;
  // Enters the row at its rank, below every entry of an equal score; the last entry falls off.
  // A null or empty row, or one that ranks below every entry, enters nothing.
  void insert(zan::lang::DStringPtr name, zan::lang::DintArrayPtr row);
  void add(zan::lang::DStringPtr name, int32_t score);

  // The table as its record.
  zan::lang::DbyteArrayPtr toRecord() const;
  // Installs a stored record when it is complete and valid; answers whether it did.
  bool installRecord(zan::lang::DbyteArrayPtr record);

  int32_t entryCount() const;
  zan::lang::DStringPtr nameAt(int32_t index) const;
  int32_t scoreAt(int32_t index) const;
  // The name as it goes into mark-up text: every "<" written as "&lt;", so that a stored name
  // cannot open a tag.
  zan::lang::DStringPtr markupNameAt(int32_t index) const;
  static zan::lang::DStringPtr escapeForMarkup(zan::lang::DStringPtr text);

  zan::lang::DStringArrayPtr names;
  zan::lang::DintArray2dPtr rows;
  zan::lang::DStringPtr storeName;

 private:
  // A row that can be ranked: present and holding its score.
  static bool isRanked(const zan::lang::DintArray* row);
};

}  // namespace sunnybeads
