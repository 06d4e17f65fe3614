/*
 * Checks that a second copy of a program can find the first copy's window and raise it, using a
 * real child process. The child is this same test binary, told apart by an environment variable;
 * it does its probe during static initialisation and answers through its exit code, so it runs no
 * tests. The fixture tests hold the window in the parent while the child looks, then poll the
 * parent's queue for the activation. The lock tests need no child and call the instance lock
 * directly.
 */
#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "support/WindowTestWindow.h"
#include "wince/WinCE.h"
#include "wince/WindowTesting.h"

extern char** environ;

namespace {

// The same test program started again as a second copy: it looks for the test window and asks
// it to come to the front, or checks that none is there, and ends with the answer.
constexpr const char* kSecondCopyRole = "WINDOW_TEST_SECOND_COPY";
constexpr int kSawAndRaised = 0;
constexpr int kSawNone = 3;
constexpr int kRaiseRefused = 4;

// Without the variable this only yields false and the tests go on. With it, both paths below end
// in std::exit, so the child can neither run the tests nor spawn further copies.
[[maybe_unused]] const bool kRanAsSecondCopy = [] {
  const char* role = std::getenv(kSecondCopyRole);
  if (role == nullptr) return false;
  HWND other = FindWindow(windowtest::kClass, windowtest::kTitle);
  if (other == nullptr) std::exit(kSawNone);
  // The lowest bit is set on purpose: SetForegroundWindow has to accept a handle carrying that
  // mark.
  auto flagged = reinterpret_cast<HWND>(reinterpret_cast<uintptr_t>(other) | 1);
  std::exit(SetForegroundWindow(flagged) ? kSawAndRaised : kRaiseRefused);
}();

// Returns the child's exit code, or -1 if it could not be started or did not exit normally. An
// exit code lies in 0 to 255, so -1 cannot be mistaken for an answer.
int runSecondCopy() {
  std::vector<std::string> settings;
  for (char** entry = environ; *entry != nullptr; ++entry) settings.emplace_back(*entry);
  settings.push_back(std::string(kSecondCopyRole) + "=1");
  std::vector<char*> environment;
  // Pointers are taken only once every string is in place, since growing the vector could move the
  // strings and leave the pointers dangling.
  for (std::string& setting : settings) environment.push_back(setting.data());
  environment.push_back(nullptr);
  std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
  char* arguments[] = {program.data(), nullptr};
  pid_t child = 0;
  if (posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environment.data()) != 0) {
    return -1;
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

class WindowInstanceTest : public windowtest::WindowTest {
 protected:
  // Draining here takes the focus-lost messages off the queue, so a later activation is the answer
  // to the second copy.
  void loseFocus() {
    wince::testing::PushFocusLost(window);
    drain();
  }

  // Polls until the window is activated; the request travels through another thread.
  bool activatedWithin(std::chrono::seconds patience) {
    auto deadline = std::chrono::steady_clock::now() + patience;
    while (std::chrono::steady_clock::now() < deadline) {
      MSG message;
      if (!GetMessage(&message, nullptr, 0, 0)) return false;
      // The awaited activation is taken but not dispatched; everything before it goes to the
      // window procedure as usual.
      if (message.message == WM_ACTIVATE && LOWORD(message.wParam) != WA_INACTIVE) return true;
      DispatchMessage(&message);
    }
    return false;
  }
};

TEST_F(WindowInstanceTest, ASecondCopySeesTheFirstAndAsksItToComeToTheFront) {
  loseFocus();
  ASSERT_EQ(runSecondCopy(), kSawAndRaised);
  EXPECT_TRUE(activatedWithin(std::chrono::seconds(20)));
}

TEST_F(WindowInstanceTest, OnceTheWindowIsGoneASecondCopySeesNone) {
  DestroyWindow(window);
  window = nullptr;
  EXPECT_EQ(runSecondCopy(), kSawNone);
}

TEST_F(WindowInstanceTest, TheFilesArePrivateToTheUser) {
  std::string folder = wince::InstanceLock::folder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.rfind(runtime.path(), 0), 0u);
  struct stat info {};
  ASSERT_EQ(lstat(folder.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  int lockFiles = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    ASSERT_EQ(lstat(entry.path().c_str(), &info), 0);
    // lstat judges the entry itself, not what a link points to. No bit may be set for group or
    // others, while the owner's bits are free.
    EXPECT_EQ(info.st_mode & 077, 0u) << entry.path();
    if (entry.path().extension() == ".lock") ++lockFiles;
  }
  EXPECT_EQ(lockFiles, 1);
}

TEST(WindowInstanceLockTest, ALinkInPlaceOfTheLockFileIsNotFollowed) {
  windowtest::RuntimeFolder runtime;
  std::string folder = wince::InstanceLock::folder();
  ASSERT_FALSE(folder.empty());
  std::string target = runtime.path() + "/elsewhere";
  // The target does not exist, so an open that followed the link and created a file would make it
  // appear, which the last check would notice.
  ASSERT_EQ(symlink(target.c_str(), (folder + "/linked.lock").c_str()), 0);
  std::unique_ptr<wince::InstanceLock> lock;
  EXPECT_EQ(wince::InstanceLock::claim(u"linked", nullptr, lock),
            wince::InstanceLock::Claim::kUnavailable);
  EXPECT_FALSE(std::filesystem::exists(target));
}

TEST(WindowInstanceLockTest, AFolderOpenToOthersIsRefused) {
  windowtest::RuntimeFolder runtime;
  std::string open = runtime.path() + "/sunnybeads";
  ASSERT_EQ(mkdir(open.c_str(), 0700), 0);
  // mkdir is subject to the umask, so chmod is needed to really get 0777.
  ASSERT_EQ(chmod(open.c_str(), 0777), 0);
  // Refused under the runtime folder; the temporary folder's own is taken instead.
  EXPECT_NE(wince::InstanceLock::folder(), open);
}

TEST(WindowInstanceLockTest, OneNameIsClaimedOnceAndFreedWithItsLock) {
  windowtest::RuntimeFolder runtime;
  std::unique_ptr<wince::InstanceLock> first;
  ASSERT_EQ(wince::InstanceLock::claim(u"only one", nullptr, first),
            wince::InstanceLock::Claim::kClaimed);
  std::unique_ptr<wince::InstanceLock> second;
  // flock locks belong to the open file, so a second open in one process conflicts too.
  EXPECT_EQ(wince::InstanceLock::claim(u"only one", nullptr, second),
            wince::InstanceLock::Claim::kHeldElsewhere);
  EXPECT_TRUE(wince::InstanceLock::requestRaise(u"only one"));
  // Destroying the lock gives the name up: there is nobody left to raise, and the claim that
  // failed above now succeeds.
  first.reset();
  EXPECT_FALSE(wince::InstanceLock::requestRaise(u"only one"));
  EXPECT_EQ(wince::InstanceLock::claim(u"only one", nullptr, second),
            wince::InstanceLock::Claim::kClaimed);
}

}  // namespace
