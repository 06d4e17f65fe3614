// Two copies of the whole program on one home: a second start asks the running copy to come to
// the front and ends; it finds the running copy also where the runtime folder cannot hold the
// guard, and says so, failing, when the running copy does not answer.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include "integration/support/ProgramRun.h"

namespace {

using namespace program_run;

// Runs far longer than any test: the first copy ends when the test ends it.
constexpr const char* kRunsOn = "4000000000 end\n";
constexpr const char* kSecondStart = "5000 end\n";
// Far above the few seconds a request may take, even on a loaded machine under the sanitizers.
constexpr int kCeilingSeconds = 120;

size_t framesIn(const fs::path& dump) {
  if (!fs::is_directory(dump)) return 0;
  return static_cast<size_t>(std::distance(fs::directory_iterator(dump), fs::directory_iterator()));
}

// The exit status of a started program that has to end by itself within the ceiling; one that
// does not is killed and answers -2.
int exitStatusWithinCeiling(pid_t pid) {
  for (int waited = 0; waited < kCeilingSeconds * 100; ++waited) {
    int status = 0;
    const pid_t ended = waitpid(pid, &status, WNOHANG);
    if (ended == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (ended < 0) return -1;
    usleep(10000);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -2;
}

// A first copy started as run 0 and running: it holds the guard once it has presented a frame
// (the guard is taken before the window is made). Ended, and waited for, when it goes.
class FirstCopy {
 public:
  FirstCopy(const PlayerHome& home, const std::vector<std::string>& extra)
      : home_(home), pid_(home.start(0, kRunsOn, extra)) {
    for (int wait = 0; wait < kCeilingSeconds * 100 && framesIn(home.dumpOf(0)) == 0; ++wait) {
      usleep(10000);
    }
  }
  ~FirstCopy() {
    if (pid_ <= 0) return;
    kill(pid_, SIGCONT);
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  FirstCopy(const FirstCopy&) = delete;
  FirstCopy& operator=(const FirstCopy&) = delete;

  bool running() const { return pid_ > 0 && framesIn(home_.dumpOf(0)) > 0; }
  pid_t pid() const { return pid_; }
  std::string errors() const { return home_.errorsOf(0); }

 private:
  const PlayerHome& home_;
  pid_t pid_;
};

// A second start that finds the first copy and has it raised: ends at once, without a window.
void expectRaisedBySecondStart(const PlayerHome& home, int run,
                               const std::vector<std::string>& extra) {
  EXPECT_EQ(exitStatusWithinCeiling(home.start(run, kSecondStart, extra)), 0) << home.errorsOf(run);
  EXPECT_EQ(framesIn(home.dumpOf(run)), 0u) << "the second start ran a game of its own";
}

TEST(ProgramInstance, AStoppedFirstCopyIsReportedByEverySecondStart) {
  PlayerHome home;
  FirstCopy first(home, {});
  ASSERT_TRUE(first.running());
  kill(first.pid(), SIGSTOP);
  // More than the listener's backlog holds: the later ones cannot even connect.
  constexpr int kStarts = 8;
  std::vector<pid_t> starts;
  for (int run = 1; run <= kStarts; ++run) starts.push_back(home.start(run, kSecondStart));
  for (int run = 1; run <= kStarts; ++run) {
    SCOPED_TRACE(run);
    EXPECT_GT(exitStatusWithinCeiling(starts[run - 1]), 0);
    const std::vector<std::string> lines = linesHolding(home.errorsOf(run), "sunnybeads: ");
    ASSERT_EQ(lines.size(), 1u) << home.errorsOf(run);
    EXPECT_NE(lines[0].find("process " + std::to_string(first.pid())), std::string::npos)
        << lines[0];
    EXPECT_NE(lines[0].find("does not answer"), std::string::npos) << lines[0];
    EXPECT_EQ(framesIn(home.dumpOf(run)), 0u);
  }
  // Going on, it answers the next start again.
  kill(first.pid(), SIGCONT);
  expectRaisedBySecondStart(home, kStarts + 1, {});
}

TEST(ProgramInstance, ARuntimeFolderTooLongForASocketAddressStillRaisesTheFirstCopy) {
  PlayerHome home;
  // 114 characters: with the guard's own folder and file name the socket's path is longer than
  // a socket address holds (108 bytes).
  constexpr size_t kLength = 114;
  const std::string root = home.root().string() + "/";
  ASSERT_LT(root.size(), kLength);
  const fs::path runtime = root + std::string(kLength - root.size(), 'r');
  ASSERT_TRUE(fs::create_directory(runtime));
  fs::permissions(runtime, fs::perms::owner_all);
  const std::vector<std::string> extra = {"XDG_RUNTIME_DIR=" + runtime.string()};
  FirstCopy first(home, extra);
  ASSERT_TRUE(first.running());
  expectRaisedBySecondStart(home, 1, extra);
  EXPECT_TRUE(linesHolding(first.errors(), "sunnybeads: ").empty()) << first.errors();
}

TEST(ProgramInstance, ATemporaryFolderTakenByAnotherUserLeavesTheGuardInTheCacheFolder) {
  PlayerHome home;
  // Without a runtime folder the guard goes to the temporary folder, where another user could
  // have made its folder first (refused: open to others).
  const fs::path temporary = home.root() / "tmp";
  const fs::path taken = temporary / ("sunnybeads-" + std::to_string(geteuid()));
  fs::create_directories(taken);
  fs::permissions(taken, fs::perms::all);
  const fs::path cache = home.root() / "cache";
  home.setLauncher({"/usr/bin/env", "-u", "XDG_RUNTIME_DIR"});
  const std::vector<std::string> extra = {"TMPDIR=" + temporary.string(),
                                          "XDG_CACHE_HOME=" + cache.string(),
                                          "HOME=" + (home.root() / "home").string()};
  {
    FirstCopy first(home, extra);
    ASSERT_TRUE(first.running());
    expectRaisedBySecondStart(home, 1, extra);
    EXPECT_TRUE(fs::exists(cache / "sunnybeads/GameEngine-SunnyBeads.lock"));
    EXPECT_TRUE(fs::is_empty(taken));
  }

  // With the cache folder's taken too there is no private folder: the game runs, and says in
  // one line that nothing guards against a second copy.
  fs::permissions(cache / "sunnybeads", fs::perms::all);
  EXPECT_EQ(home.run(2, kSecondStart, extra), 0);
  const std::vector<std::string> lines = linesHolding(home.errorsOf(2), "sunnybeads: ");
  ASSERT_EQ(lines.size(), 1u) << home.errorsOf(2);
  EXPECT_NE(lines[0].find("guard against a second copy is off"), std::string::npos) << lines[0];
}

}  // namespace
