// Device fonts: the typeface requests, the font cache, the glyph cache, metrics, string widths
// and text drawn at each anchor, measured on a surface.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumakit/support/FrameworkTestSupport.h"
#include "lumakit/support/ImageFixtures.h"
#include "win/lang/DExceptionBase.h"
#include "win/lang/DString.h"
#include "win/microedition/lcdui/DCharMask.h"
#include "win/microedition/lcdui/DFont.h"
#include "win/microedition/lcdui/DGraphics.h"

using namespace zan::lang;
using namespace zan::microedition::lcdui;

namespace {

constexpr int kScreenDpi = 96;

using test_support::codeOf;

// The face name sits in a fixed-size array, and the conversion stops at its terminating zero.
std::u16string faceNameOf(const LOGFONTW& request) {
  return std::u16string(request.lfFaceName);
}

// ---- Typeface requests ----

TEST(FontRequestTest, HeightsAt96DotsPerInch) {
  // The three named sizes give negative heights and any other size tried here falls back to 13. In
  // a LOGFONT the sign matters: a negative height asks for a character height, a positive one for
  // a cell height that includes internal leading.
  const std::pair<int32_t, LONG> cases[] = {{DFont::kSizeSmall, -12},
                                            {DFont::kSizeMedium, -14},
                                            {DFont::kSizeLarge, -17},
                                            {12, 13},
                                            {-1, 13}};
  for (const auto& [size, height] : cases) {
    EXPECT_EQ(DFont::makeLogFont(0, 0, size, kScreenDpi).lfHeight, height) << "size " << size;
  }
  EXPECT_EQ(DFont::makeLogFont(0, 0, DFont::kSizeSmall, 100).lfHeight, -12) << "truncated";
}

TEST(FontRequestTest, FacesAndStyles) {
  struct Case {
    int32_t face, style;
    std::u16string name;
    BYTE pitchAndFamily;
    LONG weight;
    BYTE italic, underline;
  };
  // Style is a set of bits: 1 gives weight 700, 2 italic and 4 underline, so 7 turns on all three.
  // The face is matched as a whole value instead: 96 is 32 | 64, yet it gets the empty name like
  // the unknown face 1.
  const Case cases[] = {
      {0, 0, u"Tahoma", 0, 400, 0, 0},
      {0, 1, u"Tahoma", 0, 700, 0, 0},
      {32, 2, u"Courier New", 0x30, 400, 1, 0},
      {64, 4, u"Courier New", 0x30, 400, 0, 1},
      {1, 7, u"", 0, 700, 1, 1},
      {96, 0, u"", 0, 400, 0, 0},
  };
  for (const Case& c : cases) {
    const LOGFONTW request = DFont::makeLogFont(c.face, c.style, 0, kScreenDpi);
    EXPECT_EQ(faceNameOf(request), c.name) << c.face;
    EXPECT_EQ(request.lfPitchAndFamily, c.pitchAndFamily) << c.face;
    EXPECT_EQ(request.lfWeight, c.weight) << c.style;
    EXPECT_EQ(request.lfItalic, c.italic) << c.style;
    EXPECT_EQ(request.lfUnderline, c.underline) << c.style;
    // The remaining fields are the same for every face and style.
    EXPECT_EQ(request.lfCharSet, 1);
    EXPECT_EQ(request.lfQuality, 3);
    EXPECT_EQ(request.lfStrikeOut, 0);
    EXPECT_EQ(request.lfWidth, 0);
  }
}

// ---- The font cache ----

TEST(FontCacheTest, OneFontPerFaceStyleAndSize) {
  // The default font is the entry for face 0, style 0 and size 8, so asking for it must not make a
  // second object.
  DFontPtr plain = DFont::getFont(0, 0, 8);
  EXPECT_EQ(DFont::getFont(0, 0, 8).rawGet(), plain.rawGet());
  EXPECT_EQ(DFont::getDefaultFont().rawGet(), plain.rawGet());
  DFontPtr bold = DFont::getFont(0, 1, 8);
  EXPECT_NE(bold.rawGet(), plain.rawGet());
  EXPECT_EQ(bold->getStyle(), 1);
  // The cache goes by the face that was asked for, not by the typeface it leads to. Faces 32 and
  // 64 both request Courier New, and sharing one entry would make getFace() wrong for one of them.
  DFontPtr mono = DFont::getFont(32, 0, 0);
  DFontPtr proportional = DFont::getFont(64, 0, 0);
  EXPECT_NE(mono.rawGet(), proportional.rawGet()) << "same typeface, separate entries";
  EXPECT_EQ(mono->getFace(), 32);
  EXPECT_EQ(proportional->getFace(), 64);
  EXPECT_EQ(DFont::getFont(32, 0, 0).rawGet(), mono.rawGet());
}

TEST(FontCacheTest, ReleasingTheCacheDropsItsReferences) {
  // The exact count of 2 requires that nothing else holds this font, such as a graphics object
  // left over from another test.
  DFontPtr before = DFont::getFont(0, 0, 16);
  EXPECT_EQ(before->referenceCount(), 2) << "the cache and this test";
  DFont::releaseCache();
  EXPECT_EQ(before->referenceCount(), 1);
  // The old font is still held while the new one is made, so the two cannot share an address and
  // the comparison below is reliable.
  DFontPtr after = DFont::getFont(0, 0, 16);
  EXPECT_NE(after.rawGet(), before.rawGet());
}

// ---- Metrics and glyphs ----

TEST(FontMetricsTest, HeightIsAscentPlusDescentAndGrowsWithTheSize) {
  DFontPtr small = DFont::getFont(0, 0, DFont::kSizeSmall);
  DFontPtr medium = DFont::getFont(0, 0, DFont::kSizeMedium);
  DFontPtr large = DFont::getFont(0, 0, DFont::kSizeLarge);
  for (const DFontPtr& font : {small, medium, large}) {
    EXPECT_GT(font->getAscent(), 0);
    EXPECT_EQ(font->getHeight(), font->getAscent() + font->getDescent());
  }
  // The comparison is strict, so two sizes that ended up with the same device font would fail.
  EXPECT_LT(small->getHeight(), medium->getHeight());
  EXPECT_LT(medium->getHeight(), large->getHeight());
}

TEST(FontGlyphTest, GlyphsAreRenderedOnceAndKept) {
  // Fonts are shared through the cache. The counts below hold only as long as no earlier test in
  // the same process has asked this font for a code above 255.
  DFontPtr font = DFont::getFont(0, 0, 0);
  EXPECT_EQ(font->glyphCount(), 256) << "codes 0 to 255 come with the font";
  DCharMaskPtr a = font->getGlyph('A');
  EXPECT_EQ(font->getGlyph('A').rawGet(), a.rawGet());
  EXPECT_EQ(a->getCode(), 'A');
  EXPECT_EQ(a->getHeight(), font->getHeight());
  EXPECT_EQ(a->getWidth(), font->charWidth('A'));
  EXPECT_TRUE(a->hasInk());

  // This code lies above 255, so its glyph is added on demand and the count goes from 256 to 257.
  // The later getGlyph and charWidth calls must find that glyph, since another rendering would
  // raise the count or change the pointer.
  const int32_t wide = 0x4E2D;
  DCharMaskPtr first = font->getGlyph(wide);
  ASSERT_TRUE(first);
  EXPECT_EQ(font->glyphCount(), 257);
  EXPECT_EQ(font->getGlyph(wide).rawGet(), first.rawGet()) << "not rendered again";
  EXPECT_EQ(font->charWidth(wide), first->getWidth());
  EXPECT_EQ(font->glyphCount(), 257);
  EXPECT_EQ(font->getGlyph('A').rawGet(), a.rawGet()) << "the first 256 stay cached";
  // A negative code is not an error: it gives an empty handle and a width of 0.
  EXPECT_FALSE(font->getGlyph(-1));
  EXPECT_EQ(font->charWidth(-1), 0);
}

TEST(FontGlyphTest, ASpaceAdvancesWithoutInk) {
  DFontPtr font = DFont::getDefaultFont();
  DCharMaskPtr space = font->getGlyph(' ');
  EXPECT_GT(space->getWidth(), 0);
  EXPECT_FALSE(space->hasInk());
}

TEST(FontGlyphTest, ACharacterTheFaceLacksStillHasTheReportedWidth) {
  DFontPtr font = DFont::getDefaultFont();
  // The code is in Unicode's private use area, where a face normally has no character. A glyph
  // must still come back, as its width is read without a null check.
  const int32_t privateUse = 0xE123;
  EXPECT_GE(font->charWidth(privateUse), 0);
  EXPECT_EQ(font->getGlyph(privateUse)->getWidth(), font->charWidth(privateUse));
}

TEST(FontGlyphTest, StringWidthIsTheSumOfAdvances) {
  DFontPtr font = DFont::getFont(0, 1, 8);
  const std::u16string text = u"Sunny beads 42!\u00e9\u4e2d";
  int32_t sum = 0;
  // The widths are added per UTF-16 unit, and each character of this text is a single unit.
  for (char16_t unit : text) sum += font->charWidth(unit);
  EXPECT_EQ(font->stringWidth(new DString(text)), sum);
  EXPECT_GT(sum, 0);
  EXPECT_EQ(font->stringWidth(new DString(u"")), 0);
  EXPECT_EQ(codeOf([&] { font->stringWidth(nullptr); }), kNullPointerException);
}

// ---- Drawing text ----

struct TextTarget {
  // The graphics object takes a raw pointer to the keyed surface. The surface member must stay
  // declared first, so that it is built before the graphics object and destroyed after it.
  TextTarget()
      : keyed(displaykit::MakeKeyedSurface(displaykit::Surface::Create(120, 60),
                                           displaykit::kNoColourKey)),
        graphics(new DGraphics(keyed.get())) {
    graphics->setColor(0xFFFFFF);
  }
  // The box is measured against a background of 0, with right and bottom one past the last ink
  // pixel.
  displaykit::Rect ink() const { return lumakit_test::inkBounds(*keyed->surface, 0); }

