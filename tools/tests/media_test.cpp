// The media formats the art tools write and the archive check reads: image-set descriptions,
// font metrics and pictures, and the check of their contents (sizes, magenta fringes, fonts that
// cannot draw a text).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "FontFile.h"
#include "ImageSetFile.h"
#include "MediaCheck.h"
#include "Picture.h"
#include "SourceError.h"

namespace sbmedia {
namespace {

// Takes image sets, fonts and pictures through their encoders and decoders, then runs the content
// check on a small resolution held in memory. The format tests build a sample in code, compare
// bytes or decoded fields, and spoil one thing at a time to see it refused. MediaCheckTest starts
// with one picture and one font that pass; its tests overwrite entries by name or choose another
// text and look at the errors check() returns.
ImageSetFile sampleSet() {
  ImageSetFile set;
  set.frames = {{0, 0, 4, 4}, {4, 0, 2, 3}};
  Animation walk;
  walk.header = std::make_pair(-3, 7);
  walk.frames.resize(3);
  walk.frames[0].pieces = {{-2, -1, 0, false, 0}, {3, 5, 1, false, 5}};
  walk.frames[1].aliasOf = 0;
  walk.frames[2].pieces = {{0, 0, 1, false, 0}};
  walk.tags.resize(3);
  walk.tags[0].tags = {{0, 1, 2, 30, 16}};
  walk.tags[1].aliasOf = 0;
  walk.tags[2].tags = {};
  Animation still;
  still.frames.resize(1);
  still.frames[0].pieces = {{0, 0, 0, false, 0}};
  set.animations = {walk, still};
  return set;
}

TEST(ImageSetFileTest, RoundTripsFramesPiecesAliasesAndTags) {
  const std::vector<uint8_t> bytes = encodeImageSet(sampleSet());
  // Frame count, 2 rectangles, animation count, then the first record's head with bit 15 set.
  ASSERT_GT(bytes.size(), 22u);
  EXPECT_EQ(bytes[0], 0x00);
  EXPECT_EQ(bytes[1], 0x02);
  // The frame count takes 2 bytes and the two rectangles 8 each, so the animation count is at 18
  // and the first record at 20. Its head, 0x8003, holds the three frames below bit 15.
  EXPECT_EQ(bytes[18], 0x00);
  EXPECT_EQ(bytes[19], 0x02);
  EXPECT_EQ(bytes[20], 0x80);
  EXPECT_EQ(bytes[21], 0x03);
  const ImageSetFile back = decodeImageSet(bytes);
  ASSERT_EQ(back.animations.size(), 2u);
  const Animation& walk = back.animations[0];
  EXPECT_EQ(walk.header, std::make_pair(-3, 7));
  EXPECT_EQ(walk.frames[1].aliasOf, 0);
  EXPECT_EQ(walk.frames[0].pieces[1].condition, 5);
  // Tag list 1 is an alias of list 0, where the tag of width 30 is; list 2 is empty, so the next
  // search finds nothing.
  EXPECT_EQ(findTag(walk, 1, 0)->width, 30);  // through the alias
  EXPECT_FALSE(findTag(walk, 2, 0));
  EXPECT_TRUE(back.animations[1].tags.empty());
  // The box of frame 0 spans both pieces; the alias answers its target's box.
  const Box box = frameBox(back, walk, 1);
  // The 4 x 4 piece at (-2, -1) reaches to (2, 3) and the 2 x 3 piece at (3, 5) to (5, 8). The
  // second counts although it carries a condition.
  EXPECT_EQ(box.minX, -2);
  EXPECT_EQ(box.minY, -1);
  EXPECT_EQ(box.right(), 5);
  EXPECT_EQ(box.bottom(), 8);
}

TEST(ImageSetFileTest, RefusesDamagedOrInconsistentDescriptions) {
  std::vector<uint8_t> good = encodeImageSet(sampleSet());
  // A description must end exactly where its last record does: three bytes fewer and one byte more
  // are both refused.
  std::vector<uint8_t> cut(good.begin(), good.end() - 3);
  EXPECT_THROW(decodeImageSet(cut), sbtools::DataError);
  std::vector<uint8_t> longer = good;
  longer.push_back(0);
  EXPECT_THROW(decodeImageSet(longer), sbtools::DataError);

  ImageSetFile aliasOfAlias = sampleSet();
  // Frame 1 is itself an alias of frame 0, so frame 2 would need two steps to reach its pieces. An
  // alias must point at a frame with pieces of its own.
  aliasOfAlias.animations[0].frames[2].aliasOf = 1;
  EXPECT_FALSE(imageSetProblems(aliasOfAlias).empty());
  EXPECT_THROW(encodeImageSet(aliasOfAlias), std::invalid_argument);
  ImageSetFile missingFrame = sampleSet();
  // The set has frames 0 and 1, so 2 is the first index out of range.
  missingFrame.animations[1].frames[0].pieces[0].frame = 2;
  EXPECT_FALSE(imageSetProblems(missingFrame).empty());
  ImageSetFile empty = sampleSet();
  empty.animations[1].frames.clear();
  EXPECT_FALSE(imageSetProblems(empty).empty());
}

// B is in both parts, 6 wide in one and 9 in the other, so a measured width tells which part was
// used.
FontMeasure twoParts() {
  FontMeasure font;
  font.parts.push_back({1, {{u' ', 3}, {u'A', 5}, {u'B', 6}}});
  font.parts.push_back({1, {{u'B', 9}, {u'\u00DF', 4}}});
  return font;
}

TEST(FontFileTest, MetricsRoundTripAndMeasureAsTheGame) {
  const FontMetrics metrics{2, {{u' ', 3}, {u'\u00E4', 7}}};
  const std::vector<uint8_t> bytes = encodeFontMetrics(metrics);
  // Glyph count, spacing, then for each glyph its character as a counted text and its width. The
  // second character takes two bytes in UTF-8, hence the count of 2 before C3 A4.
  EXPECT_EQ(bytes, (std::vector<uint8_t>{2, 2, 0, 1, ' ', 3, 0, 2, 0xC3, 0xA4, 7}));
  const FontMetrics back = decodeFontMetrics(bytes);
  EXPECT_EQ(back.spacing, 2);
  EXPECT_EQ(back.glyphs[1].character, u'\u00E4');

  const FontMeasure font = twoParts();
  // The spacing of 1 is added after each known character, the last one included.
  EXPECT_EQ(font.width(u"  "), 2 * (3 + 1));  // blanks take glyph 0 of part 0
  EXPECT_EQ(font.width(u"B"), 6 + 1);         // the first part that has it
  EXPECT_EQ(font.width(u"\u00DFx"), 4 + 1);   // unknown units add nothing
}

TEST(FontFileTest, RefusesWhatTheGameCannotRead) {
  FontMetrics tooMany;
  // The characters run from 33 to 160 without a repeat, so only their number can be refused.
  for (int i = 0; i < 128; ++i) tooMany.glyphs.push_back({static_cast<char16_t>(u'!' + i), 1});
  EXPECT_THROW(encodeFontMetrics(tooMany), std::invalid_argument);
  // A record naming two characters, and bytes after the last glyph.
  EXPECT_THROW(decodeFontMetrics(std::vector<uint8_t>{1, 0, 0, 2, 'A', 'B', 3}),
               sbtools::DataError);
  EXPECT_THROW(decodeFontMetrics(std::vector<uint8_t>{1, 0, 0, 1, 'A', 3, 0}), sbtools::DataError);
  // The count promises two glyphs but the bytes hold one.
  EXPECT_THROW(decodeFontMetrics(std::vector<uint8_t>{2, 0, 0, 1, 'A', 3}), sbtools::DataError);
}

TEST(PictureTest, PngKeepsTheKeyAndJpegIsOpaque) {
  Picture p(3, 2, 0x102030);
  p.at(1, 0) = kKeyColour;
  const DecodedPicture png = decodePicture(encodePng(p));
  EXPECT_FALSE(png.jpeg);
  EXPECT_EQ(png.alphaBelowOpaque, 0);
  // PNG loses nothing, so the key pixel must come back exactly. JPEG does not keep exact colours,
  // so below only its size is compared.
  EXPECT_EQ(png.picture.pixels, p.pixels);
  const DecodedPicture jpeg = decodePicture(encodeJpeg(Picture(16, 8, 0x808080), 90));
  EXPECT_TRUE(jpeg.jpeg);
  EXPECT_EQ(jpeg.picture.width, 16);
  EXPECT_THROW(decodePicture(std::vector<uint8_t>{1, 2, 3}), std::runtime_error);
}

TEST(PictureTest, FringeCountsPixelsThatLookOrTurnMagenta) {
  struct Case {
    uint32_t rgb;
    bool fringe;
  };
  // The exact key is no fringe; only colours near it are. 0xC040C0 lies halfway between pure
  // magenta and the grey 0x808080. RGB565 drops the low 3, 2 and 3 bits, which turns 0xF803F8 into
  // 0xF800F8, the same as magenta.
  const Case cases[] = {
      {kKeyColour, false}, {0xC040C0, true},  // magenta blended with grey
      {0xF803F8, true},                       // becomes the key through the RGB565 truncation
      {0xA05AD2, false},                      // the purple bead
      {0xFF80C0, false},                      // pink
      {0x3A8DE6, false},
  };
  for (const Case& c : cases) EXPECT_EQ(nearKey(c.rgb), c.fringe) << std::hex << c.rgb;
}

}  // namespace
}  // namespace sbmedia

