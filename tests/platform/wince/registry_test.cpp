/*
 * Runs the registry calls against a store on disk, where each key is a folder and each value a
 * file of raw bytes inside it. Tests go through the fixture's helpers to create keys and to write,
 * read and list values, then look at the folder itself to check what the calls left there. Other
 * tests plant files, links or folders directly and check how the calls treat them. Names starting
 * with ".~" are the store's own: temporaries of unfinished writes and items set aside because they
 * could not be read. Some tests use child processes to show a crash in the middle of a write and
 * sharing between processes.
 */
#include <sys/stat.h>

#include <set>
#include <string>
#include <vector>

#include "platform/wince/support/WinceFixture.h"
#include "wince/WinCE.h"

namespace wince_test {
namespace {

// storeFolder() spells out the same four components as a folder path, so the two must be changed
// together.
constexpr const char16_t* kStorePath = u"Software\\Fablemill\\SunnyBeads\\cfg";
// Size of the name buffers in UTF-16 units, terminator included.
constexpr DWORD kNameUnits = 64;

// Keeps the handles its helpers open and closes them after each test. A test that calls the
// registry functions directly closes its own handles.
class RegistryTest : public WinceFixture {
 protected:
  void TearDown() override {
    // The hook is global state, so it is removed before anything else and cannot fire in a later
    // test. The base class is torn down last, after the keys are closed.
    wince::testing::setRegistryWriteHook({});
    for (HKEY key : opened_) RegCloseKey(key);
    WinceFixture::TearDown();
  }

  // The fixture closes the returned key, so tests must not. An existing key is simply opened,
  // which lets tests call this repeatedly for the same path.
  HKEY createKey(const char16_t* path = kStorePath) {
    HKEY key = nullptr;
    DWORD disposition = 0;
    EXPECT_EQ(
        RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, 0, nullptr, &key, &disposition),
        ERROR_SUCCESS);
    opened_.push_back(key);
    return key;
  }
  LONG openKey(HKEY& key, const char16_t* path = kStorePath) {
    const LONG status = RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, 0, &key);
    // Only a successful open is remembered, so a failed one leaves nothing to close.
    if (status == ERROR_SUCCESS) opened_.push_back(key);
    return status;
  }
  static LONG set(HKEY key, const char16_t* name, const std::string& bytes) {
    // The length is passed explicitly, so zero bytes inside a record are stored like any others.
    return RegSetValueExW(key, name, 0, REG_BINARY, reinterpret_cast<const BYTE*>(bytes.data()),
                          static_cast<DWORD>(bytes.size()));
  }
  // The value's bytes, or "<error N>".
  static std::string query(HKEY key, const char16_t* name) {
    DWORD type = 0;
    DWORD size = 0;
    // The first call has no buffer and only fetches the size; the second reads the bytes. Either
    // may fail, and both failures come back as text that a test can compare.
    LONG status = RegQueryValueExW(key, name, nullptr, &type, nullptr, &size);
    if (status != ERROR_SUCCESS) return "<error " + std::to_string(status) + ">";
    std::string bytes(size, '\0');
    status =
        RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(bytes.data()), &size);
    if (status != ERROR_SUCCESS) return "<error " + std::to_string(status) + ">";
    EXPECT_EQ(type, REG_BINARY);
    // Keeps just as many bytes as the second call reported.
    bytes.resize(size);
    return bytes;
  }
  static DWORD valueCount(HKEY key) {
    // An unlikely start value, so a call that succeeds without filling in the count is not
    // mistaken for an empty key.
    DWORD values = 12345;
    EXPECT_EQ(RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values,
                               nullptr, nullptr, nullptr, nullptr),
              ERROR_SUCCESS);
    return values;
  }
  static std::set<std::u16string> valueNames(HKEY key) {
    std::set<std::u16string> names;
    for (DWORD index = 0;; ++index) {
      char16_t name[kNameUnits];
      // Reset on every pass because the call uses it both ways: it takes the capacity in and gives
      // the name's length back, which would be too small for a longer name next time.
      DWORD length = kNameUnits;
      // Any failure ends the loop, not just running out of values, so an enumeration error shows
      // up as missing names.
      if (RegEnumValueW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) !=
          ERROR_SUCCESS) {
        break;
      }
      names.emplace(name, length);
    }
    return names;
  }
  fs::path storeFolder() const {
    return registry / "Software" / "Fablemill" / "SunnyBeads" / "cfg";
  }

 private:
  std::vector<HKEY> opened_;
};

