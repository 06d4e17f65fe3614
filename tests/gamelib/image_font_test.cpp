// Bitmap fonts from parts built in the test (PNG glyph strips and metrics in a 7z archive):
// loading (gaps, short and missing metrics, odd glyph records), measuring, drawing checked pixel
// by pixel with every anchor, culling and clips, and the registry of four fonts.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ImageFont.h"
#include "ImageFontArray.h"
#include "displaykit/DisplayKit.h"
#include "lumakit/support/ArchiveFixture.h"
#include "lumakit/support/FrameworkTestSupport.h"
#include "win/microedition/lcdui/DCanvas.h"
#include "win/microedition/lcdui/DGraphics.h"
#include "win/microedition/lcdui/DImage.h"

namespace {

namespace fs = std::filesystem;
using archive_test::ArchiveFixture;
using archive_test::codeOf;
using archive_test::Files;
using gamelib::ImageFont;
using gamelib::ImageFontPtr;
using namespace zan::lang;
using zan::microedition::lcdui::DGraphicsPtr;
using zan::microedition::lcdui::DImage;
using zan::microedition::lcdui::DImagePtr;

// The target starts out white, so pixels that a font must leave alone are expected to keep this
// value.
constexpr uint16_t kWhite = 0xFFFF;
// Marks the transparent pixels of a strip. The reference picture skips them, so the background has
// to show through there.
constexpr uint16_t kKey = displaykit::kColourKey;
constexpr int32_t kTargetWidth = 40;
constexpr int32_t kTargetHeight = 20;

// Each strip column has its own colour, so a glyph drawn from the wrong columns shows; the
// second row of strip column 1 is a hole.
uint16_t stripColour(int32_t part, int32_t column, int32_t row) {
  // The hole checks that drawing keeps transparency. In a strip whose first glyph is at least two
  // wide it falls inside that glyph.
  if (column == 1 && row == 1) return kKey;
  // Part, row and column sit in separate bits, since the strips here have fewer than 31 columns
  // and 64 rows. Part 0, column 2, row 3 gives 0x0800 + 0x60 + 3 = 0x0863.
  return static_cast<uint16_t>(0x0800 * (part + 1) + 0x20 * row + column + 1);
}

// The character is a string and not a single unit, so that a test can write records with no unit
// or with two.
struct Glyph {
  std::u16string character;
  int32_t width;
};

// One part: its image height, spacing and glyph records. `count` overrides the glyph count
// byte; `records` limits how many records are written (a short file).
struct Part {
  int32_t height;
  int32_t spacing;
  std::vector<Glyph> glyphs;
  // The value -1000 means that the real number of glyphs is written. An ordinary negative such as
  // -1 would not do as the marker, because a test writes negative counts on purpose.
  int32_t count = -1000;
  int32_t records = -1;
  // Has to agree with the flag given to load: a zero flag expects the spacing byte, a non-zero one
  // expects it to be absent.
  bool withSpacing = true;
  bool withMetrics = true;
};

// Writes a string as Java's modified UTF-8 with a two-byte length in front. Each UTF-16 unit is
// encoded by itself, so a surrogate pair becomes two groups of three bytes.
std::string utf(const std::u16string& text) {
  std::string bytes;
  for (char16_t unit : text) {
    // Unit 0 is kept out of the one-byte form and takes the two bytes C0 80 from the next branch.
    if (unit >= 1 && unit < 0x80) {
      bytes.push_back(static_cast<char>(unit));
    } else if (unit < 0x800) {
      bytes.push_back(static_cast<char>(0xC0 | (unit >> 6)));
      bytes.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
    } else {
      bytes.push_back(static_cast<char>(0xE0 | (unit >> 12)));
      bytes.push_back(static_cast<char>(0x80 | ((unit >> 6) & 0x3F)));
      bytes.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
    }
  }
  return std::string{static_cast<char>(bytes.size() >> 8), static_cast<char>(bytes.size())} + bytes;
}

// Builds the metrics entry: the glyph count, the spacing unless left out, then for each glyph its
// string and a width byte. Glyph A of width 3 is written as 00 01 41 03.
std::string metricsOf(const Part& part) {
  std::string bytes;
  const int32_t count = part.count != -1000 ? part.count : static_cast<int32_t>(part.glyphs.size());
  // Only the low byte is kept, so a count of -3 is written as FD.
  bytes.push_back(static_cast<char>(count));
  if (part.withSpacing) bytes.push_back(static_cast<char>(part.spacing));
  // May be smaller than the count byte written above, which makes an entry that ends before the
  // promised records do.
  const size_t records = part.records >= 0 ? static_cast<size_t>(part.records) : part.glyphs.size();
  for (size_t j = 0; j < records; ++j) {
    bytes += utf(part.glyphs[j].character);
    bytes.push_back(static_cast<char>(part.glyphs[j].width));
  }
  return bytes;
}

// The widths side by side, but at least 1, so that a part without glyphs still gets an image.
int32_t stripWidth(const Part& part) {
  int32_t width = 0;
  for (const Glyph& glyph : part.glyphs) width += glyph.width;
  return width < 1 ? 1 : width;
}

class ImageFontTest : public ArchiveFixture {
 protected:
  void SetUp() override {
    ArchiveFixture::SetUp();
    // The font asks this function for the screen height when it decides whether a text is visible.
    // Tying it to the target makes the limits in the culling test those of the picture.
    ImageFont::screenHeight = [] { return kTargetHeight; };
    target = DImage::createImage(kTargetWidth, kTargetHeight);
    graphics = target->getGraphics();
  }
  void TearDown() override {
    // Let go in the reverse order of SetUp, and before the base fixture is torn down.
    graphics = nullptr;
    target = nullptr;
    ArchiveFixture::TearDown();
  }

