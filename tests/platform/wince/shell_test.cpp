/*
 * Checks how ShellExecuteEx opens an address, first through an opener function installed by the
 * test and then through real child processes. The first group records what reaches that function
 * and chooses its answer, so address rules and error codes show without starting a program. The
 * second group writes small scripts into a temporary folder, runs them through startProgram or as
 * xdg-open on PATH, and checks argument passing, signal state and exit status. With no function
 * installed, shellOpen ends up at xdg-open.
 */
#include <signal.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/wince/support/WinceFixture.h"
#include "wince/WinCE.h"
#include "wince/detail/ProcessSignals.h"

namespace wince_test {
namespace {

// Fixed instead of sizeof(info), so the size passed does not follow the host's layout of the
// record.
constexpr DWORD kDeviceRecordSize = 60;

BOOL shellOpen(const std::u16string& file) {
  SHELLEXECUTEINFO info{};
  info.cbSize = kDeviceRecordSize;
  info.lpFile = file.c_str();
  info.nShow = SW_SHOWNORMAL;
  return ShellExecuteEx(&info);
}

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The lambda keeps a pointer to this fixture, so TearDown has to replace it before the fixture
    // is destroyed.
    wince::setUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return answer;
    });
  }
  void TearDown() override { wince::setUrlOpener({}); }

  std::vector<std::string> opened;
  bool answer = true;
};

struct UrlCase {
  std::u16string url;
  bool opens;
};

void PrintTo(const UrlCase& c, std::ostream* out) {
  for (char16_t unit : c.url) {
    // A space (0x20) is outside this range and prints as <20>, so a leading blank stays visible in
    // a failure report.
    if (unit > 0x20 && unit < 0x7F) {
      *out << static_cast<char>(unit);
    } else {
      *out << "<" << std::hex << static_cast<unsigned>(unit) << std::dec << ">";
    }
  }
  *out << (c.opens ? " opens" : " refused");
}

class ShellUrlTest : public ShellTest, public ::testing::WithParamInterface<UrlCase> {};

TEST_P(ShellUrlTest, OnlyWebAddressesReachTheOpener) {
  EXPECT_EQ(shellOpen(GetParam().url), GetParam().opens ? TRUE : FALSE);
  EXPECT_EQ(opened.size(), GetParam().opens ? 1u : 0u);
  if (!GetParam().opens) {
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, ShellUrlTest,
    ::testing::Values(UrlCase{u"http://example.test/games", true},
                      UrlCase{u"https://example.test/?a=1&b=2", true},
                      UrlCase{u"HTTPS://example.test/", true},
                      UrlCase{u"https://example.test/caf\u00e9", true}, UrlCase{u"https://", false},
                      UrlCase{u"http:/example.test", false}, UrlCase{u"ftp://example.test/", false},
                      UrlCase{u"file:///etc/passwd", false}, UrlCase{u"javascript:alert(1)", false},
                      UrlCase{u"", false}, UrlCase{u" https://example.test/", false},
                      UrlCase{u"-https://example.test/", false},
                      UrlCase{u"https://example.test/\nsecond line", false},
                      UrlCase{u"https://example.test/\x7F", false},
                      UrlCase{u"https://example.test/\xD800", false}));

TEST_F(ShellTest, TheOpenerGetsTheAddressAsUtf8AndItsAnswerIsReturned) {
  EXPECT_TRUE(shellOpen(u"https://example.test/caf\u00e9 x"));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "https://example.test/caf\xC3\xA9 x");
  // The address is acceptable from here on and the opener itself declines, which gives a different
  // error from the ERROR_ACCESS_DENIED of a refused address.
  answer = false;
  EXPECT_FALSE(shellOpen(u"https://example.test/"));
  EXPECT_EQ(GetLastError(), ERROR_NO_ASSOCIATION);
  EXPECT_FALSE(ShellExecuteEx(nullptr));
}

class ProgramTest : public WinceFixture {};

