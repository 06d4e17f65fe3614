// Compiles the language list and the per-language string tables into "lang.dat" and
// "res_" + code + ".dat" (string records), and every file that a table includes. The source
// syntax is described in TableSource.h and assets/README.md.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Diagnostics.h"
#include "Manifest.h"

namespace sbtools {

struct StringSources {
  std::string languageList;   // the source of "lang.dat"
  std::string tableFolder;    // holds <code>.txt per language
  std::string includeFolder;  // holds <name>.txt for every included "<name>.dat"
};

// Archive entry name -> bytes; complete only when `diagnostics` has no errors.
std::map<std::string, std::vector<uint8_t>> compileStrings(const StringSources& sources,
                                                           const Manifest& manifest,
                                                           Diagnostics& diagnostics);

// Compiles the resolution sources ("240x320.txt" ...) into one-byte line files.
std::map<std::string, std::vector<uint8_t>> compileResolutions(
    const std::vector<std::string>& sources, const Manifest& manifest, Diagnostics& diagnostics);

// Checks of a resolution's "PATH" folder list; empty when it is fine.
std::string pathListProblem(const std::string& value);

}  // namespace sbtools
