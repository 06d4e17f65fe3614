/*
 * Checks the Win32-style file calls against real files on the host. The fixture's device() turns a
 * host path into the name those calls take, and the tests then look into the program and data
 * folders directly to see where the bytes went. The central rule is that a name in the program
 * folder is written to the data folder, and is read from the data folder first with the program
 * folder as fallback. Failures are told apart by GetLastError, which has to be read before another
 * call replaces it.
 */
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/wince/support/WinceFixture.h"
#include "wince/WinCE.h"

namespace wince_test {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE;

// create, put, openForReading and get go through the calls under test, while writeAll and readAll
// are used to set up and inspect the host's folders directly. Handles from create and
// openForReading are the caller's to close.
class FilesTest : public WinceFixture {
 protected:
  HANDLE openForReading(const fs::path& path) {
    return CreateFileW(device(path).c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  HANDLE create(const fs::path& path) {
    return CreateFileW(device(path).c_str(), GENERIC_WRITE, kShareAll, nullptr, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  // A failed ASSERT leaves only this helper, not the calling test, which then runs on without the
  // file.
  void put(const fs::path& path, const std::string& bytes) {
    HANDLE file = create(path);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << GetLastError();
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
    EXPECT_EQ(written, bytes.size());
    EXPECT_TRUE(FlushFileBuffers(file));
    EXPECT_TRUE(CloseHandle(file));
  }
  std::string get(const fs::path& path) {
    HANDLE file = openForReading(path);
    // The error is returned as text, such as "<error 2>", so that a failed open shows up in the
    // caller's comparison. ASSERT macros are no choice here, since they need a function returning
    // void.
    if (file == INVALID_HANDLE_VALUE) return "<error " + std::to_string(GetLastError()) + ">";
    std::string bytes(GetFileSize(file, nullptr), '\0');
    DWORD read = 0;
    EXPECT_TRUE(ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr));
    // Cut to the count really read, so a short read gives a shorter string and not one padded with
    // zero bytes.
    bytes.resize(read);
    CloseHandle(file);
    return bytes;
  }
};

TEST_F(FilesTest, AFileWrittenInTheProgramFolderLandsInTheDataFolder) {
  put(program / "langid", "en");
  EXPECT_FALSE(fs::exists(program / "langid"));
  EXPECT_EQ(readAll(data / "langid"), "en");
  EXPECT_EQ(get(program / "langid"), "en");
}

TEST_F(FilesTest, SubfoldersOfTheProgramFolderAreMadeInTheDataFolder) {
  // Nobody creates "saves" beforehand, so the create call itself has to make the missing folder.
  put(program / "saves" / "slot", "x");
  EXPECT_EQ(readAll(data / "saves" / "slot"), "x");
}

TEST_F(FilesTest, ReadsLookInTheDataFolderFirstThenInTheProgramFolder) {
  // Both folders are filled directly, because put would send everything to the data folder and the
  // two copies could not differ.
  writeAll(program / "only-here", "program");
  writeAll(program / "both", "program");
  writeAll(data / "both", "data");
  EXPECT_EQ(get(program / "only-here"), "program");
  EXPECT_EQ(get(program / "both"), "data");
}

// Whatever keeps the data folder's copy from being opened, the program folder's copy is next.
TEST_F(FilesTest, ADataFolderCopyThatCannotBeOpenedLeavesTheReadToTheProgramFolder) {
  writeAll(program / "folder-there", "program");
  fs::create_directories(data / "folder-there");
  writeAll(program / "pipe-there", "program");
  // No writer holds the other end of this pipe, so a plain blocking open for reading would hang
  // before the fallback is reached.
  ASSERT_EQ(mkfifo((data / "pipe-there").c_str(), 0600), 0);
  EXPECT_EQ(get(program / "folder-there"), "program");
  EXPECT_EQ(get(program / "pipe-there"), "program");
  // Only the data folder has it, and it is no file: the failure is that one, not "not found".
  fs::create_directories(data / "only-a-folder");
  EXPECT_EQ(openForReading(program / "only-a-folder"), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

TEST_F(FilesTest, ADataFolderNameTooLongLeavesTheReadToTheProgramFolder) {
  writeAll(program / "game.dat", "program");
  ScopedEnv dataHome("XDG_DATA_HOME");
  // A single 6000-byte folder name is past the usual Linux limits of 255 bytes for a name and 4096
  // for a path, so the lookup in the data folder fails with an error other than "not found".
  dataHome.set("/" + std::string(6000, 'd'));
  EXPECT_EQ(get(program / "game.dat"), "program");
}

TEST_F(FilesTest, NamesOutsideTheProgramFolderAreUsedAsTheyStand) {
  // The name lies beside the program folder, not in it, so the write is not redirected.
  put(root / "elsewhere", "abc");
  EXPECT_EQ(readAll(root / "elsewhere"), "abc");
  EXPECT_FALSE(fs::exists(data / "elsewhere"));
}

TEST_F(FilesTest, BothSeparatorsNameTheSameFile) {
  writeAll(program / "sub" / "f", "yes");
  // The host path goes in with its forward slashes as they are, whereas get below uses the name
  // made by device().
  const std::u16string slashed = (program / "sub" / "f").u16string();
  HANDLE file = CreateFileW(slashed.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(CloseHandle(file));
  EXPECT_EQ(get(program / "sub" / "f"), "yes");
}

TEST_F(FilesTest, CreateEmptiesAnExistingFile) {
  put(program / "f", "long contents");
  // The second text is shorter on purpose: without truncation the file would read "abng contents".
  put(program / "f", "ab");
  EXPECT_EQ(get(program / "f"), "ab");
}

TEST_F(FilesTest, ReadingStopsAtTheEndAndAnswersZeroThere) {
  writeAll(program / "f", "abc");
  HANDLE file = openForReading(program / "f");
  char buffer[8] = {};
  // Starts at 99 to show that the call sets the count. Reaching the end is a success with a count
  // of 0, not a failure.
  DWORD read = 99;
  ASSERT_TRUE(ReadFile(file, buffer, sizeof buffer, &read, nullptr));
  EXPECT_EQ(read, 3u);
  EXPECT_EQ(std::string(buffer, 3), "abc");
  ASSERT_TRUE(ReadFile(file, buffer, 1, &read, nullptr));
  EXPECT_EQ(read, 0u);
  CloseHandle(file);
}

TEST_F(FilesTest, PositionsMoveAsAskedAndPastTheEnd) {
  writeAll(program / "f", "0123456789");
  HANDLE file = openForReading(program / "f");
  EXPECT_EQ(SetFilePointer(file, 4, nullptr, FILE_BEGIN), 4u);
  EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_CURRENT), 4u);
  // From 4 back by one is 3, so the next read returns '3'.
  EXPECT_EQ(SetFilePointer(file, -1, nullptr, FILE_CURRENT), 3u);
  char byte = 0;
  DWORD read = 0;
  ASSERT_TRUE(ReadFile(file, &byte, 1, &read, nullptr));
  EXPECT_EQ(byte, '3');
  EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_END), 10u);
  // 20 past the end of a 10-byte file is position 30. This is allowed and does not grow the file:
  // a read there gives 0 bytes and the size stays 10.
  EXPECT_EQ(SetFilePointer(file, 20, nullptr, FILE_END), 30u);
  // The returned low half can equal INVALID_SET_FILE_POINTER for a valid position, so callers rely
  // on the last error being cleared on success.
  EXPECT_EQ(GetLastError(), NO_ERROR);
  ASSERT_TRUE(ReadFile(file, &byte, 1, &read, nullptr));
  EXPECT_EQ(read, 0u);
  // Starts at 7 to show that the high half of the size is written even when it is zero.
  DWORD high = 7;
  EXPECT_EQ(GetFileSize(file, &high), 10u);
  EXPECT_EQ(high, 0u);
  CloseHandle(file);
}

TEST_F(FilesTest, APositionBeforeTheStartIsRefusedAndLeavesThePosition) {
  writeAll(program / "f", "0123456789");
  HANDLE file = openForReading(program / "f");
  SetFilePointer(file, 5, nullptr, FILE_BEGIN);
  // 5 - 6 would be -1. The refusal must leave the position at 5, which the zero-length move below
  // reads back.
  EXPECT_EQ(SetFilePointer(file, -6, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), ERROR_NEGATIVE_SEEK);
  EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_CURRENT), 5u);
  LONG high = 1;  // 4 GiB + 2: beyond 32 bits, still allowed
  // The high half goes in and comes back through the pointer, while the return value carries only
  // the low half, 2.
  EXPECT_EQ(SetFilePointer(file, 2, &high, FILE_BEGIN), 2u);
  EXPECT_EQ(high, 1);
  CloseHandle(file);
}

TEST_F(FilesTest, ALargeWriteIsWrittenWhole) {
  // The extra 17 bytes leave a short last piece if the write is done in round-sized blocks.
  std::string bytes(3 * 1024 * 1024 + 17, '\0');
  // 31 is odd, so the bytes run through all 256 values before repeating, and a stretch left as
  // zeros would show.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31);
  put(program / "big", bytes);
  EXPECT_EQ(get(program / "big"), bytes);
}

TEST_F(FilesTest, MissingFilesAndFoldersInAFilesPlaceAreErrors) {
  EXPECT_EQ(openForReading(program / "missing"), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  fs::create_directories(program / "folder");
  EXPECT_EQ(openForReading(program / "folder"), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  // This missing parent lies outside the program folder, so it is not created on the way, unlike
  // the subfolders of the program folder.
  EXPECT_EQ(create(root / "no-such-folder" / "f"), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST_F(FilesTest, OnlyRegularFilesAreOpened) {
  ASSERT_EQ(mkfifo((program / "pipe").c_str(), 0600), 0);
  EXPECT_EQ(openForReading(program / "pipe"), INVALID_HANDLE_VALUE);  // must not hang
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  // Opening a pipe for writing waits for a reader in the same way, so create has to refuse it
  // without blocking too.
  ASSERT_EQ(mkfifo((root / "pipe").c_str(), 0600), 0);
  EXPECT_EQ(create(root / "pipe"), INVALID_HANDLE_VALUE);
  fs::create_directories(root / "dir");
  EXPECT_EQ(create(root / "dir"), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

TEST_F(FilesTest, RefusedNames) {
  // The list covers an empty name, names that are not absolute, names with a ".." step, even one
  // that first enters a subfolder, and a lone surrogate, which has no valid UTF-8 form.
  const std::u16string programName = device(program);
  const std::u16string names[] = {
      u"",
      u"langid",
      u"prog\\langid",
      programName + u"\\..\\escape",
      programName + u"\\sub\\..\\..\\escape",
      programName + u"\\..",
      programName + u"\\bad\xD800name",
  };
  for (const std::u16string& name : names) {
    // Each UTF-16 unit is cut to one char, which is good enough for a label in the failure
    // message.
    SCOPED_TRACE(std::string(name.begin(), name.end()));
    EXPECT_EQ(CreateFileW(name.c_str(), GENERIC_WRITE, kShareAll, nullptr, CREATE_ALWAYS,
                          FILE_ATTRIBUTE_NORMAL, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_NAME);
  }
  EXPECT_EQ(CreateFileW(nullptr, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
            INVALID_HANDLE_VALUE);
  // These are the places an escaped file would land if ".." were followed from the program folder
  // or from the data folder.
  EXPECT_FALSE(fs::exists(root / "escape"));
  EXPECT_FALSE(fs::exists(root / "data" / "escape"));
}

TEST_F(FilesTest, UnsupportedModesAreRefused) {
  const std::u16string name = device(root / "f");
  // The first call asks for no access at all; the second passes a disposition number that is not
  // supported. Both are parameter errors, although the name itself is fine.
  EXPECT_EQ(CreateFileW(name.c_str(), 0, 0, nullptr, CREATE_ALWAYS, 0, nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, 4, 0, nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(FilesTest, AClosedHandleIsNoLongerAFile) {
  writeAll(program / "f", "abc");
  HANDLE file = openForReading(program / "f");
  ASSERT_TRUE(CloseHandle(file));
  // The old value must be recognised as stale by each call below, not only by a second close.
  EXPECT_FALSE(CloseHandle(file));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  char byte = 0;
  DWORD read = 0;
  EXPECT_FALSE(ReadFile(file, &byte, 1, &read, nullptr));
  EXPECT_FALSE(WriteFile(file, &byte, 1, &read, nullptr));
  EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetFileSize(file, nullptr), INVALID_FILE_SIZE);
  EXPECT_FALSE(FlushFileBuffers(file));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST_F(FilesTest, RenameReplacesAtomicallyInTheDataFolder) {
  put(program / "langid", "old");
  put(program / "langid.new", "new");
  const std::u16string from = device(program / "langid.new");
  const std::u16string to = device(program / "langid");
  // Without the replace flag an existing target makes the move fail, and both files stay as they
  // were.
  EXPECT_FALSE(MoveFileExW(from.c_str(), to.c_str(), 0));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_EQ(get(program / "langid"), "old");
  ASSERT_TRUE(
      MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
  EXPECT_EQ(readAll(data / "langid"), "new");
  EXPECT_FALSE(fs::exists(data / "langid.new"));
  // The successful move took the source name away, so repeating it fails for lack of a source.
  EXPECT_FALSE(MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(FilesTest, CreateNewMakesAFileOnlyWhereNothingStandsAndNeverFollowsALink) {
  const auto createNew = [](const fs::path& path) {
    return CreateFileW(device(path).c_str(), GENERIC_WRITE, kShareAll, nullptr, CREATE_NEW,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
  };
  HANDLE file = createNew(program / "fresh");
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  EXPECT_TRUE(WriteFile(file, "new", 3, &written, nullptr));
  CloseHandle(file);
  EXPECT_EQ(readAll(data / "fresh"), "new");

  writeAll(root / "victim", "untouched");
  fs::create_symlink(root / "victim", data / "link");
  // A dangling link counts as something standing there, although fs::exists follows links and
  // would say no. Following it would create "nowhere" outside the data folder.
  fs::create_symlink(root / "nowhere", data / "dangling");
  for (const char* name : {"fresh", "link", "dangling"}) {
    EXPECT_EQ(createNew(program / name), INVALID_HANDLE_VALUE) << name;
    EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS) << name;
  }
  EXPECT_EQ(readAll(root / "victim"), "untouched");
  EXPECT_FALSE(fs::exists(root / "nowhere"));
  EXPECT_EQ(readAll(data / "fresh"), "new");
}

TEST_F(FilesTest, AFailedWriteIsNotedWithThePathTriedAndTheSystemsReason) {
  // Taking the note first empties it, so what is read later comes from this test.
  wince::takeWriteFailure();
  // The data folder cannot be made: a file stands where its parent folder belongs.
  fs::remove_all(data);
  writeAll(data.parent_path(), "not a folder");
  EXPECT_EQ(create(program / "langid.new"), INVALID_HANDLE_VALUE);
  wince::WriteFailure failure = wince::takeWriteFailure();
  // The path noted is the folder that could not be made, not the file that was asked for.
  EXPECT_EQ(failure.path, data.string());
  EXPECT_EQ(failure.error, ENOTDIR);
  // With the blocking file gone, the data folder can be made again for the second half.
  fs::remove(data.parent_path());

  // A write the system refuses (here past the file size limit, as a full disk would).
  const int status = inChildProcess([&] {
    // Going past the size limit raises SIGXFSZ, which by default ends the process; ignored, the
    // write returns EFBIG instead. Signal handling and limits belong to the whole process, so this
    // runs in a child and leaves the other tests alone.
    signal(SIGXFSZ, SIG_IGN);
    const rlimit none{0, 0};
    setrlimit(RLIMIT_FSIZE, &none);
    HANDLE file = create(program / "langid.new");
    DWORD written = 0;
    // The exit status tells what went wrong: 1 when the create failed or the write succeeded, 2
    // for a wrong path in the note, 3 for a wrong error.
    if (file == INVALID_HANDLE_VALUE || WriteFile(file, "abcd", 4, &written, nullptr)) return 1;
    const wince::WriteFailure refused = wince::takeWriteFailure();
    if (refused.path != (data / "langid.new").string()) return 2;
    return refused.error == EFBIG ? 0 : 3;
  });
  EXPECT_EQ(status, 0);
}

TEST_F(FilesTest, LeftTemporariesOfCopiesNoLongerRunningAreRemoved) {
  // The parent process is surely running, so its fresh temporary is kept, but its two-hour-old one
  // goes all the same. One from a process that has ended goes at any age. A fresh one tagged with
  // another host stays.
  const struct {
    std::string name;
    int ageSeconds;
    bool kept;
  } cases[] = {
      {"langid.new." + copyTagOf(getppid()) + ".0", 0, true},
      {"langid.new." + copyTagOf(goneProcess()) + ".0", 0, false},
      {"langid.new." + copyTagOf(getppid()) + ".1", 2 * 60 * 60, false},
      {"langid.new.otherhost.1.0", 0, true},
      {"langid.new", 0, true},  // not a tagged temporary
      {"langid", 2 * 60 * 60, true},
  };
  for (const auto& c : cases) {
    writeAll(data / c.name, "x");
    age(data / c.name, c.ageSeconds);
  }
  // The prefix ends in a dot, so plain "langid.new" and "langid" do not match it, whatever their
  // age. It names the program folder, yet the files removed are those in the data folder.
  wince::removeLeftTemporaries((device(program) + u"\\langid.new.").c_str());
  for (const auto& c : cases) EXPECT_EQ(fs::exists(data / c.name), c.kept) << c.name;
}

TEST_F(FilesTest, ABackslashInTheProgramFoldersOwnNameIsKept) {
  const fs::path folder = root / "a\\b";
  fs::create_directories(folder);
  // The nested folder a/b is a decoy: code that turned the backslash in the name into a separator
  // would end up there, and the last check shows that it stays empty.
  fs::create_directories(root / "a" / "b");
  wince::testing::setModulePath((folder / "sunnybeads").string());
  // The framework's name for the folder: the module file name cut before its last "\".
  std::u16string deviceFolder = wince::moduleFileName();
  deviceFolder.resize(deviceFolder.rfind(u'\\'));
  EXPECT_EQ(wince::hostPathOf(deviceFolder + u"\\img\\x.png").value_or(""),
            (folder / "img/x.png").string());
  writeAll(folder / "game.dat", "shipped");
  EXPECT_EQ(get(fs::path(deviceFolder + u"/game.dat")), "shipped");
  const std::u16string written = deviceFolder + u"\\langid";
  HANDLE file = CreateFileW(written.c_str(), GENERIC_WRITE, kShareAll, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  CloseHandle(file);
  EXPECT_TRUE(fs::exists(data / "langid"));
  EXPECT_TRUE(fs::is_empty(root / "a" / "b"));
}

TEST_F(FilesTest, DeleteRemovesTheDataFolderCopyOnly) {
  writeAll(program / "f", "shipped");
  put(program / "f", "mine");
  // The first delete uncovers the shipped copy again. The second finds nothing in the data folder
  // and reports "not found", though a read of the same name still succeeds.
  ASSERT_TRUE(DeleteFileW(device(program / "f").c_str()));
  EXPECT_EQ(get(program / "f"), "shipped");
  EXPECT_FALSE(DeleteFileW(device(program / "f").c_str()));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

}  // namespace
}  // namespace wince_test
