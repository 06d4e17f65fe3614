/*
 * Keeps entries in chains that hang from an array of buckets, each entry storing the hash its key
 * had when it was added. Lookups, replacements and removals pick a bucket with bucketOf and
 * compare the stored hash before asking the key's equals. Adding a new key may first move the
 * entries to a larger array through rehash, while an enumerator holds on to the array it was made
 * with.
 */
#include "common/util/DHashtable.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace zan::util {

using zan::lang::DObjectPtr;

namespace {

constexpr int32_t kPercent = 100;
constexpr int32_t kHashMask = 0x7FFFFFFF;

// Worked in 64 bits because capacity times load factor can pass the 32-bit range, then capped. 11
// buckets at 75 percent give 825 / 100 = 8.
int32_t thresholdOf(int32_t capacity, int32_t loadFactor) {
  int64_t threshold = int64_t{capacity} * loadFactor / kPercent;
  return static_cast<int32_t>(std::min<int64_t>(threshold, std::numeric_limits<int32_t>::max()));
}

}  // namespace

class DHashtable::DEnumerator : public zan::lang::DObject, public DEnumeration {
 public:
  // index_ reads the member buckets_, which is already set because it is declared first; the
  // parameter has been moved from by then.
  DEnumerator(DEntryArrayPtr buckets, bool keys)
      : DEnumeration(this), buckets_(std::move(buckets)), keys_(keys), index_(buckets_->length()) {}

  // Settles entry_ on the next pending entry and leaves it there, so repeated calls skip nothing.
  bool hasMoreElements() override {
    while (entry_.isNull() && index_ > 0) entry_ = buckets_->get(--index_);
    return !entry_.isNull();
  }

  DObjectPtr nextElement() override {
    if (!hasMoreElements()) return nullptr;
    DEntryPtr handed = std::move(entry_);
    // Only the enumerator moves on; the entry handed out keeps its next, as the table may still
    // reach its chain through it.
    entry_ = handed->next;
    return keys_ ? handed->key : handed->value;
  }

 private:
  DEntryArrayPtr buckets_;
  bool keys_;
  DEntryPtr entry_;
  int32_t index_;
};

DHashtable::DEntry::DEntry(int32_t hash, DObjectPtr key, DObjectPtr value, DEntryPtr next)
    : hash(hash), key(std::move(key)), value(std::move(value)), next(std::move(next)) {}

DHashtable::DEntry::~DEntry() {
  DEntryPtr rest = std::move(next);
  // Entries that only the chain holds are taken apart here instead of by their own destructor.
  while (!rest.isNull() && rest->referenceCount() == 1) {
    // The link is taken out before the entry is let go, so its destructor finds no chain left to
    // walk.
    DEntryPtr after = std::move(rest->next);
    rest = std::move(after);
  }
}

DHashtable::DHashtable(int32_t capacity, int32_t loadFactor) {
  if (capacity < 0 || loadFactor <= 0) {
    zan::lang::throwException(zan::lang::kIllegalArgumentException);
  }
  capacity_ = std::max(capacity, int32_t{1});
  loadFactor_ = loadFactor;
  threshold_ = thresholdOf(capacity_, loadFactor_);
  buckets_ = new DEntryArray(capacity_);
}

DObjectPtr DHashtable::get(DObjectPtr key) const {
  int32_t hash = key->hashCode();
  DEntry* entry = find(key, hash);
  return entry != nullptr ? entry->value : nullptr;
}

DObjectPtr DHashtable::get(int32_t key) const {
  for (DEntry* entry = buckets_->rawAt(bucketOf(key)); entry != nullptr;
       entry = entry->next.rawGet()) {
    // A bucket mixes hashes: with 11 buckets, 5 and 16 both land in bucket 5.
    if (entry->hash == key) return entry->value;
  }
  return nullptr;
}

DObjectPtr DHashtable::put(DObjectPtr key, DObjectPtr value) {
  int32_t hash = key->hashCode();
  if (value.isNull()) zan::lang::throwException(zan::lang::kNullPointerException);
  if (DEntry* entry = find(key, hash)) {
    // A known key keeps its first key object and its place in the chain; only the value changes.
    DObjectPtr old = std::move(entry->value);
    entry->value = std::move(value);
    return old;
  }
  // Runs before the bucket is chosen, since rehash changes capacity_. With 11 buckets and
  // threshold 8, the ninth new key grows the table to 23 buckets and threshold 17.
  if (count_ >= threshold_) rehash();
  int32_t bucket = bucketOf(hash);
  buckets_->set(bucket, new DEntry(hash, std::move(key), std::move(value), buckets_->get(bucket)));
  ++count_;
  return nullptr;
}

DObjectPtr DHashtable::remove(DObjectPtr key) {
  int32_t hash = key->hashCode();
  int32_t bucket = bucketOf(hash);
  DEntry* previous = nullptr;
  for (DEntry* entry = buckets_->rawAt(bucket); entry != nullptr;
       previous = entry, entry = entry->next.rawGet()) {
    if (entry->hash != hash || !key->equals(entry->key)) continue;
    // Hold the entry while unlinking; it keeps its own `next`, so an enumerator that has it
    // pending still walks on.
    DEntryPtr removed = entry;
    if (previous == nullptr) {
      buckets_->set(bucket, removed->next);
    } else {
      previous->next = removed->next;
    }
    --count_;
    return removed->value;
  }
  return nullptr;
}

DEnumerationPtr DHashtable::elements() {
  return DEnumerationPtr(new DEnumerator(buckets_, false));
}

DEnumerationPtr DHashtable::keys() {
  return DEnumerationPtr(new DEnumerator(buckets_, true));
}

void DHashtable::clear() {
  // The enumerator has moved past an entry before it is removed.
  DEnumerationPtr all = keys();
  while (all->hasMoreElements()) remove(all->nextElement());
}

int32_t DHashtable::bucketOf(int32_t hash) const {
  // Clearing the sign bit keeps the remainder from going negative: hash -1 becomes 2147483647,
  // which in 11 buckets gives 1.
  return (hash & kHashMask) % capacity_;
}

DHashtable::DEntry* DHashtable::find(DObjectPtr& key, int32_t hash) const {
  for (DEntry* entry = buckets_->rawAt(bucketOf(hash)); entry != nullptr;
       entry = entry->next.rawGet()) {
    if (entry->hash == hash && key->equals(entry->key)) return entry;
  }
  return nullptr;
}

void DHashtable::rehash() {
  int64_t grown =
      std::min<int64_t>(2 * int64_t{capacity_} + 1, std::numeric_limits<int32_t>::max());
  // Allocated before any member changes, so a failed allocation leaves the table as it was.
  DEntryArrayPtr fresh = new DEntryArray(static_cast<int32_t>(grown));
  int32_t oldCapacity = capacity_;
  capacity_ = static_cast<int32_t>(grown);
  threshold_ = thresholdOf(capacity_, loadFactor_);
  for (int32_t i = 0; i < oldCapacity; ++i) {
    DEntryPtr entry = buckets_->get(i);
    while (!entry.isNull()) {
      // Read first, because the entry is about to be relinked at the head of its new bucket's
      // chain.
      DEntryPtr following = entry->next;
      int32_t bucket = bucketOf(entry->hash);
      entry->next = fresh->get(bucket);
      fresh->set(bucket, entry);
      entry = std::move(following);
    }
  }
  buckets_ = std::move(fresh);
}

}  // namespace zan::util
