/*
 * Replaces the shell's link opener by one that appends to a file, when an environment variable
 * names it; an empty value counts as unset.
 */
#include "LinkOpenerChoice.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include "wince/WinCE.h"

namespace sunnybeads {

void useRecordingOpenerWhenAsked() {
  const char* record = std::getenv("SUNNYBEADS_OPENER");
  if (record == nullptr || *record == '\0') return;
  wince::setUrlOpener([path = std::string(record)](const std::string& url) {
    std::ofstream out(path, std::ios::app);
    out << url << '\n';
    out.flush();
    return static_cast<bool>(out);
  });
}

}  // namespace sunnybeads
