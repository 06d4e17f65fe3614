#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "wince/WinCE.h"
#include "wince/detail/HandleTable.h"

namespace {

using wince::detail::HandleTable;
using wince::detail::SharedHandleTable;

uintptr_t numberOf(HANDLE handle) {
  return reinterpret_cast<uintptr_t>(handle);
}

// Handles count up from the table's first value in steps of 4 and are never given out again, so a
// stale handle finds nothing even after a newer object took its place in the table.
TEST(HandleTableTest, HandlesAreNeverReusedAndStaleOnesFindNothing) {
  HandleTable<HANDLE, int> table(0x1000);
  const HANDLE first = table.add(10);
  const HANDLE second = table.add(20);
  EXPECT_EQ(numberOf(first), 0x1000u);
  EXPECT_EQ(numberOf(second), 0x1004u);
  ASSERT_NE(table.find(first), nullptr);
  EXPECT_EQ(*table.find(first), 10);

  EXPECT_EQ(table.take(first), 10);
  EXPECT_EQ(table.take(first), std::nullopt);
  EXPECT_EQ(table.find(first), nullptr);
  EXPECT_FALSE(table.remove(first));
  const HANDLE third = table.add(30);
  EXPECT_EQ(numberOf(third), 0x1008u);
  EXPECT_EQ(table.find(first), nullptr);

  EXPECT_EQ(table.find(nullptr), nullptr);
  EXPECT_EQ(table.find(reinterpret_cast<HANDLE>(0x1006)), nullptr);
  EXPECT_TRUE(table.remove(second));
  EXPECT_EQ(table.find(second), nullptr);
}

TEST(HandleTableTest, ValuesAreVisitedOldestFirst) {
  HandleTable<HANDLE, int> table(0x2000);
  for (int value : {3, 1, 2}) table.add(value);
  table.remove(reinterpret_cast<HANDLE>(0x2004));
  std::vector<int> visited;
  table.forEach([&visited](int value) { visited.push_back(value); });
  EXPECT_EQ(visited, (std::vector<int>{3, 2}));
}

// The table for any thread answers through a reader run under its lock, and only for handles it
// holds.
TEST(HandleTableTest, TheSharedTableReadsUnderItsLockOnlyWhatItHolds) {
  SharedHandleTable<HANDLE, int> table(0x3000);
  const HANDLE handle = table.add(7);
  const auto doubled = [](int value) { return 2 * value; };
  EXPECT_EQ(table.read(handle, doubled), 14);
  EXPECT_EQ(table.read(reinterpret_cast<HANDLE>(0x3004), doubled), std::nullopt);
  EXPECT_EQ(table.take(handle), 7);
  EXPECT_EQ(table.read(handle, doubled), std::nullopt);
  EXPECT_FALSE(table.remove(handle));
}

}  // namespace
