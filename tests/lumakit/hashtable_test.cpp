/*
 * Checks the hash table through its public calls, with integer keys chosen so that bucket, chain
 * position and growth step can be worked out by hand. The helpers wrap integers as objects, unwrap
 * results, and empty an enumeration into a plain vector, so a test can compare whole key or value
 * sequences at once. Many tests rest on the default table having 11 buckets, where keys that
 * differ by a multiple of 11 share a chain. Tests that compare unsorted sequences therefore also
 * pin the walking order: last bucket first, newest entry of a chain first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "common/util/DHashtable.h"
#include "lumakit/support/FrameworkTestSupport.h"
#include "win/lang/DInteger.h"
#include "win/lang/DString.h"

using namespace zan::lang;
using zan::util::DEnumerationPtr;
using zan::util::DHashtable;
using zan::util::DHashtablePtr;

namespace {

using test_support::codeOf;

using test_support::number;
// There is no null check here, so a lookup that ought to miss is tested with isNull instead of
// being passed through this helper.
int32_t valueOf(const DObjectPtr& object) {
  return staticCast<DInteger>(object)->intValue();
}

// Gives 11 buckets and a threshold of 8; the bucket and growth numbers in the tests below depend
// on both.
DHashtablePtr standardTable() {
  return new DHashtable(DHashtable::kDefaultCapacity, DHashtable::kDefaultLoadFactor);
}

// Uses the enumeration up and keeps its order, so the result can pin the walk itself. Sort it
// first where order is not the point.
std::vector<int32_t> drain(DEnumerationPtr enumeration) {
  std::vector<int32_t> values;
  while (enumeration->hasMoreElements()) values.push_back(valueOf(enumeration->nextElement()));
  return values;
}

// Takes its argument by value, so the caller's vector keeps its order.
std::vector<int32_t> sorted(std::vector<int32_t> values) {
  std::sort(values.begin(), values.end());
  return values;
}

}  // namespace

TEST(DHashtableConstruction, KeepsCapacityAndLoadFactor) {
  struct Case {
    int32_t capacity, loadFactor;
    int32_t expectedCapacity, expectedThreshold;
  };
  // The threshold is capacity * loadFactor / 100, rounded down: 11 * 75 / 100 gives 8, and 7 * 200
  // / 100 gives 14, more entries than buckets. A capacity of 0 is raised to 1, whose threshold
  // rounds down to 0.
  const Case cases[] = {{11, 75, 11, 8}, {0, 75, 1, 0}, {100, 50, 100, 50}, {7, 200, 7, 14}};
  for (const Case& c : cases) {
    DHashtablePtr table = new DHashtable(c.capacity, c.loadFactor);
    EXPECT_EQ(table->capacity(), c.expectedCapacity);
    EXPECT_EQ(table->threshold(), c.expectedThreshold);
    EXPECT_EQ(table->size(), 0);
  }
  struct Refused {
    int32_t capacity, loadFactor;
  };
  // Zero is refused as a load factor but accepted as a capacity, as the cases above show.
  for (Refused r : {Refused{-1, 75}, Refused{11, 0}, Refused{11, -5}, Refused{INT32_MIN, 1}}) {
    EXPECT_EQ(codeOf([&] { DHashtablePtr t = new DHashtable(r.capacity, r.loadFactor); }),
              kIllegalArgumentException);
  }
}

TEST(DHashtableGrowth, TableOfOneBucketGrowsOnTheFirstPut) {
  DHashtablePtr table = new DHashtable(0, 75);
  table->put(number(1), number(10));
  // The threshold is 0, so the empty table already counts as full. Growth takes 2 * capacity + 1
  // buckets: 1 becomes 3, with threshold 3 * 75 / 100 = 2.
  EXPECT_EQ(table->capacity(), 3);
  EXPECT_EQ(table->threshold(), 2);
  EXPECT_EQ(valueOf(table->get(number(1))), 10);
}

TEST(DHashtableGrowth, GrowsWhenAddingAtTheThreshold) {
  // (entries after the put, buckets, threshold) with capacity 11 and load factor 75.
  struct Step {
    int32_t entries, capacity, threshold;
  };
  // The steps come in pairs around each growth: the eighth put still fits in 11 buckets, while the
  // ninth finds 8 entries, the threshold, and grows to 23 first. The next growths come at the 18th
  // and 36th entry.
  const Step steps[] = {{8, 11, 8},   {9, 23, 17},  {17, 23, 17},
                        {18, 47, 35}, {35, 47, 35}, {36, 95, 71}};
  DHashtablePtr table = standardTable();
  int32_t added = 0;
  for (const Step& step : steps) {
    while (added < step.entries) {
      table->put(number(added * 7), number(added));
      ++added;
    }
    EXPECT_EQ(table->size(), step.entries);
    EXPECT_EQ(table->capacity(), step.capacity) << step.entries << " entries";
    EXPECT_EQ(table->threshold(), step.threshold);
  }
  // Reads every key back after three growths, since each one has to move entries to buckets
  // computed from the new capacity.
  for (int32_t i = 0; i < added; ++i) EXPECT_EQ(valueOf(table->get(number(i * 7))), i);
}

TEST(DHashtableGrowth, RemovalsDelayTheRehash) {
  DHashtablePtr table = standardTable();
  for (int32_t i = 0; i < 8; ++i) table->put(number(i), number(100 + i));
  // Removal has to lower the count that put compares with the threshold. 8 - 3 + 3 is 8 again, so
  // only the next put grows the table, although 11 puts have been made by then.
  for (int32_t i : {1, 4, 6}) EXPECT_EQ(valueOf(table->remove(number(i))), 100 + i);
  EXPECT_EQ(table->size(), 5);
  for (int32_t i = 8; i < 11; ++i) table->put(number(i), number(100 + i));
  EXPECT_EQ(table->size(), 8);
  EXPECT_EQ(table->capacity(), 11) << "eight entries do not reach past the threshold";
  table->put(number(11), number(111));
  EXPECT_EQ(table->capacity(), 23);
  for (int32_t i = 0; i < 12; ++i) {
    bool removed = i == 1 || i == 4 || i == 6;
    DObjectPtr value = table->get(number(i));
    if (removed) {
      EXPECT_TRUE(value.isNull()) << i;
    } else {
      EXPECT_EQ(valueOf(value), 100 + i) << i;
    }
  }
  // Twelve keys went in and three came out. Sorting leaves the bucket order after growth out of
  // the comparison.
  EXPECT_EQ(sorted(drain(table->keys())), (std::vector<int32_t>{0, 2, 3, 5, 7, 8, 9, 10, 11}));
}

TEST(DHashtableLookup, KeysMatchByHashAndEquals) {
  DHashtablePtr table = standardTable();
  table->put(new DString(u"menu"), number(1));
  EXPECT_EQ(valueOf(table->get(new DString(u"menu"))), 1) << "an equal key, another object";
  EXPECT_TRUE(table->get(new DString(u"Menu")).isNull());

  // Same hash, different keys: both live in one chain and stay apart.
  DObjectPtr integerKey = number(5);
  DObjectPtr textKey = new DString(u"\x05");
  // The rest of the test means something only if the hashes collide: the integer 5 hashes to 5,
  // and so does a string of the single character 5.
  ASSERT_EQ(integerKey->hashCode(), textKey->hashCode());
  table->put(integerKey, number(50));
  table->put(textKey, number(51));
  EXPECT_EQ(table->size(), 3);
  EXPECT_EQ(valueOf(table->get(number(5))), 50);
  EXPECT_EQ(valueOf(table->get(new DString(u"\x05"))), 51);
  EXPECT_EQ(valueOf(table->remove(number(5))), 50);
  EXPECT_EQ(valueOf(table->get(new DString(u"\x05"))), 51);
  // A second removal finds only the string key in the chain, returns null and leaves the count
  // alone.
  EXPECT_TRUE(table->remove(number(5)).isNull());
  EXPECT_EQ(table->size(), 2);
}

// Covers the get overload that takes a plain integer and needs no key object. It has no object to
// call equals on, so a string key with the same hash satisfies it too.
TEST(DHashtableLookup, IntegerKeyLookupComparesHashesOnly) {
  DHashtablePtr table = standardTable();
  for (int32_t key : {3, -3, 14, INT32_MIN, INT32_MAX}) table->put(number(key), number(key / 2));
  for (int32_t key : {3, -3, 14, INT32_MIN, INT32_MAX}) {
    EXPECT_EQ(valueOf(table->get(key)), key / 2) << key;
  }
  // 25 falls in bucket 3 together with 3 and 14 (25 % 11 is 3), so the miss comes from walking a
  // filled chain, not from an empty bucket.
  EXPECT_TRUE(table->get(25).isNull());
  table->put(new DString(u"a"), number(97));
  EXPECT_EQ(valueOf(table->get(97)), 97) << "any key whose hash is the integer";
}

TEST(DHashtableLookup, PutOfAnExistingKeyReplacesInPlace) {
  DHashtablePtr table = standardTable();
  // 0, 11 and 22 share bucket 0; the newest entry heads the chain.
  for (int32_t key : {0, 11, 22}) EXPECT_TRUE(table->put(number(key), number(key)).isNull());
  EXPECT_EQ(drain(table->keys()), (std::vector<int32_t>{22, 11, 0}));
  // Replacing returns the old value and keeps the entry's place in the chain; unlinking and adding
  // it again would move 11 to the front.
  EXPECT_EQ(valueOf(table->put(number(11), number(111))), 11);
  EXPECT_EQ(table->size(), 3);
  EXPECT_EQ(drain(table->keys()), (std::vector<int32_t>{22, 11, 0}));
  EXPECT_EQ(drain(table->elements()), (std::vector<int32_t>{22, 111, 0}));
}

TEST(DHashtableLookup, RemoveUnlinksHeadMiddleAndTail) {
  // The chain reads 22, 11, 0, so the three rounds remove its tail, its middle and its head in
  // that order.
  for (int32_t removed : {0, 11, 22}) {
    DHashtablePtr table = standardTable();
    for (int32_t key : {0, 11, 22}) table->put(number(key), number(key));
    EXPECT_EQ(valueOf(table->remove(number(removed))), removed);
    std::vector<int32_t> expected;
    for (int32_t key : {22, 11, 0}) {
      if (key != removed) expected.push_back(key);
    }
    EXPECT_EQ(drain(table->keys()), expected);
    EXPECT_EQ(table->size(), 2);
  }
}

TEST(DHashtableLookup, NullKeysAndValuesRaiseBeforeAnyChange) {
  DHashtablePtr table = standardTable();
  table->put(number(1), number(1));
  EXPECT_EQ(codeOf([&] { table->get(DObjectPtr()); }), kNullPointerException);
  EXPECT_EQ(codeOf([&] { table->put(nullptr, number(2)); }), kNullPointerException);
  // The key exists here, so a null check made after the lookup could already have overwritten its
  // value; the last two expectations show the entry is intact.
  EXPECT_EQ(codeOf([&] { table->put(number(1), nullptr); }), kNullPointerException);
  EXPECT_EQ(codeOf([&] { table->remove(nullptr); }), kNullPointerException);
  EXPECT_EQ(table->size(), 1);
  EXPECT_EQ(valueOf(table->get(number(1))), 1);
}

TEST(DHashtableEnumeration, WalksFromTheLastBucketDown) {
  DHashtablePtr table = standardTable();
  table->put(number(2), number(20));
  table->put(number(7), number(70));
  EXPECT_EQ(drain(table->keys()), (std::vector<int32_t>{7, 2}));
  EXPECT_EQ(drain(table->elements()), (std::vector<int32_t>{70, 20}));
  // The enumeration outlives the handle to its temporary table. At the end, nextElement returns
  // null and raises nothing.
  DEnumerationPtr none = standardTable()->keys();
  EXPECT_FALSE(none->hasMoreElements());
  EXPECT_TRUE(none->nextElement().isNull());
}

TEST(DHashtableEnumeration, HandsOutEveryEntryOnce) {
  DHashtablePtr table = standardTable();
  std::vector<int32_t> keys;
  // The keys run from -900 to 1687, so negative hashes have to find a bucket too, and the table
  // grows several times on the way. Comparing sorted lists catches both lost and repeated keys.
  for (int32_t i = 0; i < 200; ++i) {
    keys.push_back(i * 13 - 900);
    table->put(number(i * 13 - 900), number(i));
  }
  EXPECT_EQ(sorted(drain(table->keys())), sorted(keys));
  EXPECT_EQ(drain(table->elements()).size(), 200u);
}

TEST(DHashtableEnumeration, GrowingOrShrinkingWhileEnumeratingNeverCrashes) {
  DHashtablePtr table = standardTable();
  for (int32_t i = 0; i < 8; ++i) table->put(number(i), number(i));
  DEnumerationPtr keys = table->keys();
  DEnumerationPtr values = table->elements();
  ASSERT_TRUE(keys->hasMoreElements());
  // One enumeration is already under way and the other untouched when the table changes beneath
  // them.
  keys->nextElement();
  for (int32_t i = 8; i < 300; ++i) table->put(number(i), number(i));
  for (int32_t i = 0; i < 300; i += 3) table->remove(number(i));
  // What comes out is unspecified; every element handed out is a live entry of the table.
  int32_t handedOut = 0;
  // The bound turns an endless walk into a failed expectation instead of a hanging test.
  while (keys->hasMoreElements() && handedOut < 10000) {
    DObjectPtr key = keys->nextElement();
    ASSERT_FALSE(key.isNull());
    ++handedOut;
  }
  EXPECT_LT(handedOut, 10000) << "the enumeration ends";
  // Drops the test's own handle, so the value enumeration has to work without it.
  table = nullptr;
  while (values->hasMoreElements()) ASSERT_FALSE(values->nextElement().isNull());
}

TEST(DHashtableEnumeration, ClearRemovesEverything) {
  DHashtablePtr table = standardTable();
  DObjectPtr shared = number(42);
  for (int32_t i = 0; i < 40; ++i) table->put(number(i), shared);
  // Forty entries and the local handle each hold one reference.
  EXPECT_EQ(shared->referenceCount(), 41);
  table->clear();
  EXPECT_EQ(table->size(), 0);
  EXPECT_EQ(shared->referenceCount(), 1) << "every value was let go";
  EXPECT_FALSE(table->keys()->hasMoreElements());
  // The 36th put had grown the table to 95 buckets.
  EXPECT_EQ(table->capacity(), 95) << "the buckets stay";
  table->put(number(1), number(2));
  EXPECT_EQ(valueOf(table->get(1)), 2);
}

TEST(DHashtableEnumeration, EntryArrayNamesItsElementClass) {
  DHashtable::DEntryArrayPtr entries = new DHashtable::DEntryArray(2);
  EXPECT_STREQ(entries->getClassName(), "DObjectArray");
  EXPECT_STREQ(standardTable()->getClassName(), "DObject");
}
