// A chained hash table from objects to objects. Keys are hashed with their own hashCode and
// compared with their own equals; the table doubles (plus one) its buckets when an entry is
// added while the count has reached the threshold, capacity x load factor / 100.
//
// Enumerators walk the bucket array of their creation from the last bucket down, each chain
// from its head; they hold what they walk, so changing the table while enumerating never leaves
// them with a dangling entry (the order they then hand out is unspecified).
#pragma once

#include <cstdint>

#include "common/util/DEnumerationPtr.h"
#include "common/util/DHashtable.ptr"
#include "win/lang/DObject.h"
#include "win/lang/DObjectArrayOf.h"

namespace zan::util {

class DHashtable : public zan::lang::DObject {
 public:
  // Every table of the system is made with these.
  static constexpr int32_t kDefaultCapacity = 11;
  static constexpr int32_t kDefaultLoadFactor = 75;  // percent

  class DEntry;
  using DEntryPtr = zan::lang::DCountedPtr<DEntry>;

  // One key-value pair and the rest of its bucket's chain.
  class DEntry : public zan::lang::DObject {
   public:
    DEntry(int32_t hash, zan::lang::DObjectPtr key, zan::lang::DObjectPtr value, DEntryPtr next);
    // Unlinks the chain behind it one entry at a time, so long chains do not recurse.
    ~DEntry() override;

    int32_t hash;
    zan::lang::DObjectPtr key;
    zan::lang::DObjectPtr value;
    DEntryPtr next;
  };

  class DEntryArray : public zan::lang::DElementArray<DEntry> {
   public:
    using DElementArray::DElementArray;
  };
  using DEntryArrayPtr = zan::lang::DCountedPtr<DEntryArray>;

  // A negative capacity or a load factor of 0 or less raises IllegalArgumentException; a
  // capacity of 0 becomes 1.
  DHashtable(int32_t capacity, int32_t loadFactor);

  int32_t size() const { return count_; }
  int32_t capacity() const { return capacity_; }
  int32_t threshold() const { return threshold_; }

  // The value stored for the key, or null. A null key raises NullPointerException.
  zan::lang::DObjectPtr get(zan::lang::DObjectPtr key) const;
  // The first entry of the integer's bucket whose stored hash is the integer; keys are not
  // compared. For tables keyed by DInteger, whose hash code is its value.
  zan::lang::DObjectPtr get(int32_t key) const;
  // Stores the value for the key and hands back the value it replaces, or null. A null key or
  // value raises NullPointerException before anything changes.
  zan::lang::DObjectPtr put(zan::lang::DObjectPtr key, zan::lang::DObjectPtr value);
  // Removes the key's entry and hands back its value, or null when absent. A null key raises
  // NullPointerException.
  zan::lang::DObjectPtr remove(zan::lang::DObjectPtr key);
  DEnumerationPtr elements();
  DEnumerationPtr keys();
  void clear();

 private:
  class DEnumerator;

  int32_t bucketOf(int32_t hash) const;
  // The entry whose stored hash and key match, or null.
  DEntry* find(zan::lang::DObjectPtr& key, int32_t hash) const;
  void rehash();

  DEntryArrayPtr buckets_;
  int32_t capacity_;
  int32_t count_ = 0;
  int32_t loadFactor_;
  int32_t threshold_;
};

}  // namespace zan::util
