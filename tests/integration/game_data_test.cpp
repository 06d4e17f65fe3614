// The built game.dat read back with the program's own readers: the resolution files, the
// language list, every string table with every key the game looks up, and every level.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ImageFont.h"
#include "ImageManager.h"
#include "LevelFile.h"
#include "ResourceLookup.h"
#include "StringManager.h"
#include "lumakit/support/FrameworkTestSupport.h"
#include "win/io/D7zipInputStream.h"
#include "win/io/DDataInputStream.h"
#include "wince/WinCE.h"

using namespace zan::lang;
using gamelib::ResourceLookup;
using gamelib::StringManager;
using zan::io::D7zipInputStream;

namespace {

// minimumLevels stays 0 when the manifest has no levels line, which puts no lower bound on the
// level count. The order of languages matters, because the codes in the language list are compared
// with it index by index.
struct Manifest {
  std::vector<std::string> resolutions;
  int minimumLevels = 0;
  std::string languageList, namesKey, codesKey;
  std::vector<std::string> languages;
  std::vector<std::string> keys;
};

// The first word of a line picks the field and the following words fill it; blank lines and
// unknown words are passed over. A file that cannot be opened yields an empty Manifest, which
// SetUp detects by its missing resolutions.
Manifest readManifest() {
  Manifest m;
  std::ifstream in(SUNNYBEADS_SOURCE_DIR "/tools/manifest.txt");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    if (kind == "resolution") {
      // The element is appended first and then read into, so a line without a second word leaves
      // an empty string in the list.
      m.resolutions.emplace_back();
      words >> m.resolutions.back();
    } else if (kind == "levels") {
      words >> m.minimumLevels;
    } else if (kind == "language-list") {
      words >> m.languageList >> m.namesKey >> m.codesKey;
    } else if (kind == "languages") {
      for (std::string code; words >> code;) m.languages.push_back(code);
    } else if (kind == "key") {
      m.keys.emplace_back();
      words >> m.keys.back();
    }
  }
  return m;
}

using test_support::ascii;

using test_support::narrow;

// A table hands back the very key it was asked for when no line defines it.
bool defines(const DCountedPtr<StringManager>& table, const std::string& key) {
  // The test is on object identity, not on text, so the key has to stay in one variable for both
  // uses. A line whose value happens to equal its key still counts as defined.
  DStringPtr asked = ascii(key);
  return table->getString(asked).rawGet() != asked.rawGet();
}

class GameDataTest : public ::testing::Test {
 protected:
  // The module path is set to the build folder before the archive is opened by its bare name.
  void SetUp() override {
    wince::testing::setModulePath(SUNNYBEADS_BINARY_DIR "/sunnybeads");
    D7zipInputStream::openArchive(ascii("game.dat"));
    manifest_ = readManifest();
    // A fatal failure in SetUp keeps the test body from running, so no test passes by looping over
    // an empty list. TearDown still runs.
    ASSERT_FALSE(manifest_.resolutions.empty()) << "the manifest was not read";
  }
  void TearDown() override {
    D7zipInputStream::closeArchive();
    wince::testing::setModulePath(std::nullopt);
  }

  Manifest manifest_;
};

}  // namespace

TEST_F(GameDataTest, EveryResolutionFileNamesItsResourceFolders) {
  for (const std::string& resolution : manifest_.resolutions) {
    DCountedPtr<StringManager> file = new StringManager();
    file->load(ascii("/" + resolution + ".dat"), StringManager::kByteLines);
    // This has to come before the next check: without a PATH line getString would return the key
    // "PATH" itself, which is not empty and would pass.
    ASSERT_TRUE(defines(file, "PATH")) << resolution;
    EXPECT_FALSE(file->getString(ascii("PATH"))->view().empty()) << resolution;
  }
}