TEST_F(ProgramTest, TheAddressIsOneArgumentAndNoShellSeesIt) {
  const fs::path script = root / "fake-opener";
  const fs::path record = root / "arguments";
  // The script records its argument count and first argument: a split address would change the 1,
  // and an expansion by a shell would change the second line.
  writeAll(script, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" + record.string() + "'\n");
  fs::permissions(script, fs::perms::owner_all);
  const std::string hostile = "https://example.test/a b;touch pwned&$(touch pwned2)'\"`x`";
  const pid_t child = wince::startProgram(script.string(), hostile);
  ASSERT_GT(child, 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(readAll(record), "1\n" + hostile + "\n");
  EXPECT_FALSE(fs::exists("pwned"));
  EXPECT_FALSE(fs::exists("pwned2"));
}

// An ignored signal stays ignored across exec, so startProgram has to restore SIGPIPE for the
// child. Taking the signals first creates the state that must not be inherited.
TEST_F(ProgramTest, TheOpenerStartsWithBrokenPipesAtTheirDefault) {
  wince::detail::takeProcessSignals();  // the program ignores SIGPIPE for itself
  const fs::path script = root / "opener";
  const fs::path record = root / "ignored";
  writeAll(script, "#!/bin/sh\nsed -n 's/^SigIgn:[[:space:]]*//p' /proc/self/status > '" +
                       record.string() + "'\n");
  fs::permissions(script, fs::perms::owner_all);
  const pid_t child = wince::startProgram(script.string(), "https://example.test/");
  ASSERT_GT(child, 0);
  ASSERT_EQ(waitpid(child, nullptr, 0), child);
  // The mask is hexadecimal with signal n at bit n - 1, so SIGPIPE, 13 on Linux, is tested with
  // 0x1000.
  const unsigned long long ignored = std::stoull(readAll(record), nullptr, 16);
  EXPECT_EQ(ignored & (1ull << (SIGPIPE - 1)), 0u) << readAll(record);
}

TEST_F(ProgramTest, AMissingOpenerIsAFailure) {
  // A program that cannot be started gives -1 to the caller, not a child that fails later.
  EXPECT_EQ(wince::startProgram((root / "no-such-program").string(), "x"), -1);
  ScopedEnv path("PATH");
  path.set(root.string());  // no xdg-open here
  EXPECT_FALSE(wince::openWithXdgOpen("https://example.test/"));
  EXPECT_FALSE(shellOpen(u"https://example.test/"));
  EXPECT_EQ(GetLastError(), ERROR_NO_ASSOCIATION);
}

TEST_F(ProgramTest, TheOpenersExitStatusDecides) {
  const struct {
    const char* name;
    const char* script;
    bool opened;
  } cases[] = {
      {"exits 0", "exit 0", true},
      {"no method available", "echo 'no method available' >&2; exit 3", false},
      {"killed", "kill -9 $$", false},
      {"still running when the wait ends", "sleep 2", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path script = root / "opener";
    writeAll(script, std::string("#!/bin/sh\n") + c.script + "\n");
    fs::permissions(script, fs::perms::owner_all);
    const pid_t child = wince::startProgram(script.string(), "https://example.test/");
    ASSERT_GT(child, 0);
    // The wait is 300 ms, so the script sleeping 2 seconds outlasts it and counts as opened. Death
    // by a signal counts as failure, like a nonzero exit.
    EXPECT_EQ(wince::openedByProgram(child, std::chrono::milliseconds(300)), c.opened);
  }
}

TEST_F(ProgramTest, AnXdgOpenThatFailsIsAFailureOfTheShell) {
  // The script runs even with PATH cut down to the test folder, because /bin/sh is absolute and
  // exit is built into the shell.
  writeAll(root / "xdg-open", "#!/bin/sh\nexit 4\n");
  fs::permissions(root / "xdg-open", fs::perms::owner_all);
  ScopedEnv path("PATH");
  path.set(root.string());
  EXPECT_FALSE(wince::openWithXdgOpen("https://example.test/"));
  EXPECT_FALSE(shellOpen(u"https://example.test/"));
  EXPECT_EQ(GetLastError(), ERROR_NO_ASSOCIATION);
}

}  // namespace
}  // namespace wince_test
