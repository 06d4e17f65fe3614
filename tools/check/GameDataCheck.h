// Checks a built game.dat against the manifest: every entry readable, named and placed so that
// the game's lookup finds it (bare names first, then the resolution's "PATH" folders), the level
// files, the language list and every language's table decoded back and validated, and nothing
// in the archive that no lookup reaches. Pictures, image sets, fonts and sounds that are not in
// the archive yet are reported as pending unless media are required.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "ArchiveContents.h"
#include "Diagnostics.h"
#include "Manifest.h"

namespace sbtools {

struct CheckOptions {
  bool requireMedia = false;          // every kind of media
  std::set<MediaKind> requiredKinds;  // or only these kinds

  bool required(MediaKind kind) const { return requireMedia || requiredKinds.contains(kind); }
};

void checkGameData(const std::vector<ArchiveEntry>& entries, const Manifest& manifest,
                   const CheckOptions& options, Diagnostics& diagnostics);

// Checks the listing of `7zz l -slt`: a non-solid archive whose files are packed with LZMA or
// stored (Copy), the two methods the game's decoder reads.
void checkPacking(const std::string& listing, Diagnostics& diagnostics);

}  // namespace sbtools