TEST_F(RegistryTest, OpeningAMissingKeyReportsNotFound) {
  HKEY key = nullptr;
  EXPECT_EQ(openKey(key), ERROR_NOT_FOUND);
  EXPECT_EQ(key, nullptr);
  // A parent that exists is not enough: the deeper key must still be reported as missing.
  createKey(u"Software");
  EXPECT_EQ(openKey(key), ERROR_NOT_FOUND);
}

TEST_F(RegistryTest, CreateMakesEveryKeyOnThePathOnce) {
  // Calls the function directly because the test needs the disposition and closes the handle
  // itself.
  HKEY key = nullptr;
  DWORD disposition = 0;
  ASSERT_EQ(
      RegCreateKeyExW(HKEY_CURRENT_USER, kStorePath, 0, nullptr, 0, 0, nullptr, &key, &disposition),
      ERROR_SUCCESS);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
  EXPECT_TRUE(fs::is_directory(storeFolder()));
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  ASSERT_EQ(
      RegCreateKeyExW(HKEY_CURRENT_USER, kStorePath, 0, nullptr, 0, 0, nullptr, &key, &disposition),
      ERROR_SUCCESS);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  // The handle was closed on the line above, so a second close must find nothing.
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
  EXPECT_EQ(openKey(key), ERROR_SUCCESS);
}

TEST_F(RegistryTest, ValuesAreFilesOfRawBytesThatReadBack) {
  HKEY key = createKey();
  // The explicit length of 10 is needed because the record starts with a zero byte, at which a
  // plain C string would end.
  const std::string record("\x00\x01\xFF record", 10);
  ASSERT_EQ(set(key, u"1", record), ERROR_SUCCESS);
  EXPECT_EQ(readAll(storeFolder() / "1"), record);
  EXPECT_EQ(query(key, u"1"), record);
  ASSERT_EQ(set(key, u"1", "replaced"), ERROR_SUCCESS);
  EXPECT_EQ(query(key, u"1"), "replaced");
  EXPECT_EQ(valueCount(key), 1u);
}

TEST_F(RegistryTest, AnEmptyValueIsAValue) {
  HKEY key = createKey();
  // Null data with a length of 0 is valid and stores an empty value, which is read back and
  // counted and is not the same as a missing one.
  ASSERT_EQ(RegSetValueExW(key, u"1", 0, REG_BINARY, nullptr, 0), ERROR_SUCCESS);
  EXPECT_EQ(query(key, u"1"), "");
  EXPECT_EQ(valueCount(key), 1u);
}