TEST_F(GameDataTest, EveryLanguageHasEveryKey) {
  DCountedPtr<StringManager> list = new StringManager();
  list->load(ascii(manifest_.languageList), StringManager::kStringRecords);
  ASSERT_TRUE(defines(list, manifest_.namesKey));
  ASSERT_TRUE(defines(list, manifest_.codesKey));
  DStringArrayPtr names = StringManager::split(list->getString(ascii(manifest_.namesKey)), u';');
  DStringArrayPtr codes = StringManager::split(list->getString(ascii(manifest_.codesKey)), u';');
  // Names and codes are parallel lists, one index per language. Both length checks are fatal
  // because the loop below uses one index for codes and for manifest_.languages.
  ASSERT_EQ(names->length(), codes->length());
  ASSERT_EQ(codes->length(), static_cast<int32_t>(manifest_.languages.size()));
  for (int32_t i = 0; i < codes->length(); ++i) {
    std::string code = narrow(codes->get(i));
    EXPECT_EQ(code, manifest_.languages[static_cast<size_t>(i)]);
    DCountedPtr<StringManager> table = new StringManager();
    table->load(ascii("res_" + code + ".dat"), StringManager::kStringRecords);
    for (const std::string& key : manifest_.keys) {
      // A non-fatal check, so a single run reports each missing key of each language.
      EXPECT_TRUE(defines(table, key)) << code << " lacks " << key;
    }
  }
}

TEST_F(GameDataTest, EveryLevelFileReads) {
  int count = 0;
  // A negative size means there is no such entry. Counting stops at the first gap: with 0.bin,
  // 1.bin and 3.bin the count is 2. It also stops at 128.
  while (count < 128 &&
         ResourceLookup::getResourceSize(ascii(std::to_string(count) + ".bin")) >= 0) {
    ++count;
  }
  ASSERT_GE(count, manifest_.minimumLevels);
  for (int level = 0; level < count; ++level) {
    zan::io::DInputStreamPtr in =
        ResourceLookup::openResource(sunnybeads::LevelFile::resourceName(level));
    ASSERT_FALSE(in.isNull()) << level;
    try {
      sunnybeads::LevelFile file = sunnybeads::LevelFile::read(new zan::io::DDataInputStream(in));
      EXPECT_GE(file.boardWidth, 1) << level;
    } catch (DExceptionBase* raw) {
      CaughtException e(raw);
      ADD_FAILURE() << "level " << level << " raised 0x" << std::hex << e->code;
    }
  }
}

TEST_F(GameDataTest, EveryResolutionLoadsItsImageSetsAndFonts) {
  struct ImageSet {
    const char* name;
    // A lower bound: a set with more animations passes too.
    int32_t animations;
  };
  const ImageSet sets[] = {{"img/Game", 81}, {"img/Menu", 20}};
  const char* fonts[] = {"menu", "menu_red", "game", "score"};
  for (const std::string& resolution : manifest_.resolutions) {
    DCountedPtr<StringManager> file = new StringManager();
    file->load(ascii("/" + resolution + ".dat"), StringManager::kByteLines);
    DStringArrayPtr folders = StringManager::split(file->getString(ascii("PATH")), u';');
    DStringArrayPtr paths = new DStringArray(folders->length());
    for (int32_t i = 0; i < folders->length(); ++i) {
      // Folder names get a closing slash to serve as path prefixes: "240x320;common" becomes
      // "240x320/" and "common/".
      paths->set(i, ascii(narrow(folders->get(i)) + "/"));
    }
    ResourceLookup::searchPaths = paths;
    for (const ImageSet& set : sets) {
      DCountedPtr<gamelib::ImageManager> images = new gamelib::ImageManager();
      try {
        images->load(ascii(set.name));
        EXPECT_GE(images->getAnimations()->length(), set.animations)
            << resolution << " " << set.name;
        EXPECT_FALSE(images->getAtlas().isNull()) << resolution << " " << set.name;
      } catch (DExceptionBase* raw) {
        CaughtException e(raw);
        ADD_FAILURE() << resolution << " " << set.name << " raised 0x" << std::hex << e->code;
      }
    }
    for (const char* name : fonts) {
      DCountedPtr<gamelib::ImageFont> font = new gamelib::ImageFont();
      font->load(ascii(name), 0);
      EXPECT_GE(font->getPartCount(), 1) << resolution << " " << name;
      EXPECT_GT(font->getHeight(), 0) << resolution << " " << name;
      EXPECT_GT(font->stringWidth(ascii("0123456789")), 0) << resolution << " " << name;
    }
    // The search path is static, so it is cleared before the next resolution and the next test.
    // The checks above are non-fatal, so a failed one does not skip this line.
    ResourceLookup::searchPaths = nullptr;
  }
}
