// The drawing context on small surfaces: colour conversion, clip bookkeeping, the pixel
// coverage of every primitive at the clip edges and outside, image anchors and colour keys, and
// ARGB arrays with and without alpha.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "lumakit/support/FrameworkTestSupport.h"
#include "lumakit/support/ImageFixtures.h"
#include "win/lang/DExceptionBase.h"
#include "win/lang/DString.h"
#include "win/lang/DintArray.h"
#include "win/microedition/lcdui/DGraphics.h"
#include "win/microedition/lcdui/DImage.h"

using namespace zan::lang;
using namespace zan::microedition::lcdui;
using lumakit_test::inkRows;
using lumakit_test::pixelsOf;

namespace {

using Rows = std::vector<std::string>;

using test_support::codeOf;

// A target surface of its own, cleared to 0, with a graphics object drawing white into it.
struct Target {
  // Drawing in white on a cleared surface makes every touched pixel count as ink. No colour key is
  // set, so no stored value is treated as a hole.
  Target(int32_t width, int32_t height)
      : keyed(displaykit::MakeKeyedSurface(displaykit::Surface::Create(width, height),
                                           displaykit::kNoColourKey)),
        graphics(new DGraphics(keyed.get())) {
    graphics->setColor(0xFFFFFF);
  }
  displaykit::Surface& surface() const { return *keyed->surface; }
  // The rows come back as text, '#' for ink and '.' for the background 0, and can be compared with
  // a picture in the test.
  Rows ink() const { return inkRows(surface(), 0); }