TEST_F(RegistryTest, QueryNeverWritesPastTheSizeGiven) {
  HKEY key = createKey();
  ASSERT_EQ(set(key, u"1", "abcdef"), ERROR_SUCCESS);
  BYTE buffer[8] = {'-', '-', '-', '-', '-', '-', '-', '-'};
  // One byte short of the six stored. The call must report the needed size and leave the buffer
  // alone, not fill it partly.
  DWORD size = 5;
  DWORD type = 0;
  EXPECT_EQ(RegQueryValueExW(key, u"1", nullptr, &type, buffer, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 6u);
  EXPECT_EQ(std::string(buffer, buffer + 8), "--------");
  // A buffer without a size is refused, since its capacity is unknown. With neither, the call just
  // tells whether the value exists.
  EXPECT_EQ(RegQueryValueExW(key, u"1", nullptr, &type, buffer, nullptr), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegQueryValueExW(key, u"1", nullptr, &type, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(RegQueryValueExW(key, u"2", nullptr, &type, nullptr, nullptr), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, CountAndEnumerationSeeValuesOnly) {
  HKEY key = createKey();
  for (const char16_t* name : {u"1", u"2", u"7", u"x"}) ASSERT_EQ(set(key, name, "v"), 0);
  // Subkeys and temporaries share the folder with the values. The subkey is counted on its own
  // below, and the temporary appears in neither count.
  createKey(u"Software\\Fablemill\\SunnyBeads\\cfg\\sub");
  writeAll(storeFolder() / ".~tmp.999.0", "half-written");
  EXPECT_EQ(valueCount(key), 4u);
  EXPECT_EQ(valueNames(key), (std::set<std::u16string>{u"1", u"2", u"7", u"x"}));
  DWORD subKeys = 0;
  EXPECT_EQ(RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, nullptr,
                             nullptr, nullptr, nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(subKeys, 1u);
}

TEST_F(RegistryTest, EnumerationChecksTheNameBuffer) {
  HKEY key = createKey();
  ASSERT_EQ(set(key, u"12345", "v"), ERROR_SUCCESS);
  char16_t name[kNameUnits];
  DWORD length = 5;  // no room for the terminator
  EXPECT_EQ(RegEnumValueW(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr),
            ERROR_MORE_DATA);
  // Five letters and the terminator fit exactly. On return the length is 5, because the terminator
  // is not counted on the way out.
  length = 6;
  DWORD type = 0;
  DWORD size = 0;
  EXPECT_EQ(RegEnumValueW(key, 0, name, &length, nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(std::u16string(name), u"12345");
  EXPECT_EQ(length, 5u);
  EXPECT_EQ(size, 1u);
  // The last call left 5 here. Restoring the full capacity makes sure that the index past the end
  // is the reason for the result.
  length = kNameUnits;
  EXPECT_EQ(RegEnumValueW(key, 1, name, &length, nullptr, nullptr, nullptr, nullptr),
            ERROR_NO_MORE_ITEMS);
}

TEST_F(RegistryTest, NamesThatCouldLeaveTheFolderAreRefused) {
  HKEY key = createKey();
  // Covers parent and current folder names, forward slashes, and the empty components made by
  // doubled, leading or trailing backslashes.
  const char16_t* keyPaths[] = {u"..",  u"a\\..\\..\\b", u"a/b", u"a\\\\b",
                                u"a\\", u"\\a",          u".",   u"a\\.\\b"};
  for (const char16_t* path : keyPaths) {
    SCOPED_TRACE(std::string(path, path + std::char_traits<char16_t>::length(path)));
    HKEY created = nullptr;
    EXPECT_EQ(RegCreateKeyExW(key, path, 0, nullptr, 0, 0, nullptr, &created, nullptr),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegOpenKeyExW(key, path, 0, 0, &created), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegDeleteKeyW(key, path), ERROR_INVALID_PARAMETER);
  }
  // Names with a leading dot are refused, which keeps values apart from the store's own ".~"
  // names. The last entry is a lone surrogate, which has no valid UTF-8 form for a file name.
  const char16_t* valueNames[] = {u"", u".", u"..", u"../x", u"a/b", u".hidden", u"\xDC00"};
  for (const char16_t* name : valueNames) {
    SCOPED_TRACE(std::string(name, name + std::char_traits<char16_t>::length(name)));
    EXPECT_EQ(set(key, name, "v"), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegQueryValueExW(key, name, nullptr, nullptr, nullptr, nullptr),
              ERROR_INVALID_PARAMETER);
  }
  EXPECT_EQ(RegSetValueExW(key, nullptr, 0, REG_BINARY, nullptr, 0), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(valueCount(key), 0u);
  EXPECT_FALSE(fs::exists(storeFolder().parent_path() / "x"));
  // Checks the effect on disk as well as the status: nothing besides the two expected folders may
  // have appeared beside the store.
  std::set<std::string> topLevel;
  for (const auto& entry : fs::directory_iterator(root)) topLevel.insert(entry.path().filename());
  EXPECT_EQ(topLevel, (std::set<std::string>{"config", "prog"}));
}

TEST_F(RegistryTest, DeleteRemovesTheKeyWithItsValuesAndSubkeys) {
  HKEY key = createKey();
  ASSERT_EQ(set(key, u"1", "v"), ERROR_SUCCESS);
  createKey(u"Software\\Fablemill\\SunnyBeads\\cfg\\sub\\deeper");
  EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, kStorePath), ERROR_SUCCESS);
  EXPECT_FALSE(fs::exists(storeFolder()));
  HKEY reopened = nullptr;
  EXPECT_EQ(openKey(reopened), ERROR_NOT_FOUND);
  EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, kStorePath), ERROR_NOT_FOUND);
  // The handle itself is still open, so the error concerns the write and not the handle.
  EXPECT_EQ(set(key, u"1", "v"), ERROR_CANTWRITE);  // the open key's folder is gone
}

TEST_F(RegistryTest, DeleteNeverFollowsSymbolicLinks) {
  createKey();
  writeAll(root / "precious" / "file", "keep");
  // One link to a folder and one to a file, both inside the key. Deleting the key must remove the
  // links and leave their targets.
  fs::create_directory_symlink(root / "precious", storeFolder() / "link");
  fs::create_symlink(root / "precious" / "file", storeFolder() / "1");
  EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, kStorePath), ERROR_SUCCESS);
  EXPECT_FALSE(fs::exists(storeFolder()));
  EXPECT_EQ(readAll(root / "precious" / "file"), "keep");

  fs::create_directories(storeFolder().parent_path());
  // Here the key's own folder is a link. It does not count as a key, so both deleting and opening
  // it report that nothing is there.
  fs::create_directory_symlink(root / "precious", storeFolder());
  EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, kStorePath), ERROR_NOT_FOUND);
  HKEY key = nullptr;
  EXPECT_EQ(openKey(key), ERROR_NOT_FOUND);
  EXPECT_EQ(readAll(root / "precious" / "file"), "keep");
}