  // The PNG strip of a part.
  std::string pngOf(int32_t partNumber, const Part& part) {
    std::unique_ptr<displaykit::Surface> strip =
        displaykit::Surface::Create(stripWidth(part), part.height);
    for (int32_t y = 0; y < part.height; ++y) {
      for (int32_t x = 0; x < strip->width; ++x) strip->At(x, y) = stripColour(partNumber, x, y);
    }
    // The same file name serves each part in turn. That works because the bytes are read back
    // before the next strip is written.
    const fs::path file = root / "strip.png";
    EXPECT_TRUE(displaykit::WritePngFile(*strip, file.string()));
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Adds the parts of font `name` (part number -> part) to the archive's files.
  void addFont(Files& files, const std::string& name,
               const std::vector<std::pair<int32_t, Part>>& parts) {
    for (const auto& [number, part] : parts) {
      const std::string base = name + "_" + std::to_string(number);
      // Part 0 of "fonts/f" becomes the image "fonts/f_0.png" and the metrics entry "fonts/f_0"
      // without an extension.
      files.emplace_back(base + ".png", pngOf(number, part));
      if (part.withMetrics) files.emplace_back(base, metricsOf(part));
    }
  }

  // The archive has to be open before load can find the parts. They are also kept in parts_, from
  // which reference() builds the expected picture.
  ImageFontPtr loadFont(const std::vector<std::pair<int32_t, Part>>& parts, int32_t flag = 0) {
    Files files;
    addFont(files, "fonts/f", parts);
    openArchive(files);
    parts_ = parts;
    ImageFontPtr font = new ImageFont();
    // The path starts with a slash while the archive's entries do not; loading finds them all the
    // same.
    font->load(archive_test::ascii("/fonts/f"), flag);
    return font;
  }

  // Reads row by row, the order the reference picture uses too, so the two vectors can be compared
  // directly.
  std::vector<uint16_t> targetPixels() const {
    std::vector<uint16_t> pixels;
    for (int32_t y = 0; y < kTargetHeight; ++y) {
      for (int32_t x = 0; x < kTargetWidth; ++x) {
        pixels.push_back(target->keyedSurface()->surface->At(x, y));
      }
    }
    return pixels;
  }
  // Needed between drawings within one test, since a new target is made only once per test.
  void clearTarget() {
    for (int32_t y = 0; y < kTargetHeight; ++y) {
      for (int32_t x = 0; x < kTargetWidth; ++x) target->keyedSurface()->surface->At(x, y) = kWhite;
    }
  }

  // The target after drawing glyph j of part k with its cell's left edge at x, top at y.
  class Reference {
   public:
    explicit Reference(const std::vector<std::pair<int32_t, Part>>& parts)
        : parts_(parts), pixels_(kTargetWidth * kTargetHeight, kWhite) {}
    // Draws independently of the font, straight from the part's description, and returns itself so
    // that the glyphs of a text can be chained. The clip limits apply to x, with the right one
    // excluded.
    Reference& glyph(int32_t partNumber, int32_t index, int32_t x, int32_t y, int32_t clipLeft = 0,
                     int32_t clipRight = kTargetWidth) {
      const Part& part = partOf(partNumber);
      int32_t offset = 0;
      // A glyph's columns start after those of the glyphs before it: C in part 0 begins at 3 + 2 =
      // 5.
      for (int32_t j = 0; j < index; ++j) offset += part.glyphs[j].width;
      for (int32_t row = 0; row < part.height; ++row) {
        for (int32_t i = 0; i < part.glyphs[index].width; ++i) {
          const int32_t tx = x + i;
          const int32_t ty = y + row;
          // Skips single pixels instead of moving the cell, so a cut glyph still shows the columns
          // that belong at the remaining positions.
          if (tx < clipLeft || tx >= clipRight || ty < 0 || ty >= kTargetHeight) continue;
          const uint16_t colour = stripColour(partNumber, offset + i, row);
          if (colour != kKey) pixels_[ty * kTargetWidth + tx] = colour;
        }
      }
      return *this;
    }
    const std::vector<uint16_t>& pixels() const { return pixels_; }

   private:
    const Part& partOf(int32_t number) const {
      // Searches by number, because the parts may have gaps and the position in the list is then
      // not the part number.
      for (const auto& [n, part] : parts_) {
        if (n == number) return part;
      }
      // Static because a reference to it is returned.
      static const Part none{};
      return none;
    }
    std::vector<std::pair<int32_t, Part>> parts_;
    std::vector<uint16_t> pixels_;
  };

  Reference reference() const { return Reference(parts_); }

  DImagePtr target;
  DGraphicsPtr graphics;
  std::vector<std::pair<int32_t, Part>> parts_;
};

// Part 0 (height 5, spacing 9): A 3, B 2, C 4. Part 1 (height 7, spacing 1): D 2, A 5, é 1.
// The font's spacing is part 1's, the last part read.
const std::vector<std::pair<int32_t, Part>> kTwoParts = {
    {0, Part{5, 9, {{u"A", 3}, {u"B", 2}, {u"C", 4}}}},
    {1, Part{7, 1, {{u"D", 2}, {u"A", 5}, {u"\u00e9", 1}}}},
};

using test_support::text;

// ---- Loading and measuring -------------------------------------------------------------------

TEST_F(ImageFontTest, LoadsConsecutivePartsWithoutMoreParts) {
  ImageFontPtr font = loadFont(kTwoParts);
  EXPECT_EQ(font->getPartCount(), 2);
  EXPECT_EQ(font->getSpacing(), 1);
  // The height is that of part 0, although part 1 is 7 high. The spacing above goes the other way
  // and comes from the last part.
  EXPECT_EQ(font->getHeight(), 5);
  EXPECT_TRUE(font->glyphCharacters()->get(0)->equals(u"ABC"));
  EXPECT_TRUE(font->glyphCharacters()->get(1)->equals(u"DA\u00e9"));
  // The entry after the last glyph holds the end of the strip, 3 + 2 + 4 = 9.
  EXPECT_EQ(font->glyphOffsets()->get(0)->elementAt(3), 9);
  for (int32_t part = 2; part < ImageFont::kMaxParts; ++part) {
    EXPECT_TRUE(font->partImages()->get(part).isNull());
    EXPECT_TRUE(font->glyphCharacters()->get(part).isNull());
  }
}

TEST_F(ImageFontTest, MeasuresTexts) {
  ImageFontPtr font = loadFont(kTwoParts);
  struct Case {
    std::u16string text;
    int32_t width;
  };
  // Each glyph found adds its width plus the spacing of 1, the last one included: A and B give 4 +
  // 3 = 7. A blank is as wide as the first glyph of part 0 plus spacing, 3 + 1 = 4, so "C C" is 5
  // + 4 + 5 = 14. Unknown characters add nothing, not even spacing.
  const Case cases[] = {
      {u"", 0},   {u"A", 4},  {u"AB", 7},     {u"  ", 8},     {u"A?B", 7},
      {u"??", 0}, {u"AD", 7}, {u"\u00e9", 2}, {u"\uffff", 0}, {u"C C", 14},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(font->stringWidth(text(c.text)), c.width)
        << std::string(c.text.begin(), c.text.end());
  }
}

TEST_F(ImageFontTest, AGapInThePartsStillFindsTheLaterPart) {
  ImageFontPtr font = loadFont({
      {0, Part{5, 1, {{u"A", 3}}}},
      {2, Part{6, 1, {{u"E", 4}}}},
  });
  // Counts the parts that were read, not the highest part number.
  EXPECT_EQ(font->getPartCount(), 2);
  EXPECT_EQ(font->stringWidth(text(u"AE")), 9);
  font->drawString(graphics, text(u"AE"), 1, 2, 0);
  // A takes 3 + 1 from x 1, so E starts at 5. Its image is looked up under part number 2, not
  // under its position in the count.
  EXPECT_EQ(targetPixels(), reference().glyph(0, 0, 1, 2).glyph(2, 0, 5, 2).pixels());
}

TEST_F(ImageFontTest, PartCutShortIsNotCountedButLaterPartsAre) {
  Part shortPart{5, 7, {{u"X", 2}, {u"Y", 2}, {u"Z", 2}}};
  // The count byte still promises three glyphs while one record follows, so reading runs out in
  // the middle of the part.
  shortPart.records = 1;
  ImageFontPtr font = loadFont({
      {0, Part{5, 1, {{u"A", 3}}}},
      {1, shortPart},
      {2, Part{5, 2, {{u"E", 4}}}},
  });
  EXPECT_EQ(font->getPartCount(), 2);
  // From part 2; the 7 of the cut part does not remain in force.
  EXPECT_EQ(font->getSpacing(), 2);
  // The record read before the end is kept, yet X measures 0 below: characters of a part that was
  // cut short are not used.
  EXPECT_TRUE(font->glyphCharacters()->get(1)->equals(u"X"));
  EXPECT_EQ(font->stringWidth(text(u"X")), 0);
  EXPECT_EQ(font->stringWidth(text(u"E")), 6);
}

TEST_F(ImageFontTest, WithoutPartZeroABlankIsItsSpacingAndDrawingRaises) {
  ImageFontPtr font = loadFont({{1, Part{7, 3, {{u"D", 2}}}}});
  EXPECT_EQ(font->getPartCount(), 1);
  // The width of a blank comes from part 0, so without it only the spacing of 3 is left. "D D" is
  // then 5 + 3 + 5 = 13.
  EXPECT_EQ(font->stringWidth(text(u" ")), 3);
  EXPECT_EQ(font->stringWidth(text(u"D D")), 13);
  EXPECT_EQ(codeOf([&] { font->getHeight(); }), kNullPointerException);
  EXPECT_EQ(codeOf([&] { font->drawString(graphics, text(u"D"), 0, 0, 0); }),
            kNullPointerException);
}

TEST_F(ImageFontTest, PartZeroWithoutMetricsHasHeightButNoGlyphZero) {
  Part noMetrics{5, 0, {{u"A", 3}}};
  noMetrics.withMetrics = false;
  ImageFontPtr font = loadFont({{0, noMetrics}, {1, Part{7, 2, {{u"D", 2}}}}});
  EXPECT_EQ(font->getPartCount(), 1);
  EXPECT_EQ(font->getHeight(), 5);
  // The image alone gives no characters, so A adds nothing and the blank is just the spacing, 2.
  EXPECT_EQ(font->stringWidth(text(u" A")), 2);
}

TEST_F(ImageFontTest, GlyphRecordsOfOtherLengthsTakeTheirFirstUnit) {
  ImageFontPtr font = loadFont({{0, Part{5, 1, {{u"QZ", 2}, {u"", 3}, {u"R", 1}}}}});
  EXPECT_EQ(font->stringWidth(text(u"Q")), 3);
  // Z is the second unit of the first record and is not kept as a character of its own.
  EXPECT_EQ(font->stringWidth(text(u"Z")), 0);
  // The record with the empty string does not become findable under this unit either.
  EXPECT_EQ(font->stringWidth(text(u"\uffff")), 0);
  font->drawString(graphics, text(u"R"), 4, 0, 0);
  // The empty record still takes up its 3 columns of the strip, so R is drawn from column 2 + 3 =
  // 5.
  EXPECT_EQ(targetPixels(), reference().glyph(0, 2, 4, 0).pixels());
}

TEST_F(ImageFontTest, NegativeGlyphCountReadsNoGlyphs) {
  Part negative{5, 4, {{u"A", 3}}};
  negative.count = -3;
  negative.records = 0;
  ImageFontPtr font = loadFont({{0, negative}});
  // The part counts as read, which shows that the byte FD is taken as negative. As 253 it would
  // ask for records that are not there, and the part would be cut short.
  EXPECT_EQ(font->getPartCount(), 1);
  EXPECT_EQ(font->getSpacing(), 4);
  EXPECT_EQ(font->stringWidth(text(u"A")), 0);
  EXPECT_EQ(font->stringWidth(text(u" ")), 4);
}

TEST_F(ImageFontTest, NonZeroFlagReadsMetricsWithoutSpacing) {
  Part noSpacing{5, 0, {{u"A", 3}, {u"B", 2}}};
  // Without the byte the first record follows the count directly. A load with flag 0 would take
  // that record's first byte for the spacing.
  noSpacing.withSpacing = false;
  ImageFontPtr font = loadFont({{0, noSpacing}}, 1);
  EXPECT_EQ(font->getPartCount(), 1);
  EXPECT_EQ(font->getSpacing(), 0);
  EXPECT_EQ(font->stringWidth(text(u"AB")), 5);
}

TEST_F(ImageFontTest, EmptyFontHasNoHeight) {
  ImageFontPtr font = new ImageFont();
  EXPECT_EQ(codeOf([&] { font->getHeight(); }), kNullPointerException);
  // Before a load there is no part to search and the spacing is 0, so even the blank has no width.
  // Measuring does not raise, unlike asking for the height.
  EXPECT_EQ(font->stringWidth(text(u"A ")), 0);
}

// ---- Drawing -------------------------------------------------------------------------------

TEST_F(ImageFontTest, DrawsGlyphCellsWithSpacingAndSkipsMissingCharacters) {
  ImageFontPtr font = loadFont(kTwoParts);
  font->drawString(graphics, text(u"A?B D"), 2, 3, 0);
  // A at 2 (3 wide + 1), B at 6 (2 + 1), blank 4, D from part 1 at 13.
  EXPECT_EQ(targetPixels(),
            reference().glyph(0, 0, 2, 3).glyph(0, 1, 6, 3).glyph(1, 0, 13, 3).pixels());
  // A starts at (2, 3), so its strip column 1, row 1 lands here.
  EXPECT_EQ(target->keyedSurface()->surface->At(3, 4), kWhite);  // the hole in glyph A
}

TEST_F(ImageFontTest, CharacterOfTwoPartsIsDrawnFromTheLowerPart) {
  ImageFontPtr font = loadFont(kTwoParts);
  font->drawString(graphics, text(u"A"), 0, 0, 0);
  // A is 3 wide and 5 high in part 0 but 5 wide and 7 high in part 1, with other colours, so the
  // wrong part would show in the comparison.
  EXPECT_EQ(targetPixels(), reference().glyph(0, 0, 0, 0).pixels());
}

TEST_F(ImageFontTest, AnchorsMoveTheText) {
  ImageFontPtr font = loadFont(kTwoParts);
  // "AB" is 7 wide; the font is 5 high.
  struct Case {
    int32_t anchor;
    int32_t left, top;
  };
  // The bits add up, and halves are rounded down. Bit 1 moves left by 7 / 2 = 3, bit 8 by the full
  // 7, and both by 10. Bit 64 moves up by 5 / 2 = 2, bit 32 by 5, and both by 7, from 10 to 3.
  // Bits 2, 4 and 16 move nothing.
  const Case cases[] = {
      {0, 20, 10},      {1, 17, 10}, {8, 13, 10},  {1 | 8, 10, 10}, {64, 20, 8},     {32, 20, 5},
      {64 | 32, 20, 3}, {4, 20, 10}, {16, 20, 10}, {2, 20, 10},     {1 | 64, 17, 8},
  };
  for (const Case& c : cases) {
    clearTarget();
    font->drawString(graphics, text(u"AB"), 20, 10, c.anchor);
    EXPECT_EQ(targetPixels(),
              reference().glyph(0, 0, c.left, c.top).glyph(0, 1, c.left + 4, c.top).pixels())
        << "anchor " << c.anchor;
  }
}

TEST_F(ImageFontTest, TextOffTheScreenIsNotDrawnAndPartlyAboveIs) {
  ImageFontPtr font = loadFont(kTwoParts);
  struct Case {
    int32_t y;
    int32_t anchor;
    bool drawn;
  };
  // Visibility is judged after the anchor: y 24 with bit 32 puts the top at 19, the last row,
  // while y 25 puts it at 20, below the target. At -3 two rows of the five remain, and at -6 none.
  const Case cases[] = {
      {kTargetHeight, 0, false},
      {kTargetHeight - 1, 0, true},
      {kTargetHeight + 4, 32, true},
      {kTargetHeight + 5, 32, false},
      {-3, 0, true},
      {-6, 0, false},
  };
  for (const Case& c : cases) {
    clearTarget();
    font->drawString(graphics, text(u"A"), 0, c.y, c.anchor);
    const int32_t top = (c.anchor & 32) != 0 ? c.y - 5 : c.y;
    Reference expected = reference();
    if (c.drawn) expected.glyph(0, 0, 0, top);
    EXPECT_EQ(targetPixels(), expected.pixels()) << "y " << c.y << " anchor " << c.anchor;
  }
  // The test uses the height of part 0 even when a taller glyph of part 1 would show.
  font->drawString(graphics, text(u"D"), 0, -6, 0);
  EXPECT_EQ(targetPixels(), reference().pixels());
}

TEST_F(ImageFontTest, CallersClipCutsTheTextAndIsRestored) {
  ImageFontPtr font = loadFont(kTwoParts);
  // Leaves columns 3 to 6. A at 2 loses its first column, B at 6 keeps only its first, and C at 9
  // falls outside.
  graphics->setClip(3, 0, 4, kTargetHeight);
  font->drawString(graphics, text(u"ABC"), 2, 1, 0);
  // Drawing narrows the clip to single glyph cells, so the caller's own rectangle has to be back
  // afterwards.
  EXPECT_EQ((std::vector<int32_t>{graphics->getClipX(), graphics->getClipY(),
                                  graphics->getClipWidth(), graphics->getClipHeight()}),
            (std::vector<int32_t>{3, 0, 4, kTargetHeight}));
  EXPECT_EQ(targetPixels(), reference().glyph(0, 0, 2, 1, 3, 7).glyph(0, 1, 6, 1, 3, 7).pixels());
}

TEST_F(ImageFontTest, BlanksOnlyDrawNothing) {
  ImageFontPtr font = loadFont(kTwoParts);
  font->drawString(graphics, text(u"   "), 0, 0, 0);
  EXPECT_EQ(targetPixels(), reference().pixels());
}

// ---- The registry ------------------------------------------------------------------------------

TEST_F(ImageFontTest, RegistryLoadsFourFontsAndForwardsToTheCurrentOne) {
  Files files;
  const char* names[] = {"base/menu", "base/menu_red", "base/game", "base/score"};
  // Font i is i + 1 high with a spacing of i, so height and width tell which of the four is
  // current.
  for (int32_t i = 0; i < 4; ++i) addFont(files, names[i], {{0, Part{i + 1, i, {{u"A", 2}}}}});
  openArchive(files);
  // loadFont is not used here, so the reference gets its part by hand. It describes font 0, the
  // one drawn below.
  parts_ = {{0, Part{1, 0, {{u"A", 2}}}}};

  ImageFont::loadAll(nullptr, archive_test::ascii("base"));
  ASSERT_EQ(ImageFont::registry()->length(), ImageFont::kRegistrySize);
  EXPECT_EQ(ImageFont::currentIndex(), 0);
  EXPECT_EQ(ImageFont::currentHeight(), 1);
  for (int32_t i = 0; i < 4; ++i) {
    ImageFont::setCurrent(i);
    EXPECT_EQ(ImageFont::currentHeight(), i + 1);
    // Two glyphs of 2 with spacing i after each: font 3 gives 2 * (2 + 3) = 10.
    EXPECT_EQ(ImageFont::currentStringWidth(text(u"AA")), 2 * (2 + i));
  }
  ImageFont::setCurrent(0);
  ImageFont::drawCurrent(graphics, text(u"A"), 5, 6, 0);
  EXPECT_EQ(targetPixels(), reference().glyph(0, 0, 5, 6).pixels());

  for (int32_t outside : {4, -1}) {
    // The index is stored as given, without a range check. The error comes when the current font
    // is next used.
    ImageFont::setCurrent(outside);
    EXPECT_EQ(ImageFont::currentIndex(), outside);
    EXPECT_EQ(codeOf([] { ImageFont::currentHeight(); }), kArrayIndexOutOfBoundsException);
  }
  // Loading again also resets the current index, which the loop above has left at -1.
  ImageFont::loadAll(nullptr, archive_test::ascii("base"));
  EXPECT_EQ(ImageFont::currentIndex(), 0);
  ImageFont::releaseAll();
  EXPECT_TRUE(ImageFont::registry().isNull());
  // The array itself is gone after the release, so the same call now raises the null pointer code
  // instead of the index one.
  EXPECT_EQ(codeOf([] { ImageFont::currentHeight(); }), kNullPointerException);
}

}  // namespace
