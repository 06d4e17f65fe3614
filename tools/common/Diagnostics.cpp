/*
 * Keeps errors and notes in two lists, in order of arrival, until they are printed, notes first; a
 * note leaves the run passing, while a single error makes it count as failed.
 */
#include "Diagnostics.h"

namespace sbtools {

void Diagnostics::error(const std::string& file, int line, const std::string& message) {
  errors_.push_back(file + ":" + std::to_string(line) + ": error: " + message);
}

void Diagnostics::error(const std::string& message) {
  errors_.push_back("error: " + message);
}

void Diagnostics::note(const std::string& message) {
  notes_.push_back(message);
}

void Diagnostics::print(std::ostream& errorStream, std::ostream& noteStream) const {
  for (const std::string& note : notes_) noteStream << note << '\n';
  for (const std::string& error : errors_) errorStream << error << '\n';
}

}  // namespace sbtools
