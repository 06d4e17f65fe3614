// An error in a source file that the asset tools read, reported as "file:line: message" so
// editors and the build log point straight at the offending line.
#pragma once

#include <stdexcept>
#include <string>

namespace sbtools {

class SourceError : public std::runtime_error {
 public:
  SourceError(const std::string& file, int line, const std::string& message);

  const std::string& file() const { return file_; }
  int line() const { return line_; }
  const std::string& message() const { return message_; }

 private:
  std::string file_;
  int line_;
  std::string message_;
};

// A damaged binary form met while decoding data back (archive entries, records, levels).
class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace sbtools