namespace sbtools {
namespace {

TEST(TextRunsTest, FollowsFontSwitchesTokensAndEscapes) {
  const std::vector<FontRun> runs = textRuns(
      "<font face=%FONT_MENU_RED%>Level <token token=%LEVEL_NUM%><font face=default> a&lt;b",
      "game");
  // Run 0 belongs to the font in use before the first switch, so the text begins in run 1.
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[1].font, "menu_red");
  // The token stands for a number not known here, so the run takes each digit and the minus sign
  // that it might show.
  EXPECT_EQ(runs[1].characters, u"Level 0123456789-");
  // The face "default" leads back to the font passed in, and &lt; counts as the one character it
  // draws.
  EXPECT_EQ(runs[2].font, "game");
  EXPECT_EQ(runs[2].characters, u" a<b");
  EXPECT_EQ(fontsShowing("HELP_STR"), std::vector<std::string>{"game"});
  EXPECT_EQ(fontsShowing("SETTINGS"), std::vector<std::string>{"menu"});
}

// A small resolution's media in memory, checked as the archive check does.
class MediaCheckTest : public ::testing::Test {
 protected:
  MediaCheckTest() {
    layout_.name = "96x128";
    layout_.width = 96;
    layout_.height = 128;
    layout_.cell = 8;
    layout_.textLine = 4;
    manifest_.media = {{MediaKind::kImage, "img/square", 0, 1}, {MediaKind::kFont, "menu", 0, 2}};
    // Texts under SETTINGS are shown in the menu font, the only font in this manifest.
    key_.name = "SETTINGS";
    // One cell of the layout, 8 x 8. The font picture is 4 high, the same as textLine.
    putPicture("img/square", sbmedia::Picture(8, 8, 0xFFF0D0));
    putFont("menu", u" AB");
  }