// The names a folder holds that begin with the set-aside prefix.
std::set<std::string> setAsideIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    // The prefix is 13 characters long, so the search for the next dot starts after it. This cuts
    // the varying tail: ".~unreadable.1.7.0" becomes ".~unreadable.1", which tests can compare. A
    // name without a further dot is kept whole.
    if (name.starts_with(".~unreadable.")) names.insert(name.substr(0, name.find('.', 13)));
  }
  return names;
}

TEST_F(RegistryTest, AnythingButAFileInAValuesPlaceIsReadAsAFailureAndMovedAsideByAWrite) {
  HKEY key = createKey();
  fs::create_directories(storeFolder() / "1");
  // Opening a named pipe for reading normally blocks until a writer comes, so a query that treated
  // it as a file could hang here.
  ASSERT_EQ(mkfifo((storeFolder() / "2").c_str(), 0600), 0);
  writeAll(root / "outside", "secret");
  fs::create_symlink(root / "outside", storeFolder() / "3");
  for (const char16_t* name : {u"1", u"2", u"3"}) {
    SCOPED_TRACE(std::string(1, static_cast<char>(name[0])));
    EXPECT_EQ(query(key, name), "<error 1012>");
    DWORD type = 0;
    // The query without a buffer must fail too, so a caller that only checks for existence learns
    // that the value cannot be read.
    EXPECT_EQ(RegQueryValueExW(key, name, nullptr, &type, nullptr, nullptr), ERROR_CANTREAD);
  }
  EXPECT_EQ(valueCount(key), 0u);
  // A write takes the value's place; what stood there is kept under a name that is no value.
  for (const char16_t* name : {u"1", u"2", u"3"}) {
    EXPECT_EQ(set(key, name, "new"), ERROR_SUCCESS);
    EXPECT_EQ(query(key, name), "new");
  }
  EXPECT_EQ(valueNames(key), (std::set<std::u16string>{u"1", u"2", u"3"}));
  EXPECT_EQ(setAsideIn(storeFolder()),
            (std::set<std::string>{".~unreadable.1", ".~unreadable.2", ".~unreadable.3"}));
  EXPECT_EQ(readAll(root / "outside"), "secret");  // the link was moved, not its target
}

TEST_F(RegistryTest, AFileInAKeysPlaceIsMovedAsideWhenTheKeyIsCreated) {
  fs::create_directories(storeFolder().parent_path());
  writeAll(storeFolder(), "not a folder");
  HKEY key = nullptr;
  // The null key is replaced by createKey() below, which moves the file aside and makes the folder
  // in its place.
  EXPECT_EQ(openKey(key), ERROR_NOT_FOUND);  // reading never moves anything
  key = createKey();
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(set(key, u"1", "v"), ERROR_SUCCESS);
  EXPECT_EQ(query(key, u"1"), "v");
  ASSERT_EQ(setAsideIn(storeFolder().parent_path()).size(), 1u);
}

