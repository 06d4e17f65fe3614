// The packing check of game.dat on listings as `7zz l -slt` prints them: entries may be LZMA or
// stored, nothing else the game cannot decode, and the archive must not be solid.
#include <gtest/gtest.h>

#include <string>

#include "Diagnostics.h"
#include "GameDataCheck.h"

namespace {

std::string listing(const std::string& archiveMethods, const std::string& entryMethod,
                    const std::string& solid = "-") {
  return "Path = game.dat\nType = 7z\nMethod = " + archiveMethods + "\nSolid = " + solid +
         "\n----------\nPath = img\nAttributes = D\nMethod = \n\nPath = img/a.png\n"
         "Attributes = A\nMethod = " +
         entryMethod + "\n";
}

TEST(PackingCheck, EntriesMayBeLzmaOrStoredButNothingElse) {
  const struct {
    const char* archive;
    const char* entry;
    bool accepted;
  } cases[] = {{"LZMA:96k", "LZMA:96k", true},
               {"Copy LZMA:96k", "Copy", true},
               {"LZMA", "LZMA", true},
               {"Copy", "Copy", true},
               {"LZMA:96k BZip2", "BZip2", false},
               {"Deflate", "Deflate", false},
               {"LZMA:96k", "Delta:2 LZMA:96k", false},
               {"LZMA:96k", "", false}};
  for (const auto& c : cases) {
    sbtools::Diagnostics diagnostics;
    sbtools::checkPacking(listing(c.archive, c.entry), diagnostics);
    EXPECT_EQ(!diagnostics.failed(), c.accepted) << c.archive << " / " << c.entry;
  }
}

TEST(PackingCheck, ASolidArchiveIsRefused) {
  sbtools::Diagnostics diagnostics;
  sbtools::checkPacking(listing("LZMA:96k", "LZMA:96k", "+"), diagnostics);
  EXPECT_TRUE(diagnostics.failed());
}

}  // namespace