  // Putting a name again replaces its entry, which is how a test spoils the starting media.
  void putPicture(const std::string& name, const sbmedia::Picture& p) {
    entries_[name + ".png"] = {"96x128/" + name + ".png", sbmedia::encodePng(p)};
  }

  // The picture is made as wide as the metrics add up to, so the two always agree. The order of
  // the characters is the order of the glyphs, and the blank has to come first.
  void putFont(const std::string& name, const std::u16string& characters) {
    sbmedia::FontMetrics metrics;
    for (char16_t c : characters) metrics.glyphs.push_back({c, 2});
    putPicture(name + "_0", sbmedia::Picture(metrics.totalWidth(), 4, 0x202020));
    entries_[name + "_0"] = {"96x128/" + name + "_0", sbmedia::encodeFontMetrics(metrics)};
  }

  std::vector<std::string> check(const std::string& text) {
    // Tries the extensions in the order given and answers null when none is there. The pointer
    // leads into entries_, so the map must not lose that entry while the check runs.
    const MediaFinder finder = [this](const std::string& name,
                                      const std::vector<std::string>& exts) -> const ArchiveEntry* {
      for (const std::string& ext : exts) {
        const auto found = entries_.find(name + ext);
        if (found != entries_.end()) return &found->second;
      }
      return nullptr;
    };
    const std::vector<std::string> codes, names;
    const std::vector<ShownText> texts = {{"res_en.dat", &key_, text}};
    Diagnostics diagnostics;
    checkMediaContents({manifest_, layout_, finder, codes, names, texts}, diagnostics);
    std::vector<std::string> errors;
    // Errors about the game's own texts are left out, so the tests see only what the fixture's
    // media and the given text cause.
    for (const std::string& e : diagnostics.errors())
      if (e.find("game's own texts") == std::string::npos) errors.push_back(e);
    return errors;
  }

  ScreenLayout layout_;
  Manifest manifest_;
  ManifestKey key_;
  std::map<std::string, ArchiveEntry> entries_;
};

TEST_F(MediaCheckTest, PassesMediaThatFit) {
  EXPECT_TRUE(check("AB BA").empty());
}

TEST_F(MediaCheckTest, NamesCharactersTheFontLacks) {
  const std::vector<std::string> errors = check("AB\u00DF");
  // A and B are in the font, so the one error is for the third character; it must name the code
  // point and the text's key.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("U+00DF"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("SETTINGS"), std::string::npos);
}

TEST_F(MediaCheckTest, RefusesFringesWrongSizesAndAFontWithoutItsBlank) {
  // Three faults are put in at once, so the check must go on after the first. Here the size is odd
  // and the corner pixel is close to the key without being it.
  sbmedia::Picture square(9, 9, 0xFFF0D0);
  square.at(0, 0) = 0xE010E0;
  putPicture("img/square", square);
  // The same characters as in the passing font, but with the blank last, so glyph 0 is A.
  putFont("menu", u"AB ");
  const std::vector<std::string> errors = check("AB");
  std::string all;
  for (const std::string& e : errors) all += e + "\n";
  EXPECT_NE(all.find("magenta fringe"), std::string::npos) << all;
  EXPECT_NE(all.find("even width"), std::string::npos) << all;
  EXPECT_NE(all.find("glyph 0 must be the blank"), std::string::npos) << all;
}

}  // namespace
}  // namespace sbtools