TEST_F(RegistryTest, AnUnreadableValueFails) {
  // The superuser may read a file whatever its mode, so the failure could not be produced.
  if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind the superuser";
  HKEY key = createKey();
  ASSERT_EQ(set(key, u"1", "v"), ERROR_SUCCESS);
  fs::permissions(storeFolder() / "1", fs::perms::none);
  EXPECT_EQ(query(key, u"1"), "<error 1012>");
}

TEST_F(RegistryTest, ValuesAreLimitedInSize) {
  HKEY key = createKey();
  // Exactly the limit is accepted and one byte more is refused. The refused write must leave the
  // earlier value intact.
  const std::string largest(kMaxRegistryValueBytes, 'a');
  ASSERT_EQ(set(key, u"1", largest), ERROR_SUCCESS);
  EXPECT_EQ(query(key, u"1"), largest);
  EXPECT_EQ(set(key, u"1", largest + "b"), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(query(key, u"1"), largest);
  // Written straight to the folder, because the registry call would refuse a value of this size.
  writeAll(storeFolder() / "2", largest + "b");
  EXPECT_EQ(query(key, u"2"), "<error 1012>");
  // Too large to read, so the next write replaces it; the large file itself is kept aside.
  EXPECT_EQ(set(key, u"2", "small"), ERROR_SUCCESS);
  EXPECT_EQ(query(key, u"2"), "small");
  EXPECT_EQ(setAsideIn(storeFolder()), std::set<std::string>{".~unreadable.2"});
  // A value type other than REG_BINARY is refused.
  EXPECT_EQ(RegSetValueExW(key, u"3", 0, 1, reinterpret_cast<const BYTE*>("x"), 1),
            ERROR_INVALID_PARAMETER);
}

TEST_F(RegistryTest, ACrashBeforeTheRenameLeavesTheOldValueWhole) {
  HKEY key = createKey();
  ASSERT_EQ(set(key, u"1", "old record"), ERROR_SUCCESS);
  const int crashed = inChildProcess([&] {
    // The hook ends the child in the middle of the write, when the new bytes are in a temporary
    // but the value is not yet replaced. The return of 0 below is reached only if the hook did not
    // fire, and the check for 42 catches that.
    wince::testing::setRegistryWriteHook([] { _exit(42); });
    set(key, u"1", "new record that never lands");
    return 0;
  });
  ASSERT_EQ(crashed, 42);
  size_t temporaries = 0;
  for (const auto& entry : fs::directory_iterator(storeFolder())) {
    // Adds one for each entry that is not the value itself.
    temporaries += entry.path().filename() != "1";
  }
  EXPECT_EQ(temporaries, 1u);
  EXPECT_EQ(valueCount(key), 1u);
  EXPECT_EQ(query(key, u"1"), "old record");

  HKEY reopened = nullptr;
  ASSERT_EQ(openKey(reopened), ERROR_SUCCESS);  // opening clears what the crash left
  // A single entry is left, the value. The temporary goes at once because the process that made it
  // has ended.
  EXPECT_EQ(std::distance(fs::directory_iterator(storeFolder()), fs::directory_iterator()), 1);
  EXPECT_EQ(set(reopened, u"1", "next record"), ERROR_SUCCESS);
  EXPECT_EQ(query(reopened, u"1"), "next record");
}

TEST_F(RegistryTest, ASecondProcessReadsWhatTheFirstWrote) {
  const int written = inChildProcess([] {
    // The child opens its own handle and reports by exit code which step failed: 1 for the key, 2
    // for the write.
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kStorePath, 0, nullptr, 0, 0, nullptr, &key, nullptr) !=
        ERROR_SUCCESS) {
      return 1;
    }
    const BYTE record[] = {0, 0, 0, 5, 'h', 'e', 'l', 'l', 'o'};
    const LONG status = RegSetValueExW(key, u"1", 0, REG_BINARY, record, sizeof record);
    RegCloseKey(key);
    return status == ERROR_SUCCESS ? 0 : 2;
  });
  ASSERT_EQ(written, 0);
  HKEY key = nullptr;
  ASSERT_EQ(openKey(key), ERROR_SUCCESS);
  EXPECT_EQ(valueCount(key), 1u);
  // The length is given because the record starts with zero bytes: four bytes and five letters
  // make 9.
  EXPECT_EQ(query(key, u"1"), std::string("\0\0\0\5hello", 9));
}

