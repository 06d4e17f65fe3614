// The shell of the stand-in: opens web addresses, nothing else. An address must begin with
// "http://" or "https://" (the scheme in any case), have something after it and hold no control
// character; it is handed to the opener as one argument, never through a shell. The default
// opener starts `xdg-open` with the address; tests and whole-program runs replace it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "wince/detail/WinTypes.h"

struct SHELLEXECUTEINFO {
  DWORD cbSize;  // callers pass the device's record size, 60; not checked
  DWORD fMask;
  HWND hwnd;
  LPCWSTR lpVerb;
  LPCWSTR lpFile;
  LPCWSTR lpParameters;
  LPCWSTR lpDirectory;
  int nShow;
  HINSTANCE hInstApp;
};

// Opens info->lpFile; only the file is looked at. Answers the opener's answer: FALSE with
// ERROR_ACCESS_DENIED for a refused address, ERROR_NO_ASSOCIATION when the opener failed.
BOOL ShellExecuteEx(SHELLEXECUTEINFO* info);

namespace wince {

// Opens a checked address (UTF-8); answers whether it was opened.
using UrlOpener = std::function<bool(const std::string& url)>;

// Replaces the opener; an empty one brings back the default.
void setUrlOpener(UrlOpener opener);

// Whether ShellExecuteEx hands `url` to the opener.
bool isOpenableUrl(std::u16string_view url);

// Starts `program` (looked up in PATH) with `argument` as its only argument, without a shell.
// Answers the child's id, or -1 when it could not start; the caller reaps it.
pid_t startProgram(const std::string& program, const std::string& argument);

// How long the opener's exit status is waited for; one still running then counts as started.
constexpr std::chrono::milliseconds kOpenerPatience{3000};

// Waits up to `patience` for the child: true when it exited with status 0, or is still running
// then (it is reaped in the background); false when it failed or was killed.
bool openedByProgram(pid_t child, std::chrono::milliseconds patience);

// The default opener: starts xdg-open and answers whether it opened the link: xdg-open ends
// with a failure status when no browser or handler is found.
bool openWithXdgOpen(const std::string& url);

}  // namespace wince
