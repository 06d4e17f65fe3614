// The device file names of the files beside the program. Paths use "/" separators relative to
// the program folder (the property "app.fullpath"); the device wants "\".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zan::io {

class DFileName {
 public:
  // The program folder, "\" and the path with every "/" turned into "\" (a path that begins with
  // a separator follows the folder directly). Names may come from data, so one that could leave
  // the program's folders is refused with nullopt: after its one leading separator it starts
  // with another, or it holds a ".." segment or a NUL.
  static std::optional<std::u16string> inProgramFolder(std::u16string_view path);

  // True when the path, after one leading separator, stays below the program folder.
  static bool staysInProgramFolder(std::u16string_view path);
};

}  // namespace zan::io
