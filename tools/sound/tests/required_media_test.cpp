// The archive check makes one kind of media required while the others may still be pending.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameDataCheck.h"
#include "Manifest.h"
#include "SoundSet.h"

namespace sbsound {
namespace {

using sbtools::ArchiveEntry;
using sbtools::CheckOptions;
using sbtools::Diagnostics;
using sbtools::MediaKind;

// Runs the archive check on entries held in memory and counts the diagnostics that contain a given
// text. A missing sound must be an error when its kind is in requiredKinds, and otherwise only a
// pending note. Each check() loads the manifest named by SB_MANIFEST, so the expected counts
// depend on that file.
size_t countContaining(const std::vector<std::string>& lines, const std::string& text) {
  return static_cast<size_t>(
      std::count_if(lines.begin(), lines.end(),
                    [&text](const std::string& l) { return l.find(text) != std::string::npos; }));
}

Diagnostics check(const std::vector<ArchiveEntry>& entries, const CheckOptions& options) {
  const sbtools::Manifest manifest = sbtools::loadManifest(SB_MANIFEST);
  Diagnostics diagnostics;
  sbtools::checkGameData(entries, manifest, options, diagnostics);
  return diagnostics;
}

TEST(RequiredMedia, MissingSoundsFailOnlyWhenSoundsAreRequired) {
  CheckOptions soundsRequired;
  soundsRequired.requiredKinds = {MediaKind::kSound};
  const Diagnostics required = check({}, soundsRequired);
  // Ten effects and four tunes; a sound added to the manifest changes both counts of 14.
  EXPECT_EQ(countContaining(required.errors(), "sound snd/"), 14u);
  EXPECT_EQ(countContaining(required.errors(), "font image"), 0u) << "fonts may still be pending";

  const Diagnostics optional = check({}, CheckOptions{});
  EXPECT_EQ(countContaining(optional.errors(), "sound snd/"), 0u);
  EXPECT_EQ(countContaining(optional.notes(), "pending: sound snd/"), 14u);
}

TEST(RequiredMedia, TheGeneratedSoundsSatisfyTheCheck) {
  std::vector<ArchiveEntry> entries;
  for (const SoundFile& file : makeSoundSet()) entries.push_back({file.fileName(), file.bytes});
  CheckOptions soundsRequired;
  soundsRequired.requiredKinds = {MediaKind::kSound};
  const Diagnostics diagnostics = check(entries, soundsRequired);
  // Only errors naming snd/ count, as the entries hold nothing but sounds and other media may be
  // reported without harm.
  EXPECT_EQ(countContaining(diagnostics.errors(), "snd/"), 0u);
}

}  // namespace
}  // namespace sbsound
