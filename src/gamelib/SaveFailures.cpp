/*
 * Turns a failed write into one line on standard error and, for the first failure since the last
 * reset, a request for a notice that the game collects with takeNotice. The folder named in that
 * notice is kept from the first failure on, so later failures elsewhere do not change it.
 */
#include "SaveFailures.h"

#include <cstdio>
#include <string>

#include "wince/WinCE.h"

namespace gamelib {

bool SaveFailures::noticeDue_ = false;
bool SaveFailures::noticeGiven_ = false;

namespace {

std::string noticeFolder;

// The program's own folder that holds the path (configuration or data), else the path's folder.
std::string folderToName(const std::string& path) {
  // The added "/" keeps a sibling such as "/data2/x" from matching the folder "/data".
  for (const std::string& folder : {wince::configFolder(), wince::dataFolder()}) {
    if (!folder.empty() && path.starts_with(folder + "/")) return folder;
  }
  const size_t slash = path.rfind('/');
  return slash == std::string::npos || slash == 0 ? path : path.substr(0, slash);
}

}  // namespace

void SaveFailures::report(std::u16string_view what) {
  const std::string name = wince::toUtf8(what, wince::RawBytes::kEscaped).value_or("?");
  const wince::WriteFailure failure = wince::takeWriteFailure();
  std::string where = wince::describe(failure);
  if (where.empty()) where = wince::configFolder() + ": the save was refused";
  if (noticeFolder.empty()) {
    noticeFolder = failure.path.empty() ? wince::configFolder() : folderToName(failure.path);
  }
  std::fprintf(stderr, "sunnybeads: could not save \"%s\" to %s\n", name.c_str(), where.c_str());
  std::fflush(stderr);
  if (!noticeGiven_) noticeDue_ = true;
}

bool SaveFailures::takeNotice() {
  if (!noticeDue_) return false;
  noticeDue_ = false;
  noticeGiven_ = true;
  return true;
}

std::u16string SaveFailures::saveFolder() {
  return wince::fromUtf8(noticeFolder.empty() ? wince::configFolder() : noticeFolder);
}

void SaveFailures::reset() {
  noticeDue_ = false;
  noticeGiven_ = false;
  noticeFolder.clear();
  // A failure still pending would otherwise be picked up by the next report.
  wince::takeWriteFailure();
}

}  // namespace gamelib
