// Compiles the level source (every level of the game in one text file) into the level files
// "0.bin", "1.bin", ... The syntax is described in assets/README.md.
#pragma once

#include <string>
#include <vector>

#include "Diagnostics.h"
#include "Level.h"
#include "Manifest.h"
#include "SourceText.h"

namespace sbtools {

// The levels of the source, checked against the level format, winnability and the screen
// layouts of the manifest. Errors go to `diagnostics`; the result is complete only without them.
std::vector<Level> compileLevels(const SourceText& source, const Manifest& manifest,
                                 Diagnostics& diagnostics);

// Writes "<index>.bin" for every level into the folder.
void writeLevels(const std::vector<Level>& levels, const std::string& folder);

}  // namespace sbtools
