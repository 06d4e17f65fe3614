// Image sets loaded by name from a resource archive built in the test: the description
// "<name>.bin" and the atlas "<name>.png", under the search folders, and the failures of each.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "ImageManager.h"
#include "ResourceLookup.h"
#include "displaykit/DisplayKit.h"
#include "lumakit/support/ArchiveFixture.h"
#include "win/microedition/lcdui/DGraphics.h"
#include "win/microedition/lcdui/DImage.h"

namespace {

namespace fs = std::filesystem;
using archive_test::ArchiveFixture;
using archive_test::ascii;
using archive_test::codeOf;
using gamelib::ImageManager;
using gamelib::ImageManagerPtr;
using gamelib::ResourceLookup;
using namespace zan::lang;
using zan::microedition::lcdui::DImage;
using zan::microedition::lcdui::DImagePtr;

// For the sizes used here every pixel gets its own colour, so a wrong source row or column shows
// up as a wrong value: (0, 1) is 0x0841, (2, 1) is 0x0843.
uint16_t atlasColour(int32_t x, int32_t y) {
  return static_cast<uint16_t>(0x0840 * y + x + 1);
}

// Two frames, (1, 0, 2, 2) and (0, 1, 3, 1); one animation of one frame drawing frame 1.
std::string description() {
  // Numbers are big-endian. The first 18 bytes are the frame count and two rectangles of four
  // 16-bit values; then come the animation count, the animation's frame count, a one-byte piece
  // count, the piece (x, y, frame 1, condition 0) in seven bytes, and a closing 0.
  const uint8_t bytes[] = {0, 2, 0, 1, 0, 0, 0, 2, 0, 2, 0, 0, 0, 1, 0, 3,
                           0, 1, 0, 1, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0, 0};
  // The explicit length is needed because the data holds zero bytes, the very first one included;
  // a plain C string would end there.
  return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

class ImageSetLoadTest : public ArchiveFixture {
 protected:
  void TearDown() override {
    // The folder list is static and would otherwise carry over into the next test.
    ResourceLookup::searchPaths = nullptr;
    ArchiveFixture::TearDown();
  }

  // Returns the bytes of a real PNG by writing one under root and reading it back in binary mode,
  // so the load decodes an ordinary file. The write is checked with EXPECT_TRUE because a function
  // with a return value cannot use the ASSERT macros.
  std::string atlasPng(int32_t width, int32_t height) {
    std::unique_ptr<displaykit::Surface> atlas = displaykit::Surface::Create(width, height);
    for (int32_t y = 0; y < height; ++y) {
      for (int32_t x = 0; x < width; ++x) atlas->At(x, y) = atlasColour(x, y);
    }
    const fs::path file = root / "atlas.png";
    EXPECT_TRUE(displaykit::WritePngFile(*atlas, file.string()));
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(ImageSetLoadTest, LoadsTheDescriptionAndTheAtlasByName) {
  openArchive({{"img/Set.bin", description()}, {"img/Set.png", atlasPng(4, 3)}});
  ImageManagerPtr set = new ImageManager();
  set->load(ascii("img/Set"));
  EXPECT_EQ(set->getFrames()->length(), 2);
  EXPECT_EQ(set->getAnimations()->length(), 1);
  EXPECT_EQ(set->getAtlasWidth(), 4);
  EXPECT_EQ(set->getAtlasHeight(), 3);

  DImagePtr target = DImage::createImage(5, 5);
  // Frame 1 of the set is three pixels of atlas row 1, drawn at (1, 2). It therefore fills x = 1
  // to 3 of target row 2 and leaves the rest white. The result is 0 because a one-frame animation
  // follows itself.
  EXPECT_EQ(set->drawAnimation(target->getGraphics(), 0, 1, 2, 0, 0, 0), 0);
  for (int32_t x = 0; x < 5; ++x) {
    const uint16_t expected = x >= 1 && x < 4 ? atlasColour(x - 1, 1) : 0xFFFF;
    EXPECT_EQ(target->keyedSurface()->surface->At(x, 2), expected) << x;
  }
}

TEST_F(ImageSetLoadTest, FindsTheSetUnderASearchFolder) {
  openArchive({{"img240/img/Set.bin", description()}, {"img240/img/Set.png", atlasPng(6, 2)}});
  ResourceLookup::searchPaths = new DStringArray(1);
  ResourceLookup::searchPaths->set(0, ascii("img240/"));
  ImageManagerPtr set = new ImageManager();
  // The entries exist under img240/ alone, and the leading slash of the name must not hinder the
  // search.
  set->load(ascii("/img/Set"));
  EXPECT_EQ(set->getFrames()->length(), 2);
  EXPECT_EQ(set->getAtlasWidth(), 6);
}

TEST_F(ImageSetLoadTest, MissingDescriptionRaisesWithTheSetEmptied) {
  openArchive({{"img/Set.bin", description()},
               {"img/Set.png", atlasPng(4, 3)},
               {"img/Other.png", atlasPng(2, 2)}});
  ImageManagerPtr set = new ImageManager();
  // A full load comes first so that there is something to empty. Other.png does exist, so the null
  // atlas below shows that the failure at the description ends the load.
  set->load(ascii("img/Set"));
  EXPECT_EQ(codeOf([&] { set->load(ascii("img/Other")); }), kNullPointerException);
  EXPECT_TRUE(set->getFrames().isNull());
  EXPECT_TRUE(set->getAnimations().isNull());
  EXPECT_TRUE(set->getAtlas().isNull());
  EXPECT_EQ(set->getAtlasWidth(), 0);
}

TEST_F(ImageSetLoadTest, MissingAtlasRaisesAfterTheDescriptionIsLoaded) {
  openArchive({{"img/Set.bin", description()}});
  ImageManagerPtr set = new ImageManager();
  EXPECT_EQ(codeOf([&] { set->load(ascii("img/Set")); }), kNullPointerException);
  EXPECT_EQ(set->getFrames()->length(), 2);
  EXPECT_EQ(set->getAnimations()->length(), 1);
  EXPECT_TRUE(set->getAtlas().isNull());
  EXPECT_EQ(set->getAtlasWidth(), 0);
  EXPECT_EQ(set->getAtlasHeight(), 0);
}

TEST_F(ImageSetLoadTest, ReloadingDropsTheTurnedCopies) {
  openArchive({{"img/Set.bin", description()}, {"img/Set.png", atlasPng(4, 3)}});
  ImageManagerPtr set = new ImageManager();
  set->load(ascii("img/Set"));
  // Holding this pointer keeps the first copy alive, so the new copy cannot reuse its address and
  // pass for the old one in the comparison.
  DImagePtr mirrored = set->transformedAtlas(DImage::kTransformMirror);
  set->load(ascii("img/Set"));
  EXPECT_NE(set->transformedAtlas(DImage::kTransformMirror).rawGet(), mirrored.rawGet());
}

}  // namespace