TEST_F(RegistryTest, OpeningAKeyRemovesOnlyTemporariesOfCopiesNoLongerRunning) {
  createKey();
  // The parent process serves as another copy that is certainly still running during the test.
  const std::string running = copyTagOf(getppid());
  // Fresh temporaries stay if their process runs or belongs to another host, where it cannot be
  // checked. One from an ended process on this host goes at once. At two hours old they go even if
  // the process still runs.
  const struct {
    std::string name;
    int ageSeconds;
    bool kept;
  } cases[] = {
      {".~tmp." + running + ".0", 0, true},
      {".~tmp." + wince::copyTag() + ".0", 0, true},
      {".~tmp.otherhost." + std::to_string(goneProcess()) + ".0", 0, true},
      {".~tmp." + copyTagOf(goneProcess()) + ".0", 0, false},
      {".~tmp." + running + ".1", 2 * 60 * 60, false},
      {".~tmp.otherhost.1.0", 2 * 60 * 60, false},
  };
  for (const auto& c : cases) {
    writeAll(storeFolder() / c.name, "in flight");
    age(storeFolder() / c.name, c.ageSeconds);
  }
  HKEY key = nullptr;
  ASSERT_EQ(openKey(key), ERROR_SUCCESS);
  for (const auto& c : cases) EXPECT_EQ(fs::exists(storeFolder() / c.name), c.kept) << c.name;
  // The temporaries that were kept must still not be counted as values.
  EXPECT_EQ(valueCount(key), 0u);
}

TEST_F(RegistryTest, DeleteKeepsWhatWasSetAsideInTheKeyAbove) {
  HKEY key = createKey();
  ASSERT_EQ(set(key, u"1", "v"), ERROR_SUCCESS);
  createKey(u"Software\\Fablemill\\SunnyBeads\\cfg\\sub");
  // Records set aside outlive their key. They move to the folder above, and the names of the
  // deleted keys are inserted after the prefix, so ".~unreadable.2.7.1" from sub becomes
  // ".~unreadable.cfg.sub.2.7.1".
  writeAll(storeFolder() / ".~unreadable.1.7.0", "the player's old record");
  writeAll(storeFolder() / "sub" / ".~unreadable.2.7.1", "another");
  EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, kStorePath), ERROR_SUCCESS);
  EXPECT_FALSE(fs::exists(storeFolder()));
  const fs::path above = storeFolder().parent_path();
  EXPECT_EQ(readAll(above / ".~unreadable.cfg.1.7.0"), "the player's old record");
  EXPECT_EQ(readAll(above / ".~unreadable.cfg.sub.2.7.1"), "another");
}

TEST_F(RegistryTest, DeleteValueRemovesOneValueFileOnly) {
  HKEY key = createKey();
  ASSERT_EQ(set(key, u"1", "v"), ERROR_SUCCESS);
  ASSERT_EQ(set(key, u"2", "w"), ERROR_SUCCESS);
  // A folder in a value's place is not a value. Deleting it is denied and the folder stays.
  fs::create_directories(storeFolder() / "3");
  EXPECT_EQ(RegDeleteValueW(key, u"1"), ERROR_SUCCESS);
  EXPECT_EQ(valueNames(key), std::set<std::u16string>{u"2"});
  EXPECT_EQ(RegDeleteValueW(key, u"1"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteValueW(key, u"3"), ERROR_ACCESS_DENIED);
  EXPECT_TRUE(fs::is_directory(storeFolder() / "3"));
  EXPECT_EQ(RegDeleteValueW(key, u".."), ERROR_INVALID_PARAMETER);
}

TEST_F(RegistryTest, UnknownHandlesAreRefused) {
  // A number that no call here handed out. Setting, closing and opening below must each look it up
  // and refuse it.
  HKEY bogus = reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x1234));
  EXPECT_EQ(set(bogus, u"1", "v"), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegCloseKey(bogus), ERROR_INVALID_HANDLE);
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyExW(bogus, u"a", 0, 0, &key), ERROR_INVALID_HANDLE);
}

}  // namespace
}  // namespace wince_test
