/*
 * Builds the full message once for what() and keeps its parts for separate use.
 */
#include "SourceError.h"

namespace sbtools {

SourceError::SourceError(const std::string& file, int line, const std::string& message)
    : std::runtime_error(file + ":" + std::to_string(line) + ": " + message),
      file_(file),
      line_(line),
      message_(message) {}

}  // namespace sbtools
