/*
 * Checks how ResourceLookup turns a name into candidates, the name alone and then each search
 * folder in front of it, and where it looks for them: the open archive first, then loose files for
 * plain resources, the archive alone for images. The folder list and the image factory are static,
 * so the fixture sets both before each test and clears them afterwards. A fake factory records the
 * path chosen for an image, which lets the search be checked without decoding pictures. Each test
 * fills the archive and the loose files itself, and must open an archive before most lookups.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ResourceLookup.h"
#include "lumakit/support/ArchiveFixture.h"
#include "lumakit/support/FrameworkTestSupport.h"

using namespace archive_test;
using namespace gamelib;
using namespace zan::io;
using namespace zan::lang;

namespace {

// Stands in for the image code: records the paths asked for and answers the path as the image.
std::vector<std::string> imagesMade;
// Zero lets fakeImage succeed; any other value is the exception code it throws.
uint32_t imageFailure = 0;

// The path is recorded before the failure is thrown, so a failed attempt is listed too. The path
// object doubles as the image, as the lookup just needs something that is not null.
DObjectPtr fakeImage(DStringPtr path, int32_t transform) {
  EXPECT_EQ(transform, 0);
  imagesMade.push_back(test_support::narrow(path));
  if (imageFailure != 0) throwException(imageFailure);
  return DObjectPtr(path.rawGet());
}

class ResourceLookupTest : public ArchiveFixture {
 protected:
  void SetUp() override {
    ArchiveFixture::SetUp();
    imagesMade.clear();
    imageFailure = 0;
    ResourceLookup::imageFactory = fakeImage;
    // The default order for the tests: after the bare name, img240/ is tried before common/.
    useFolders({"img240/", "common/"});
  }
  void TearDown() override {
    ResourceLookup::searchPaths = nullptr;
    ResourceLookup::imageFactory = nullptr;
    ArchiveFixture::TearDown();
  }

  // Replaces the whole list. It is static so that contentOf and the tests work on the same shared
  // lookup state.
  static void useFolders(const std::vector<std::string>& folders) {
    ResourceLookup::searchPaths = new DStringArray(static_cast<int32_t>(folders.size()));
    for (size_t i = 0; i < folders.size(); ++i) {
      ResourceLookup::searchPaths->set(static_cast<int32_t>(i), ascii(folders[i]));
    }
  }

  // The whole content of the resource, or "<null>" when it was not found.
  static std::string contentOf(const std::string& name) {
    DInputStreamPtr in = ResourceLookup::openResource(ascii(name));
    // A resource that was not found is a null stream, kept apart here from an empty one, which
    // gives "".
    if (!in) return "<null>";
    std::string bytes;
    DbyteArrayPtr b = new DbyteArray(64);
    // Reads in pieces of up to 64 bytes and appends just the n bytes delivered; a result of zero
    // or less ends the loop.
    for (int32_t n = in->read(b, 0, 64); n > 0; n = in->read(b, 0, 64)) {
      bytes.append(reinterpret_cast<const char*>(b->data()), static_cast<size_t>(n));
    }
    return bytes;
  }

  // The path handed to the image code for the name, or "<none>".
  static std::string imagePathOf(const std::string& name) {
    imagesMade.clear();
    DObjectPtr image = ResourceLookup::loadImage(ascii(name));
    // An image must come back exactly when the factory was asked. This does not hold while
    // imageFailure is set, since the path is then recorded but no image returned, so such tests
    // call loadImage directly.
    EXPECT_EQ(image.isNull(), imagesMade.empty());
    return imagesMade.empty() ? "<none>" : imagesMade.back();
  }
};

TEST_F(ResourceLookupTest, OpenResourceTriesTheArchiveForEveryCandidateBeforeAnyFile) {
  // For "/level.dat" the slash is dropped and level.dat, img240/level.dat and common/level.dat are
  // tried in the archive; the last one is there, so the loose level.dat is not reached. Loose
  // files are then tried in the same order of folders.
  openArchive({{"common/level.dat", "archive common"},
               {"img240/both.dat", "archive img240"},
               {"common/both.dat", "archive common"},
               {"bare.dat", "archive bare"},
               {"img240/bare.dat", "archive img240"}});
  putLoose("level.dat", "loose bare");
  putLoose("loose.dat", "loose bare");
  putLoose("img240/loose.dat", "loose img240");
  putLoose("common/only.dat", "loose common");
  putLoose("img240/only.dat", "loose img240");
  EXPECT_EQ(contentOf("/level.dat"), "archive common");  // the archive beats a bare loose file
  EXPECT_EQ(contentOf("both.dat"), "archive img240");    // folders in list order
  EXPECT_EQ(contentOf("bare.dat"), "archive bare");      // the name alone first
  EXPECT_EQ(contentOf("loose.dat"), "loose bare");
  EXPECT_EQ(contentOf("/only.dat"), "loose img240");
  EXPECT_EQ(contentOf("nowhere.dat"), "<null>");
}

TEST_F(ResourceLookupTest, AnArchiveEntryThatFailsToDecodeEndsTheLookup) {
  // The first entry's packed data starts behind the 32-byte signature header.
  Bytes noise(4000, '\0');
  for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 7919u) >> 3);
  makeArchive({{"bad.dat", noise}});
  Bytes archive = wince_test::readAll(program / "game.dat");
  // The damage must be done before the archive is opened. The entry can still be found by name,
  // but its content cannot be unpacked.
  for (size_t i = 32; i < 64; ++i) archive[i] = '\xFF';
  wince_test::writeAll(program / "game.dat", archive);
  D7zipInputStream::openArchive(ascii("game.dat"));
  putLoose("bad.dat", "loose");
  // The entry exists, so the result is null and the loose file of the same name is not used in its
  // place.
  EXPECT_EQ(contentOf("bad.dat"), "<null>");
}

TEST_F(ResourceLookupTest, EveryLookupNeedsAnOpenArchive) {
  EXPECT_EQ(codeOf([] { ResourceLookup::openResource(ascii("x")); }), kIOException);
  EXPECT_EQ(codeOf([] { ResourceLookup::loadImage(ascii("x")); }), kIOException);
  // No archive is open here either, so the null name is noticed before the missing archive.
  EXPECT_EQ(codeOf([] { ResourceLookup::openResource(nullptr); }), kNullPointerException);
}

TEST_F(ResourceLookupTest, WithoutSearchFoldersOnlyTheNameIsTried) {
  openArchive({{"common/a.dat", "folder"}, {"b.dat", "bare"}});
  // No list at all and a list holding one empty folder must behave alike: common/a.dat stays
  // unfound because nothing adds its folder.
  for (bool empty : {false, true}) {
    if (empty) {
      useFolders({""});
    } else {
      ResourceLookup::searchPaths = nullptr;
    }
    EXPECT_EQ(contentOf("a.dat"), "<null>");
    EXPECT_EQ(contentOf("/b.dat"), "bare");
  }
}

TEST_F(ResourceLookupTest, FoldersFromDataCannotLeaveTheProgramFolders) {
  openArchive({{"x.dat", "archive"}});
  // Lies above the program folder, where "../" in front of the name would lead. The lookup must
  // give null for it with every folder in the list.
  wince_test::writeAll(root / "secret.dat", "outside");
  putLoose("lone.dat", "lone");
  useFolders({"../", "//", "/", "sub/../../"});
  EXPECT_EQ(contentOf("secret.dat"), "<null>");
  // A lone "/" folder (a "PATH" piece that was empty) is the program folder itself.
  EXPECT_EQ(contentOf("lone.dat"), "lone");
}

TEST_F(ResourceLookupTest, LoadImageLooksInTheArchiveOnlyPngBeforeJpgPerCandidate) {
  openArchive({{"img/both.png", "p"},
               {"img/both.jpg", "j"},
               {"img/jpg.jpg", "j"},
               {"img240/img/back.jpg", "j"},
               {"common/img/back.png", "p"},
               {"common/img/common.png", "p"}});
  putLoose("img/loose.png", "loose only");
  putLoose("img/both.png", "loose and archive");
  EXPECT_EQ(imagePathOf("img/both"), "img/both.png");
  EXPECT_EQ(imagePathOf("/img/jpg"), "img/jpg.jpg");
  // Tried in turn: img/back.png, img/back.jpg, img240/img/back.png, then img240/img/back.jpg,
  // which exists. The PNG under common/ would come later, so PNG goes before JPG just within one
  // candidate.
  EXPECT_EQ(imagePathOf("/img/back"), "img240/img/back.jpg");  // an earlier candidate wins
  EXPECT_EQ(imagePathOf("img/common"), "common/img/common.png");
  EXPECT_EQ(imagePathOf("img/loose"), "<none>");  // a loose-only picture is never found
  EXPECT_EQ(imagePathOf("img/missing"), "<none>");
}

TEST_F(ResourceLookupTest, ImagesThatCannotBeMadeAreAbsent) {
  openArchive({{"a.png", "p"}});
  // The entry is in the archive and the factory fails on it. Framework exceptions become a null
  // image, and for this one a line on the error stream names the picture.
  imageFailure = kIOException;
  ::testing::internal::CaptureStderr();
  EXPECT_TRUE(ResourceLookup::loadImage(ascii("a")).isNull());
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "sunnybeads: the picture a.png of game.dat does not decode; left out\n");
  imageFailure = kIllegalArgumentException;
  EXPECT_TRUE(ResourceLookup::loadImage(ascii("a")).isNull());
  imageFailure = 0x1;  // outside the framework's family: passes on
  EXPECT_EQ(codeOf([] { ResourceLookup::loadImage(ascii("a")); }), 0x1u);
  ResourceLookup::imageFactory = nullptr;
  // Reset so that the null result below comes from the missing factory alone.
  imageFailure = 0;
  EXPECT_TRUE(ResourceLookup::loadImage(ascii("a")).isNull());
}

TEST_F(ResourceLookupTest, ResourceSizeIsOfTheBareNameOnly) {
  openArchive({{"snd/hit.wav", "12345"}, {"common/snd/folder.wav", "123"}});
  putLoose("snd/loose.wav", "1234567");
  EXPECT_EQ(ResourceLookup::getResourceSize(ascii("snd/hit.wav")), 5);
  EXPECT_EQ(ResourceLookup::getResourceSize(ascii("/snd/hit.wav")), 5);
  // The entry sits under common/, and that folder is not searched for sizes. While an archive is
  // open, -1 means the bare name is not in it, even if a loose file exists.
  EXPECT_EQ(ResourceLookup::getResourceSize(ascii("snd/folder.wav")), -1);
  EXPECT_EQ(ResourceLookup::getResourceSize(ascii("snd/loose.wav")), -1);
  // Without an archive the loose file answers, and its absence passes on.
  D7zipInputStream::closeArchive();
  EXPECT_EQ(ResourceLookup::getResourceSize(ascii("/snd/loose.wav")), 7);
  // This entry was in the archive just closed and has no loose file; absence now raises instead of
  // giving -1.
  EXPECT_EQ(codeOf([] { ResourceLookup::getResourceSize(ascii("snd/hit.wav")); }), kIOException);
}

}  // namespace
