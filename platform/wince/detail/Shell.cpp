/*
 * ShellExecuteEx turns lpFile into UTF-8, checks the address and hands it to the current opener,
 * whose answer decides the result and the last error. The opener is shared state behind
 * openerLock, which is held only while it is swapped or copied. By default a child process is
 * started, and its exit status is polled for a limited time to tell a failure from a browser that
 * keeps running.
 */
#include "wince/detail/Shell.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <string_view>
#include <thread>

#include "wince/detail/Errors.h"
#include "wince/detail/Utf8.h"

extern char** environ;

namespace {

constexpr std::u16string_view kSchemes[] = {u"http://", u"https://"};
constexpr char16_t kFirstPrintable = 0x20;
constexpr char16_t kDelete = 0x7F;
constexpr std::chrono::milliseconds kOpenerPoll{20};

std::mutex openerLock;
wince::UrlOpener replacedOpener;

char16_t asciiLower(char16_t unit) {
  return unit >= u'A' && unit <= u'Z' ? unit + 32 : unit;
}

bool startsWithScheme(std::u16string_view url, std::u16string_view scheme) {
  return url.size() > scheme.size() &&
         std::equal(scheme.begin(), scheme.end(), url.begin(),
                    [](char16_t wanted, char16_t given) { return wanted == asciiLower(given); });
}

bool isControl(char16_t unit) {
  return unit < kFirstPrintable || unit == kDelete;
}

// Answers a copy, so the opener runs after the lock is released and may itself call setUrlOpener
// without a deadlock.
wince::UrlOpener currentOpener() {
  std::lock_guard lock(openerLock);
  return replacedOpener ? replacedOpener : wince::UrlOpener(wince::openWithXdgOpen);
}

}  // namespace

BOOL ShellExecuteEx(SHELLEXECUTEINFO* info) {
  // A null info gives an empty address, which has no scheme and is refused below.
  const std::u16string_view file = info == nullptr ? u"" : wince::wideView(info->lpFile);
  const std::optional<std::string> url = wince::toUtf8(file);
  if (!url || !wince::isOpenableUrl(file)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (!currentOpener()(*url)) {
    SetLastError(ERROR_NO_ASSOCIATION);
    return FALSE;
  }
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

namespace wince {

void setUrlOpener(UrlOpener opener) {
  std::lock_guard lock(openerLock);
  replacedOpener = std::move(opener);
}

bool isOpenableUrl(std::u16string_view url) {
  const bool known = std::any_of(std::begin(kSchemes), std::end(kSchemes),
                                 [url](std::u16string_view s) { return startsWithScheme(url, s); });
  return known && std::none_of(url.begin(), url.end(), isControl) && toUtf8(url).has_value();
}

pid_t startProgram(const std::string& program, const std::string& argument) {
  // argv needs writable char pointers, so both strings are copied; the copies live until the spawn
  // call has returned.
  std::string programCopy = program;
  std::string argumentCopy = argument;
  char* argv[] = {programCopy.data(), argumentCopy.data(), nullptr};
  // The program ignores SIGPIPE for itself (see ProcessSignals.h); what it starts gets the
  // default back, as an ignored signal would otherwise stay ignored across exec.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  // The set of default signals takes effect only with this flag.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  pid_t child = -1;
  const int started = posix_spawnp(&child, program.c_str(), nullptr, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  // posix_spawnp answers an error number rather than -1, so 0 alone means that child was filled
  // in.
  return started == 0 ? child : -1;
}

bool openedByProgram(pid_t child, std::chrono::milliseconds patience) {
  const auto giveUp = std::chrono::steady_clock::now() + patience;
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    // An interrupted wait is tried again; any other error, such as no such child, counts as not
    // opened.
    if (done < 0 && errno != EINTR) return false;
    // Tested after waitpid, so even a patience of 0 looks at the child once.
    if (std::chrono::steady_clock::now() >= giveUp) break;
    std::this_thread::sleep_for(kOpenerPoll);
  }
  // Still running: a browser started in the opener's process. It is reaped when it ends.
  std::thread([child] { waitpid(child, nullptr, 0); }).detach();
  return true;
}

bool openWithXdgOpen(const std::string& url) {
  const pid_t child = startProgram("xdg-open", url);
  if (child < 0) return false;
  return openedByProgram(child, kOpenerPatience);
}

}  // namespace wince
