// Collects the errors of one tool run, each as "file:line: message", so a run reports every
// broken line of a source at once instead of stopping at the first.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace sbtools {

class Diagnostics {
 public:
  void error(const std::string& file, int line, const std::string& message);
  void error(const std::string& message);  // for errors that belong to no source line
  void note(const std::string& message);

  bool failed() const { return !errors_.empty(); }
  const std::vector<std::string>& errors() const { return errors_; }
  const std::vector<std::string>& notes() const { return notes_; }

  void print(std::ostream& errorStream, std::ostream& noteStream) const;

 private:
  std::vector<std::string> errors_;
  std::vector<std::string> notes_;
};

}  // namespace sbtools
