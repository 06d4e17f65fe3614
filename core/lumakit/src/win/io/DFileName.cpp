/*
 * Turns a path from the program into a device file name. inProgramFolder lets staysInProgramFolder
 * judge the path as text first, without asking the file system, and only then joins it to the
 * folder.
 */
#include "win/io/DFileName.h"

#include <algorithm>

#include "win/lang/DString.h"
#include "win/lang/DSystem.h"

namespace zan::io {

using namespace zan::lang;

namespace {

constexpr char16_t kDeviceSeparator = u'\\';

bool isSeparator(char16_t unit) {
  return unit == u'/' || unit == u'\\';
}

bool hasParentSegment(std::u16string_view path) {
  size_t start = 0;
  // A segment has to be exactly ".." to count, so "a/../b" is found but "a..b" is not. Start may
  // equal the size, which gives an empty last segment.
  while (start <= path.size()) {
    size_t end = start;
    while (end < path.size() && !isSeparator(path[end])) ++end;
    if (path.substr(start, end - start) == u"..") return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

bool DFileName::staysInProgramFolder(std::u16string_view path) {
  if (!path.empty() && isSeparator(path.front())) path.remove_prefix(1);
  if (!path.empty() && isSeparator(path.front())) return false;
  // The name is later passed on as a NUL-terminated string, so anything behind a NUL would be
  // silently cut off.
  if (path.find(u'\0') != std::u16string_view::npos) return false;
  return !hasParentSegment(path);
}

std::optional<std::u16string> DFileName::inProgramFolder(std::u16string_view path) {
  if (!staysInProgramFolder(path)) return std::nullopt;
  DStringPtr folder = DSystem::getProperty(DString::fromAscii("app.fullpath"));
  std::u16string name(folder->view());
  if (path.empty() || !isSeparator(path.front())) name.push_back(kDeviceSeparator);
  name.append(path);
  // Replacing starts behind the folder, whose own text stays as the property gave it: "img/a.png"
  // adds "\img\a.png".
  std::replace(name.begin() + static_cast<std::ptrdiff_t>(folder->length()), name.end(), u'/',
               kDeviceSeparator);
  return name;
}

}  // namespace zan::io
