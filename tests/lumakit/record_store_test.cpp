/*
 * Exercises record stores through their public calls and through the files behind them. A store is
 * a folder and each record a file in it named by its decimal id, so the tests can plant stray,
 * oversized or misplaced entries and see how the store treats them. The fixture points the
 * configuration folder at a temporary one and installs a host application before any store is
 * opened. Two tests fork, to check what another process finds on disk after a write or an
 * interrupted one.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "common/ScopedEnv.h"
#include "common/TempFolder.h"
#include "lumakit/support/FrameworkTestSupport.h"
#include "win/microedition/midlet/DMIDlet.h"
#include "win/microedition/rms/DRecordStore.h"
#include "wince/WinCE.h"

using namespace zan::lang;
using zan::microedition::midlet::DMIDlet;
using zan::microedition::rms::DRecordStore;
using zan::microedition::rms::DRecordStorePtr;
namespace fs = std::filesystem;

using namespace test_support;

namespace {

// Each call opens the store anew. With `create` false a missing store raises instead of being
// made.
DRecordStorePtr open(const char16_t* name, bool create) {
  return DRecordStore::openRecordStore(new DString(name), create);
}

class RecordStoreTest : public ::testing::Test {
 protected:
  // The environment is set before any store is opened, so the tests do not write into the user's
  // own settings. If the folder could not be made, the assertion ends the setup before that.
  void SetUp() override {
    ASSERT_TRUE(folder_.made());
    configHome_.set(root_);
    app_ = new NamedApp;
    DMIDlet::setHostApplication(app_);
  }
  void TearDown() override {
    // The hook and the host application are process-wide and would carry over into the next test.
    // The application is withdrawn before the fixture drops its own handle.
    wince::testing::setRegistryWriteHook(nullptr);
    DMIDlet::setHostApplication(nullptr);
    DMIDlet::current = nullptr;
    app_ = nullptr;
  }
  fs::path storeFolder(const std::string& store) const {
    return fs::path(root_) / "sunnybeads/registry/Software/Fablemill/SunnyBeads" / store;
  }

  TempFolder folder_{"recordstore"};
  // Built from folder_, so it has to stay declared after it: members are initialised in order of
  // declaration.
  const std::string root_ = folder_.path().string();
  ScopedEnv configHome_{"XDG_CONFIG_HOME"};
  DCountedPtr<DMIDlet> app_;
};

}  // namespace

TEST_F(RecordStoreTest, AnEmptyStoreNumbersItsFirstRecordOne) {
  DRecordStorePtr store = open(u"cfg", true);
  EXPECT_EQ(store->getNumRecords(), 0);
  EXPECT_EQ(store->getNextRecordID(), 1);
  EXPECT_EQ(store->addRecord(arrayOf({1, 2, 3}), 0, 3), 1);
  EXPECT_TRUE(fs::is_regular_file(storeFolder("cfg") / "1"));
  EXPECT_EQ(store->getNumRecords(), 1);
  EXPECT_EQ(store->getRecordSize(1), 3);
  EXPECT_EQ(bytesOf(store->getRecord(1)), (Bytes{1, 2, 3}));
  EXPECT_EQ(store->addRecord(arrayOf({9}), 0, 1), 2) << "a store filled from empty counts up";
}

TEST_F(RecordStoreTest, NextIdFollowsTheLargestDecimalName) {
  DRecordStorePtr store = open(u"hs", true);
  for (int id = 1; id <= 2; ++id) store->addRecord(arrayOf({1}), 0, 1);
  fs::path folder = storeFolder("hs");
  std::ofstream(folder / "7") << "x";
  std::ofstream(folder / "x") << "y";
  std::ofstream(folder / std::string(80, '9')) << "long";  // too long to be an id: skipped
  // The next id is one more than the largest, here 7 + 1, and the gap from 3 to 6 is not filled.
  // Names that are not ids do not count.
  EXPECT_EQ(store->getNextRecordID(), 8);
  // This is the largest 32-bit id, so there is no next one and the store reports itself full.
  std::ofstream(folder / "2147483647") << "last";
  EXPECT_EQ(codeOf([&] { store->getNextRecordID(); }), kRecordStoreFullException);
}

TEST_F(RecordStoreTest, WritesTakeTheBytesLeftAfterTheOffset) {
  DRecordStorePtr store = open(u"gsv", true);
  // The id that would have been used is answered, but since nothing was stored the next add
  // receives 1 again.
  EXPECT_EQ(store->addRecord(nullptr, 0, 5), 1) << "a null array writes nothing";
  EXPECT_EQ(store->getNumRecords(), 0);
  // The count is cut to what follows the offset: 4 - 1 leaves 3 bytes, although 100 were asked
  // for.
  EXPECT_EQ(store->addRecord(arrayOf({1, 2, 3, 4}), 1, 100), 1);
  EXPECT_EQ(bytesOf(store->getRecord(1)), (Bytes{2, 3, 4}));
  store->setRecord(1, arrayOf({5, 6}), 2, 1);
  EXPECT_EQ(store->getRecordSize(1), 0) << "an offset at the end writes an empty value";
  EXPECT_EQ(bytesOf(store->getRecord(1)), Bytes{});
  store->setRecord(1, arrayOf({7, 8, 9}), 0, 2);
  EXPECT_EQ(bytesOf(store->getRecord(1)), (Bytes{7, 8}));
}

TEST_F(RecordStoreTest, BadArgumentsAndAbsentRecords) {
  DRecordStorePtr store = open(u"cfg", true);
  store->addRecord(arrayOf({1}), 0, 1);
  struct Case {
    const char* what;
    std::function<void()> call;
    uint32_t code;
  };
  const Case cases[] = {
      {"offset past the data", [&] { store->addRecord(arrayOf({1}), 2, 1); },
       kRecordStoreException},
      {"negative offset", [&] { store->addRecord(arrayOf({1}), -1, 1); }, kRecordStoreException},
      {"negative count", [&] { store->setRecord(1, arrayOf({1}), 0, -1); }, kRecordStoreException},
      {"set of an absent id", [&] { store->setRecord(5, arrayOf({1}), 0, 1); },
       kInvalidRecordIDException},
      {"size of an absent id", [&] { store->getRecordSize(5); }, kRecordStoreException},
      {"read of an absent id", [&] { store->getRecord(5); }, kRecordStoreException},
      {"null name", [] { DRecordStore::openRecordStore(nullptr, true); },
       kIllegalArgumentException},
      {"missing store", [] { open(u"nothing", false); }, kRecordStoreNotFoundException},
      {"delete of a missing store", [] { DRecordStore::deleteRecordStore(new DString(u"none")); },
       kRecordStoreNotFoundException},
  };
  for (const Case& c : cases) EXPECT_EQ(codeOf(c.call), c.code) << c.what;
  EXPECT_FALSE(fs::exists(storeFolder("cfg") / "5")) << "a refused set creates nothing";
  EXPECT_EQ(bytesOf(store->getRecord(1)), Bytes{1}) << "refused writes leave the record";
}

TEST_F(RecordStoreTest, DeleteRemovesTheWholeStore) {
  open(u"gsv", true)->addRecord(arrayOf({1, 2}), 0, 2);
  DRecordStore::deleteRecordStore(new DString(u"gsv"));
  EXPECT_EQ(codeOf([] { open(u"gsv", false); }), kRecordStoreNotFoundException);
  EXPECT_EQ(open(u"gsv", true)->getNumRecords(), 0);
}

TEST_F(RecordStoreTest, OnlyValuesNamedByAnIdAreRecords) {
  DRecordStorePtr store = open(u"gsv", true);
  const fs::path folder = storeFolder("gsv");
  // Each name fails as an id in its own way: a suffix, a leading zero, a space, a sign, zero,
  // letters, or a number one above the 32-bit limit.
  for (const char* stray : {"1.bak", "01", " 2", "+3", "-4", "0", "5x", "x", "2147483648"}) {
    std::ofstream(folder / stray) << "the player's";
  }
  EXPECT_EQ(store->getNumRecords(), 0);
  EXPECT_EQ(store->getNextRecordID(), 1);
  // Neither "1.bak" nor "01" makes record 1 exist, and the file named "0" does not make 0 a valid
  // id.
  EXPECT_EQ(codeOf([&] { store->setRecord(1, arrayOf({1}), 0, 1); }), kInvalidRecordIDException);
  EXPECT_EQ(codeOf([&] { store->setRecord(0, arrayOf({1}), 0, 1); }), kInvalidRecordIDException);
  EXPECT_EQ(store->addRecord(arrayOf({7}), 0, 1), 1);
  EXPECT_EQ(store->getNumRecords(), 1);
  store->setRecord(1, arrayOf({8}), 0, 1);
  EXPECT_EQ(bytesOf(store->getRecord(1)), Bytes{8});
  std::ifstream kept(folder / "1.bak");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "the player's");
}

TEST_F(RecordStoreTest, DeleteRemovesTheRecordsAndLeavesEverythingElse) {
  const std::string setAside = ".~unreadable.1.99.0";
  // Other files keep the store's folder; copies set aside in it stay beside them.
  DRecordStorePtr store = open(u"gsv", true);
  store->addRecord(arrayOf({1}), 0, 1);
  store->addRecord(arrayOf({2}), 0, 1);
  std::ofstream(storeFolder("gsv") / "1.bak") << "backup";
  std::ofstream(storeFolder("gsv") / setAside) << "old";
  DRecordStore::deleteRecordStore(new DString(u"gsv"));
  EXPECT_FALSE(fs::exists(storeFolder("gsv") / "1"));
  EXPECT_FALSE(fs::exists(storeFolder("gsv") / "2"));
  EXPECT_TRUE(fs::exists(storeFolder("gsv") / "1.bak"));
  EXPECT_TRUE(fs::exists(storeFolder("gsv") / setAside));
  // Opened without `create`, so this also shows that the folder left behind still counts as a
  // store, now an empty one.
  EXPECT_EQ(open(u"gsv", false)->getNumRecords(), 0);

  // With nothing else, the store goes; what was set aside moves next to it.
  fs::remove(storeFolder("gsv") / "1.bak");
  DRecordStore::deleteRecordStore(new DString(u"gsv"));
  EXPECT_FALSE(fs::exists(storeFolder("gsv")));
  EXPECT_EQ(codeOf([] { open(u"gsv", false); }), kRecordStoreNotFoundException);
  // The store's name is inserted after the prefix, which tells copies from different stores apart
  // once they lie side by side.
  EXPECT_TRUE(fs::exists(storeFolder(".~unreadable.gsv.1.99.0")));
}

TEST_F(RecordStoreTest, DamagedValuesRaiseTheStoresException) {
  DRecordStorePtr store = open(u"hs", true);
  fs::create_directories(storeFolder("hs") / "1");  // a folder in the value's place
  EXPECT_EQ(codeOf([&] { store->getRecord(1); }), kRecordStoreException);
  EXPECT_EQ(codeOf([&] { store->getRecordSize(1); }), kRecordStoreException);
  // 70 x 1024 is 71680 bytes, more than the store accepts as one value.
  std::ofstream(storeFolder("hs") / "2", std::ios::binary) << std::string(70 * 1024, 'x');
  EXPECT_EQ(codeOf([&] { store->getRecord(2); }), kRecordStoreException) << "oversized value";
}

TEST_F(RecordStoreTest, ARecordThatCannotBeReadIsReplacedBySetRecord) {
  DRecordStorePtr store = open(u"hs", true);
  std::ofstream(storeFolder("hs") / "1", std::ios::binary) << std::string(70 * 1024, 'x');
  // Counting goes by the file's name and does not read it, so the oversized value is a record.
  // That is why setRecord finds id 1 and may replace it.
  ASSERT_EQ(store->getNumRecords(), 1);
  store->setRecord(1, arrayOf({7, 8}), 0, 2);
  EXPECT_EQ(bytesOf(store->getRecord(1)), (Bytes{7, 8}));
  EXPECT_EQ(store->getNumRecords(), 1);  // the oversized file was kept aside, not as a record
}

TEST_F(RecordStoreTest, ACrashBeforeTheRenameKeepsTheOldRecord) {
  open(u"cfg", true)->addRecord(arrayOf({1, 1, 1}), 0, 3);
  pid_t child = fork();
  if (child == 0) {
    // The hook ends the child in the middle of its write, with the new bytes in a temporary file
    // and the old record still in place. Being set after the fork, it does not affect the parent.
    wince::testing::setRegistryWriteHook([] { _exit(0); });
    open(u"cfg", true)->setRecord(1, arrayOf({2, 2}), 0, 2);
    // Status 3 would tell the parent that the write ran to its end without meeting the hook. _exit
    // also keeps the child from running the fixture's teardown and destructors.
    _exit(3);  // the hook ends the process first
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  DRecordStorePtr store = open(u"cfg", false);
  EXPECT_EQ(store->getNumRecords(), 1) << "the temporary file is no record";
  EXPECT_EQ(bytesOf(store->getRecord(1)), (Bytes{1, 1, 1}));
  // What the interrupted write left behind must not block a later write of the same record.
  store->setRecord(1, arrayOf({3}), 0, 1);
  EXPECT_EQ(bytesOf(store->getRecord(1)), Bytes{3});
}

TEST_F(RecordStoreTest, ASecondProcessReadsWhatTheFirstWrote) {
  pid_t child = fork();
  if (child == 0) {
    DRecordStorePtr store = open(u"hsArcade", true);
    store->addRecord(arrayOf({4, 5, 6}), 0, 3);
    // _exit runs no destructors, so the record has to be on disk by the time addRecord returns.
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // The parent reads after the child has ended normally, so a missing record cannot be a matter of
  // timing.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  DRecordStorePtr store = open(u"hsArcade", false);
  ASSERT_EQ(store->getNumRecords(), 1);
  EXPECT_EQ(bytesOf(store->getRecord(1)), (Bytes{4, 5, 6}));
}