  displaykit::KeyedSurfacePtr keyed;
  DGraphicsPtr graphics;
};

TEST(FontDrawingTest, EachAnchorMovesTheTextByTheMetrics) {
  DFontPtr font = DFont::getDefaultFont();
  // The 'H' and the 'g' together put ink both above and below the baseline.
  DStringPtr text = new DString(u"Hg");
  const int32_t w = font->stringWidth(text);
  const int32_t h = font->getHeight();
  const int32_t a = font->getAscent();
  // The cases are compared with this left-top drawing and not with computed positions. The blank
  // space around the glyphs is the same in both and cancels out, leaving only the shift of the
  // anchor.
  TextTarget reference;
  reference.graphics->drawString(text, 50, 30, DGraphics::kLeft | DGraphics::kTop);
  const displaykit::Rect base = reference.ink();
  ASSERT_GT(base.right, base.left);

  struct Case {
    int32_t anchor;
    int32_t dx, dy;
  };
  // Where anchor bits conflict, one wins: 4 over 8 and 8 over 1 across, 16 over 64, 32 over 2 and
  // 2 over 64 down. With no bits set, the text hangs from its left-top corner. Halves are rounded
  // down by the shift, so a width of 15 would move centred text by 7.
  const Case cases[] = {
      {0, 0, 0},
      {4, 0, 0},
      {16, 0, 0},
      {8, -w, 0},
      {1, -(w >> 1), 0},
      {4 | 8, 0, 0},
      {8 | 1, -w, 0},
      {32, 0, -h},
      {2, 0, -(h >> 1)},
      {64, 0, -a},
      {16 | 64, 0, 0},
      {32 | 2, 0, -h},
      {2 | 64, 0, -(h >> 1)},
      {1 | 2, -(w >> 1), -(h >> 1)},
      {8 | 64, -w, -a},
  };
  for (const Case& c : cases) {
    TextTarget target;
    target.graphics->drawString(text, 50, 30, c.anchor);
    const displaykit::Rect got = target.ink();
    EXPECT_EQ(got.left, base.left + c.dx) << "anchor " << c.anchor;
    EXPECT_EQ(got.top, base.top + c.dy) << "anchor " << c.anchor;
    EXPECT_EQ(got.right, base.right + c.dx) << "anchor " << c.anchor;
    EXPECT_EQ(got.bottom, base.bottom + c.dy) << "anchor " << c.anchor;
  }
  // The ink stays inside the box that stringWidth and getHeight promise, so callers can lay out
  // text by these numbers.
  EXPECT_GE(base.left, 50);
  EXPECT_LE(base.right, 50 + w);
  EXPECT_GE(base.top, 30);
  EXPECT_LE(base.bottom, 30 + h);
}

TEST(FontDrawingTest, DrawCharDrawsTheMaskAndAnswersTheAdvance) {
  DFontPtr font = DFont::getDefaultFont();
  TextTarget target;
  EXPECT_EQ(target.graphics->drawChar('W', 3, 4), font->charWidth('W'));
  DCharMaskPtr mask = font->getGlyph('W');
  for (int32_t r = 0; r < mask->getHeight(); ++r) {
    for (int32_t c = 0; c < mask->getWidth(); ++c) {
      // A nonzero mask byte becomes a white pixel and a zero one leaves the background as it was.
      EXPECT_EQ(target.keyed->surface->At(3 + c, 4 + r), mask->row(r)[c] ? 0xFFFF : 0)
          << c << ", " << r;
    }
  }
  // A code without a glyph draws nothing and advances by 0.
  EXPECT_EQ(target.graphics->drawChar(-5, 0, 0), 0);
}

TEST(FontDrawingTest, GlyphPixelsAreLimitedByTheSurfaceNotTheClip) {
  DStringPtr text = new DString(u"HHH");
  TextTarget unclipped;
  unclipped.graphics->drawString(text, -4, -3, 0);
  TextTarget clipped;
  // The clip box is far from where the text starts. The ink expected at column 0 lies outside it,
  // so cutting glyphs to the clip would change the picture.
  clipped.graphics->setClip(100, 50, 5, 5);
  clipped.graphics->drawString(text, -4, -3, 0);
  EXPECT_EQ(lumakit_test::pixelsOf(*clipped.keyed->surface),
            lumakit_test::pixelsOf(*unclipped.keyed->surface));
  EXPECT_EQ(clipped.ink().left, 0) << "cut at the surface's left edge";
  EXPECT_EQ(clipped.ink().top, 0);

  // Mostly past the right and bottom edges: the ink that falls outside is not written.
  TextTarget edge;
  edge.graphics->drawString(text, 118, 50, 0);
  // Text starting at x = 118 has only columns 118 and 119 left, and the exclusive right edge of
  // the ink is 120.
  EXPECT_EQ(edge.ink().right, 120);
  TextTarget empty;
  empty.graphics->setClip(0, 0, 0, 0);
  empty.graphics->drawString(text, 10, 10, 0);
  EXPECT_EQ(empty.ink().right, 0) << "an empty clip stops text as a whole";
}

TEST(FontDrawingTest, NullFontOrTextRaises) {
  TextTarget target;
  EXPECT_EQ(codeOf([&] { target.graphics->drawString(nullptr, 0, 0, 0); }), kNullPointerException);
  // A null font is accepted when it is set and raises only once text is drawn. Setting a real font
  // afterwards makes the object usable again.
  target.graphics->setFont(nullptr);
  EXPECT_FALSE(target.graphics->getFont());
  EXPECT_EQ(codeOf([&] { target.graphics->drawString(new DString(u"x"), 0, 0, 0); }),
            kNullPointerException);
  target.graphics->setFont(DFont::getFont(0, 1, 8));
  EXPECT_EQ(target.graphics->getFont()->getStyle(), 1);
}

}  // namespace
