// The last write of the program's own data that failed: which file or folder, and the system's
// reason. The file and registry stand-ins note it where the errno is still known, so the layers
// above can say more than "the save failed" when they report it.
#pragma once

#include <string>

namespace wince {

struct WriteFailure {
  std::string path;  // empty when no failure was noted
  int error = 0;     // the errno value
};

void noteWriteFailure(std::string path, int error);
// The failure noted last, forgotten once taken.
WriteFailure takeWriteFailure();
// "path: reason", or an empty text for a failure that was never noted.
std::string describe(const WriteFailure& failure);
// The path of an open folder descriptor, or "" when the system cannot tell.
std::string pathOfFolder(int folder);

}  // namespace wince