  // Declared before the graphics object, which is built from a raw pointer to this surface and
  // must not outlive it.
  displaykit::KeyedSurfacePtr keyed;
  DGraphicsPtr graphics;
};

// Values are taken unsigned so that tests can write 0xFFFF0000 directly; the cast keeps all 32
// bits in the signed array.
DintArrayPtr intArray(const std::vector<uint32_t>& values) {
  DintArrayPtr array = new DintArray(static_cast<int32_t>(values.size()));
  for (size_t i = 0; i < values.size(); ++i) array->data()[i] = static_cast<int32_t>(values[i]);
  return array;
}

// ---- Colour ----

TEST(GraphicsColourTest, ConvertsEdgeColoursToRgb565AndKeepsThePassedValue) {
  struct Case {
    uint32_t rgb;
    uint16_t rgb565;
  };
  // The low bits of each channel are cut off, not rounded. 0x070307 becomes 0, while 0x080408 is
  // one step in each channel: 0x0800 + 0x0020 + 0x0001 = 0x0821. The top byte plays no part:
  // 0xFF123456 gives red 2, green 13 and blue 10, which is 0x11AA.
  const Case cases[] = {
      {0x000000, 0x0000}, {0xFFFFFF, 0xFFFF}, {0xFF00FF, 0xF81F},   {0xFF0000, 0xF800},
      {0x00FF00, 0x07E0}, {0x0000FF, 0x001F}, {0x070307, 0x0000},   {0x080408, 0x0821},
      {0xF8FCF8, 0xFFFF}, {0xF7FBF7, 0xF7DE}, {0xFF123456, 0x11AA}, {0x80FF00FF, 0xF81F},
  };
  Target target(2, 2);
  EXPECT_EQ(target.graphics->getColor565(), 0xFFFF);
  // A new graphics object draws in black until a colour is set, even on a surface that another
  // object draws on in white.
  DGraphicsPtr fresh = new DGraphics(target.keyed.get());
  EXPECT_EQ(fresh->getColor(), 0);
  EXPECT_EQ(fresh->getColor565(), 0);
  for (const Case& c : cases) {
    target.graphics->setColor(static_cast<int32_t>(c.rgb));
    EXPECT_EQ(target.graphics->getColor565(), c.rgb565) << std::hex << c.rgb;
    EXPECT_EQ(static_cast<uint32_t>(target.graphics->getColor()), c.rgb) << std::hex << c.rgb;
    // A 0 x 0 fill paints exactly one pixel, which shows that the converted value is also the one
    // stored.
    target.graphics->fillRect(0, 0, 0, 0);
    EXPECT_EQ(target.surface().At(0, 0), c.rgb565) << std::hex << c.rgb;
  }
}

// ---- Clip ----

struct ClipBox {
  int32_t x, y, w, h;
};
// The equality operator lets EXPECT_EQ compare boxes, and the stream operator below makes a failed
// comparison readable.
bool operator==(const ClipBox& a, const ClipBox& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
std::ostream& operator<<(std::ostream& out, const ClipBox& c) {
  return out << "(" << c.x << ", " << c.y << ", " << c.w << ", " << c.h << ")";
}
ClipBox clipOf(const DGraphics& graphics) {
  return {graphics.getClipX(), graphics.getClipY(), graphics.getClipWidth(),
          graphics.getClipHeight()};
}

TEST(GraphicsClipTest, SetClipClampsToTheSurfaceOrEmptiesTheClip) {
  struct Case {
    const char* name;
    ClipBox asked;
    ClipBox reported;
  };
  // A box is cut by its edges, not moved: from -5 with width 10 it ends at 5, so 5 columns remain.
  // Sums need more than 32 bits, as INT32_MAX + INT32_MAX shows. INT32_MIN + INT32_MAX is -1, so
  // that box ends left of the surface. Whatever the reason for an empty clip, it is reported as
  // four zeros.
  const Case cases[] = {
      {"whole", {0, 0, 20, 20}, {0, 0, 20, 20}},
      {"over the top-left corner", {-5, -5, 10, 10}, {0, 0, 5, 5}},
      {"over the bottom-right corner", {15, 18, 10, 10}, {15, 18, 5, 2}},
      {"zero width", {0, 0, 0, 10}, {0, 0, 0, 0}},
      {"negative height", {3, 3, 5, -1}, {0, 0, 0, 0}},
      {"left of the surface", {-10, 0, 10, 5}, {0, 0, 0, 0}},
      {"right of the surface", {20, 0, 5, 5}, {0, 0, 0, 0}},
      {"below the surface", {0, 20, 5, 5}, {0, 0, 0, 0}},
      {"a sum past 32 bits", {INT32_MAX, 0, INT32_MAX, 5}, {0, 0, 0, 0}},
      {"from far left over the surface", {INT32_MIN, 1, INT32_MAX, 5}, {0, 0, 0, 0}},
      {"wide from the left", {-10, 1, INT32_MAX, 5}, {0, 1, 20, 5}},
  };
  for (const Case& c : cases) {
    // Each case gets a new target, so no clip carries over from the one before.
    Target target(20, 20);
    target.graphics->setClip(c.asked.x, c.asked.y, c.asked.w, c.asked.h);
    EXPECT_EQ(clipOf(*target.graphics), c.reported) << c.name;
  }
}

TEST(GraphicsClipTest, ClipRectIntersectsAndAnEmptyClipStaysEmpty) {
  Target target(20, 20);
  target.graphics->setClip(2, 2, 10, 10);
  // Columns 2 to 11 meet 5 to 24 in 5 to 11, which is a width of 7. Rows 2 to 11 meet 0 to 5 in 2
  // to 5, a height of 4.
  target.graphics->clipRect(5, 0, 20, 6);
  EXPECT_EQ(clipOf(*target.graphics), (ClipBox{5, 2, 7, 4}));
  // The box ends at -1 in both directions, so nothing is shared with the current clip.
  target.graphics->clipRect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
  EXPECT_EQ(clipOf(*target.graphics), (ClipBox{0, 0, 0, 0})) << "disjoint";
  // clipRect can only narrow the clip. Even a box as large as the surface does not reopen it;
  // setClip is needed for that.
  target.graphics->clipRect(0, 0, 20, 20);
  EXPECT_EQ(clipOf(*target.graphics), (ClipBox{0, 0, 0, 0})) << "an empty clip stays empty";
  target.graphics->fillRect(0, 0, 19, 19);
  EXPECT_EQ(target.ink(), Rows(20, std::string(20, '.')));
}

TEST(GraphicsClipTest, AnEmptyClipSavedAndRestoredStaysEmpty) {
  Target target(8, 8);
  target.graphics->setClip(0, 0, 0, 10);
  // Callers save and restore a clip through its four numbers, so the zeros reported for an empty
  // clip must make an empty clip again. As a fill covers one more column and row than asked,
  // reading them as a one-pixel box would let ink through.
  const ClipBox saved = clipOf(*target.graphics);
  target.graphics->setClip(0, 0, 8, 8);
  target.graphics->setClip(saved.x, saved.y, saved.w, saved.h);
  target.graphics->fillRect(0, 0, 7, 7);
  target.graphics->drawLine(5, 5, 5, 5);
  target.graphics->drawRect(0, 0, 3, 3);
  EXPECT_EQ(target.ink(), Rows(8, std::string(8, '.')));
}

// ---- Coverage ----

struct CoverageCase {
  const char* name;
  ClipBox clip;  // w = 0: the whole surface
  std::function<void(DGraphics&)> draw;
  Rows ink;
};

// The expected picture also sets the surface size, so it needs at least one row and all its rows
// must have the same length.
void runCoverage(const std::vector<CoverageCase>& cases) {
  for (const CoverageCase& c : cases) {
    Target target(static_cast<int32_t>(c.ink[0].size()), static_cast<int32_t>(c.ink.size()));
    // Width 0 stands for no setClip call, so an empty clip cannot be tested through this helper;
    // other tests do that.
    if (c.clip.w != 0) target.graphics->setClip(c.clip.x, c.clip.y, c.clip.w, c.clip.h);
    c.draw(*target.graphics);
    EXPECT_EQ(target.ink(), c.ink) << c.name;
  }
}

// A fill runs from x to x + w and from y to y + h with both ends included: (0, 0, 4, 2) covers
// columns 0 to 4 and rows 0 to 2. Width 0 is therefore one column, and width -1 is none. The extra
// column and row are cut at the clip like the rest.
TEST(GraphicsCoverageTest, FillRectCoversOneMoreColumnAndRow) {
  runCoverage({
      {"one pixel",
       {},
       [](DGraphics& g) { g.fillRect(1, 1, 0, 0); },
       {"......", ".#....", "......", "......"}},
      {"4 x 2 fills 5 x 3",
       {},
       [](DGraphics& g) { g.fillRect(0, 0, 4, 2); },
       {"#####.", "#####.", "#####.", "......"}},
      {"negative width",
       {},
       [](DGraphics& g) { g.fillRect(2, 0, -1, 3); },
       {"......", "......", "......", "......"}},
      {"past every edge",
       {},
       [](DGraphics& g) { g.fillRect(-3, -3, 20, 20); },
       {"######", "######", "######", "######"}},
      {"to the clip edges",
       {1, 1, 3, 2},
       [](DGraphics& g) { g.fillRect(0, 0, 5, 3); },
       {"......", ".###..", ".###..", "......"}},
      {"just outside the clip",
       {1, 1, 3, 2},
       [](DGraphics& g) { g.fillRect(4, 0, 1, 3); },
       {"......", "......", "......", "......"}},
      {"a width that overflows 32 bits",
       {},
       [](DGraphics& g) { g.fillRect(-5, 1, INT32_MAX, 0); },
       {"......", "######", "......", "......"}},
      {"far right",
       {},
       [](DGraphics& g) { g.fillRect(INT32_MAX, 0, INT32_MAX, 3); },
       {"......", "......", "......", "......"}},
  });
}

// The outline behaves like four lines that each leave out their far end. For 2 x 2 the top row and
// the left column start at (0, 0), the right column fills in (2, 0), and the bottom row stops at
// column 1, so no side reaches (2, 2). With a negative width the two rows vanish and the columns
// at x and x + w remain; a negative height does the reverse.
TEST(GraphicsCoverageTest, DrawRectLeavesOutTheFarCorner) {
  runCoverage({
      {"2 x 2",
       {},
       [](DGraphics& g) { g.drawRect(0, 0, 2, 2); },
       {"###...", "#.#...", "##....", "......"}},
      {"negative width draws the two columns",
       {},
       [](DGraphics& g) { g.drawRect(2, 0, -1, 2); },
       {".##...", ".##...", "......", "......"}},
      {"negative height draws the two rows",
       {},
       [](DGraphics& g) { g.drawRect(0, 2, 3, -2); },
       {"###...", "......", "###...", "......"}},
      {"cut by the clip",
       {1, 0, 2, 4},
       [](DGraphics& g) { g.drawRect(0, 0, 4, 3); },
       {".##...", "......", "......", ".##..."}},
      {"sides past 32 bits",
       {},
       [](DGraphics& g) { g.drawRect(0, 0, INT32_MAX, INT32_MAX); },
       {"######", "#.....", "#.....", "#....."}},
  });
}

// Horizontal and vertical lines leave out the end with the larger coordinate, whichever way they
// are given: (4, 1) to (1, 1) covers columns 1 to 3. Sloped lines include both ends. A line whose
// ends coincide is a single point that ignores a clip with some area and is limited only by the
// surface. The last case spans more than 32 bits can hold, so its length must not be computed in
// int32_t.
TEST(GraphicsCoverageTest, DrawLineEndsDependOnItsDirection) {
  runCoverage({
      {"horizontal stops short",
       {},
       [](DGraphics& g) { g.drawLine(0, 0, 3, 0); },
       {"###...", "......", "......", "......"}},
      {"horizontal backwards",
       {},
       [](DGraphics& g) { g.drawLine(4, 1, 1, 1); },
       {"......", ".###..", "......", "......"}},
      {"vertical backwards",
       {},
       [](DGraphics& g) { g.drawLine(5, 3, 5, 0); },
       {".....#", ".....#", ".....#", "......"}},
      {"diagonal includes both ends",
       {},
       [](DGraphics& g) { g.drawLine(0, 0, 2, 2); },
       {"#.....", ".#....", "..#...", "......"}},
      {"shallow",
       {},
       [](DGraphics& g) { g.drawLine(0, 0, 5, 2); },
       {"##....", "..##..", "....##", "......"}},
      {"diagonal clipped at both ends",
       {1, 1, 2, 2},
       [](DGraphics& g) { g.drawLine(-5, -5, 9, 9); },
       {"......", ".#....", "..#...", "......"}},
      {"diagonal outside the clip",
       {3, 0, 3, 4},
       [](DGraphics& g) { g.drawLine(0, 1, 2, 3); },
       {"......", "......", "......", "......"}},
      {"a point outside the clip is drawn",
       {0, 0, 2, 2},
       [](DGraphics& g) { g.drawLine(5, 3, 5, 3); },
       {"......", "......", "......", ".....#"}},
      {"a point outside the surface is not",
       {},
       [](DGraphics& g) { g.drawLine(6, 0, 6, 0); },
       {"......", "......", "......", "......"}},
      {"far coordinates",
       {},
       [](DGraphics& g) { g.drawLine(INT32_MIN, 1, INT32_MAX, 1); },
       {"......", "######", "......", "......"}},
  });
}

TEST(GraphicsCoverageTest, NothingIsDrawnWhileTheClipIsEmpty) {
  Target target(6, 4);
  // A zero height alone empties the clip, although the width is the full 6.
  target.graphics->setClip(0, 0, 6, 0);
  target.graphics->fillRect(0, 0, 5, 3);
  target.graphics->drawRect(0, 0, 5, 3);
  target.graphics->drawLine(0, 0, 5, 3);
  // A single point and text are not cut by a clip that has area, so they need the empty clip to
  // stop the whole call.
  target.graphics->drawLine(1, 1, 1, 1);
  target.graphics->drawRGB(intArray({0xFFFFFFFF}), 0, 1, 0, 0, 1, 1, false);
  target.graphics->drawString(new DString(u"Hi"), 0, 0, 0);
  EXPECT_EQ(target.ink(), Rows(4, std::string(6, '.')));
}

// ---- Images ----

// A w x h image of one colour.
DImagePtr solidImage(int32_t w, int32_t h, uint16_t colour) {
  DImagePtr image = DImage::createImage(w, h);
  displaykit::Surface& surface = *image->keyedSurface()->surface;
  for (int32_t y = 0; y < h; ++y) {
    // The colour is written directly in RGB565 form. Use neither 0, which counts as background in
    // the ink checks, nor the key value, which drawImage leaves out.
    for (int32_t x = 0; x < w; ++x) surface.At(x, y) = colour;
  }
  return image;
}

TEST(GraphicsImageTest, AnchorsPlaceTheTopLeftCorner) {
  struct Case {
    int32_t anchor;
    int32_t x, y;  // drawn at
    int32_t left, top;
  };
  // The image is 5 x 5, so centring moves it by 5 >> 1 = 2, from 10 to 8. Right wins over left
  // here, 10 - 5 = 5 for 4 | 8, whereas drawString lets left win. Right also wins over centre, and
  // bottom over the vertical centre. The baseline bit 64 has no effect on an image.
  const Case cases[] = {
      {0, 10, 10, 10, 10},    {4 | 16, 10, 10, 10, 10}, {1 | 2, 10, 10, 8, 8},
      {8 | 32, 10, 10, 5, 5}, {8 | 1, 10, 10, 5, 10},   {32 | 2, 10, 10, 10, 5},
      {4 | 8, 10, 10, 5, 10}, {64, 10, 10, 10, 10},     {1, 0, 0, -2, 0},
  };
  DImagePtr image = solidImage(5, 5, 0x1234);
  for (const Case& c : cases) {
    Target target(20, 20);
    target.graphics->drawImage(image, c.x, c.y, c.anchor);
    const displaykit::Rect box = lumakit_test::inkBounds(target.surface(), 0);
    // A corner at -2 is cut off by the surface, so the ink starts at 0. The far edge is not cut
    // and stays at -2 + 5 = 3.
    EXPECT_EQ(box.left, std::max(c.left, 0)) << "anchor " << c.anchor;
    EXPECT_EQ(box.top, std::max(c.top, 0)) << "anchor " << c.anchor;
    EXPECT_EQ(box.right, c.left + 5) << "anchor " << c.anchor;
    EXPECT_EQ(box.bottom, c.top + 5) << "anchor " << c.anchor;
  }
}

TEST(GraphicsImageTest, KeyPixelsAreHolesUnlessDrawnOpaque) {
  DImagePtr image = DImage::createImage(3, 1);
  lumakit_test::paint(*image->keyedSurface()->surface, {0xF800, displaykit::kColourKey, 0x001F});
  Target target(4, 1);
  // The green background tells a hole from a written pixel: where the key is skipped, green
  // remains.
  lumakit_test::paint(target.surface(), {0x07E0, 0x07E0, 0x07E0, 0x07E0});
  target.graphics->drawImage(image, 0, 0, 0);
  EXPECT_EQ(pixelsOf(target.surface()), (std::vector<uint16_t>{0xF800, 0x07E0, 0x001F, 0x07E0}));
  // Drawn one column further right, the image writes all three of its pixels, the key value
  // included, to columns 1 to 3. Column 0 keeps the red of the first drawing.
  target.graphics->drawImageOpaque(image, 1, 0, 0);
  EXPECT_EQ(pixelsOf(target.surface()),
            (std::vector<uint16_t>{0xF800, 0xF800, displaykit::kColourKey, 0x001F}));
  // The opaque drawing must leave the image's key as it was, or later drawImage calls would paint
  // the holes.
  EXPECT_EQ(image->keyedSurface()->colourKey, displaykit::kColourKey) << "key restored";
}

TEST(GraphicsImageTest, ImagesAreClippedAndNullImagesRaise) {
  DImagePtr image = solidImage(4, 4, 0x1234);
  Target target(6, 4);
  target.graphics->setClip(1, 1, 2, 2);
  target.graphics->drawImage(image, 0, 0, 0);
  EXPECT_EQ(target.ink(), (Rows{"......", ".##...", ".##...", "......"}));
  EXPECT_EQ(codeOf([&] { target.graphics->drawImage(nullptr, 0, 0, 0); }), kNullPointerException);
  EXPECT_EQ(codeOf([&] { target.graphics->drawImageOpaque(nullptr, 0, 0, 0); }),
            kNullPointerException);
  // The test's own handle is the only reference left, so neither the drawing nor the calls that
  // raised keep one.
  EXPECT_EQ(image->referenceCount(), 1) << "the argument is released";
}

// ---- drawRGB ----

TEST(GraphicsRgbTest, WithoutAlphaEveryPixelOverwritesTheTarget) {
  Target target(4, 2);
  // The target starts out filled with the key colour, which a blended drawing would leave alone.
  // Without alpha it is overwritten like any other value.
  lumakit_test::paint(target.surface(), std::vector<uint16_t>(8, displaykit::kColourKey));
  // The top byte is ignored in this mode: 0x00FFFFFF is written as full white although its alpha
  // is 0.
  target.graphics->drawRGB(intArray({0x00FFFFFF, 0xFF000000, 0x12FF00FF, 0x80080408, 0xFF070307,
                                     0xFFFF0000, 0x0000FF00, 0xFF0000FF}),
                           0, 4, 0, 0, 4, 2, false);
  EXPECT_EQ(pixelsOf(target.surface()), (std::vector<uint16_t>{0xFFFF, 0x0000, 0xF81F, 0x0821,
                                                               0x0000, 0xF800, 0x07E0, 0x001F}));
}

TEST(GraphicsRgbTest, AlphaBlendsSixBitChannelsOverTheTarget) {
  struct Case {
    uint32_t source;
    uint16_t destination;
    uint16_t result;
  };
  // Half-transparent white over black gives 15, 31 and 15 out of 31, 63 and 31, which packs to
  // 0x7BEF. Opaque white loses only the lowest green bit, hence 0xFFDF. These small losses are
  // part of the expected result, so a rounding blend would fail.
  const Case cases[] = {
      {0xFF00FF00, 0x0000, 0x07C0},  // a full green of 63 becomes 62
      {0xFFFF0000, 0x0000, 0xF800},
      {0xFF0000FF, 0x0000, 0x001F},
      {0xFFFFFFFF, 0x0000, 0xFFDF},
      {0x00123456, 0xFFFF, 0xF7DE},  // alpha 0 still loses a step of the destination
      {0x80FFFFFF, 0x0000, 0x7BEF},
      {0x80000000, 0xFFFF, 0x7BEF},
      {0xFFFFFFFF, 0xF81F, 0xF81F},  // a transparent destination stays transparent
      {0x00000000, 0xF81F, 0xF81F},
  };
  for (const Case& c : cases) {
    // The result depends on what is already there, so each case writes its destination pixel into
    // a new 1 x 1 surface.
    Target target(1, 1);
    target.surface().At(0, 0) = c.destination;
    target.graphics->drawRGB(intArray({c.source}), 0, 1, 0, 0, 1, 1, true);
    EXPECT_EQ(target.surface().At(0, 0), c.result)
        << std::hex << c.source << " over " << c.destination;
  }
}

TEST(GraphicsRgbTest, TheBoxIsClippedAndTheOffsetFollows) {
  // Source 3 x 3, values 1..9 in blue; drawn at (-1, -1) onto 2 x 2 only the lower right 2 x 2.
  std::vector<uint32_t> source;
  // Shifting by 3 puts the number in the upper five bits of blue, the ones RGB565 keeps, so the
  // stored pixel equals the number itself.
  for (uint32_t v = 1; v <= 9; ++v) source.push_back(v << 3);
  Target target(2, 2);
  // The first source row and column are cut away, so reading starts at element 1 * 3 + 1 = 4,
  // which holds 5. The next row starts 3 elements later, at 8.
  target.graphics->drawRGB(intArray(source), 0, 3, -1, -1, 3, 3, false);
  EXPECT_EQ(pixelsOf(target.surface()), (std::vector<uint16_t>{5, 6, 8, 9}));

  Target clipped(4, 4);
  // Only column 1 of rows 1 and 2 is open, which picks elements 4 and 7, the values 5 and 8.
  clipped.graphics->setClip(1, 1, 1, 2);
  clipped.graphics->drawRGB(intArray(source), 0, 3, 0, 0, 3, 3, false);
  EXPECT_EQ(pixelsOf(clipped.surface()),
            (std::vector<uint16_t>{0, 0, 0, 0, 0, 5, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0}));

  Target right(4, 4);
  // The clip ends at column 1 and the box starts at column 2, so they touch without sharing a
  // pixel.
  right.graphics->setClip(0, 0, 2, 4);
  right.graphics->drawRGB(intArray(source), 0, 3, 2, 0, 3, 3, false);
  EXPECT_EQ(right.ink(), Rows(4, "....")) << "a box wholly right of the clip";
}

TEST(GraphicsRgbTest, ANegativeScanLengthReadsRowsUpwards) {
  Target target(2, 2);
  // Row 0 starts at element 2 and reads 3 and 4. Row 1 starts at 2 - 2 = 0 and reads 1 and 2.
  target.graphics->drawRGB(intArray({1 << 3, 2 << 3, 3 << 3, 4 << 3}), 2, -2, 0, 0, 2, 2, false);
  EXPECT_EQ(pixelsOf(target.surface()), (std::vector<uint16_t>{3, 4, 1, 2}));
}

TEST(GraphicsRgbTest, ReadsOutsideTheArrayRaiseBeforeAnythingIsDrawn) {
  struct Case {
    const char* name;
    int32_t length, offset, scanlength, x, y, w, h;
  };
  // The first case needs element 1 * 3 + 2 = 5 of an array that ends at 4. In the clipped one the
  // visible part starts three rows and columns in, at 3 * 2 + 3 = 9 of 4 elements. In the last one
  // row 2 starts at 2 * INT32_MAX, which would wrap to -2 in 32 bits, so the check needs wider
  // arithmetic.
  const Case cases[] = {
      {"one element short", 5, 0, 3, 0, 0, 3, 2},
      {"negative offset", 9, -1, 3, 0, 0, 3, 3},
      {"offset past the end", 9, 7, 3, 0, 0, 3, 1},
      {"negative scan length from the start", 9, 0, -3, 0, 0, 3, 2},
      {"clipping moves the offset past the end", 4, 0, 2, -3, -3, 5, 5},
      {"scan length times rows past 32 bits", 9, 0, INT32_MAX, 0, 0, 1, 3},
  };
  for (const Case& c : cases) {
    Target target(3, 3);
    DintArrayPtr pixels = new DintArray(c.length);
    // The value -1 is opaque white, so any pixel drawn before the exception would show as ink. In
    // the first case row 0 could be read in full, which makes the order of check and drawing
    // visible.
    for (int32_t i = 0; i < c.length; ++i) pixels->data()[i] = -1;
    EXPECT_EQ(codeOf([&] {
                target.graphics->drawRGB(pixels, c.offset, c.scanlength, c.x, c.y, c.w, c.h, false);
              }),
              kArrayIndexOutOfBoundsException)
        << c.name;
    EXPECT_EQ(target.ink(), Rows(3, "...")) << c.name;
  }
  Target target(3, 3);
  // A null array has its own exception and is not reported as an index out of range.
  EXPECT_EQ(codeOf([&] { target.graphics->drawRGB(nullptr, 0, 1, 0, 0, 1, 1, true); }),
            kNullPointerException);
}

TEST(GraphicsRgbTest, OnlyTheIndicesOfTheClippedBoxMustExist) {
  // A 4 x 4 box drawn at (-2, -2) shows only its lower-right 2 x 2; with offset -6 and scan
  // length 2 that corner starts at element 0, so a 4-element array is enough.
  Target target(2, 2);
  // The visible corner starts at -6 + 2 * 2 + 2 = 0 and its second row at 2. Checking the whole
  // box would refuse this call, because its first element would be -6.
  target.graphics->drawRGB(intArray({1 << 3, 2 << 3, 3 << 3, 4 << 3}), -6, 2, -2, -2, 4, 4, false);
  EXPECT_EQ(pixelsOf(target.surface()), (std::vector<uint16_t>{1, 2, 3, 4}));
}

}  // namespace
