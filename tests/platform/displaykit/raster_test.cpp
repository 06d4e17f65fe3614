// Pixel-exact tables for the surfaces and the rasteriser. Pictures are rows joined by '/':
// '.' is 0, 'a'..'z' the values 1..26, '%' the colour key 0xF81F, '?' anything else.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "displaykit/DisplayKit.h"

using namespace displaykit;

namespace {

// Draws on surfaces a few pixels wide and compares the result with the expected picture as text.
// SurfaceFromPicture and PictureOf convert between text and pixels, and a Canvas joins a target
// surface to a context with a clip. The primitives are driven by tables, through RunTable where
// the arguments fit its shape, with a new canvas for each case. Besides ordinary shapes the tables
// hold coordinates at the ends of int32_t, where sums and differences no longer fit 32 bits.
constexpr uint16_t kInk = 1;  // 'a'
// A clip without area switches clipping off; it does not hide everything.
constexpr Rect kNoClip{0, 0, 0, 0};
// Right and bottom are exclusive, so columns 1 to 4 and rows 1 to 2 remain.
constexpr Rect kInnerClip{1, 1, 5, 3};  // of the 6 x 4 canvas

// Several values share '?', so a picture containing it cannot be turned back into pixels.
char CharOf(uint16_t value) {
  if (value == 0) return '.';
  if (value == kColourKey) return '%';
  if (value <= 26) return static_cast<char>('a' + value - 1);
  return '?';
}

// Accepts '.', '%' and 'a' to 'z'; other characters are not checked and would give meaningless
// values.
uint16_t ValueOf(char c) {
  if (c == '.') return 0;
  if (c == '%') return kColourKey;
  return static_cast<uint16_t>(c - 'a' + 1);
}

std::string PictureOf(const Surface& surface) {
  std::string out;
  for (int32_t y = 0; y < surface.height; ++y) {
    if (y > 0) out += '/';
    // Reading through At keeps the padding at the end of a row out of the picture.
    for (int32_t x = 0; x < surface.width; ++x) out += CharOf(surface.At(x, y));
  }
  return out;
}

// The first row sets the width. No later row may be longer, as its extra pixels would fall outside
// the surface; a shorter one leaves the rest at 0. The picture needs at least one column, since a
// surface without width is refused.
KeyedSurfacePtr SurfaceFromPicture(const std::string& picture, int32_t colourKey) {
  // Starts with one empty row so that rows.back() exists for the first character.
  std::vector<std::string> rows{""};
  for (char c : picture) {
    if (c == '/') {
      rows.emplace_back();
    } else {
      rows.back() += c;
    }
  }
  auto keyed = MakeKeyedSurface(
      Surface::Create(static_cast<int32_t>(rows[0].size()), static_cast<int32_t>(rows.size())),
      colourKey);
  for (size_t y = 0; y < rows.size(); ++y) {
    for (size_t x = 0; x < rows[y].size(); ++x) {
      keyed->surface->At(static_cast<int32_t>(x), static_cast<int32_t>(y)) = ValueOf(rows[y][x]);
    }
  }
  return keyed;
}

// A 6 x 4 target (or one from a picture) with a context on it.
struct Canvas {
  explicit Canvas(Rect clip, const std::string& picture = "....../....../....../......")
      : keyed(SurfaceFromPicture(picture, kNoColourKey)) {
    // The context gets a plain pointer, so keyed has to live as long as the context is drawn with.
    // Holding both in one struct ensures that.
    context.target = keyed.get();
    context.clipLeft = clip.left;
    context.clipTop = clip.top;
    context.clipRight = clip.right;
    context.clipBottom = clip.bottom;
  }
  std::string Picture() const { return PictureOf(*keyed->surface); }

  KeyedSurfacePtr keyed;
  RasterContext context;
};

// ---- Surfaces and colours ----

TEST(SurfaceTest, PitchIsTwiceTheWidthPlusThreeRoundedDownToFour) {
  // Worked for width 3: 2 * 3 + 3 = 9, rounded down to 8. For 241 it is 485, rounded down to 484.
  // The result is never less than the 2 * width bytes a row needs.
  const struct {
    int32_t width;
    int32_t pitch;
  } cases[] = {{1, 4}, {2, 4}, {3, 8}, {4, 8}, {5, 12}, {240, 480}, {241, 484}};
  for (const auto& c : cases) {
    EXPECT_EQ(Surface::PitchFor(c.width), c.pitch) << c.width;
    auto surface = Surface::Create(c.width, 2);
    ASSERT_TRUE(surface);
    EXPECT_EQ(surface->pitch, c.pitch);
    EXPECT_TRUE(surface->ownsPixels);
  }
}

TEST(SurfaceTest, RowsStartAPitchApart) {
  auto surface = Surface::Create(3, 2);
  surface->At(0, 1) = 0xBEEF;
  // Row 1 begins 8 bytes in, not 6, because of the padding. The low byte comes first, as on a
  // little-endian machine.
  EXPECT_EQ(reinterpret_cast<uint8_t*>(surface->pixels)[surface->pitch], 0xEF);
  EXPECT_EQ(reinterpret_cast<uint8_t*>(surface->pixels)[surface->pitch + 1], 0xBE);
  EXPECT_EQ(surface->At(0, 0), 0);  // new surfaces are black
}

TEST(SurfaceTest, RefusesSizesOutsideOneToTheLimit) {
  // The limit is inclusive: a side of exactly kMaxSurfaceSide is made, one more is not. INT32_MAX
  // squared would overflow if the sides were multiplied before being checked.
  const struct {
    int32_t width;
    int32_t height;
    bool made;
  } cases[] = {{0, 1, false},
               {1, 0, false},
               {-1, 5, false},
               {5, INT32_MIN, false},
               {kMaxSurfaceSide + 1, 1, false},
               {1, kMaxSurfaceSide + 1, false},
               {INT32_MAX, INT32_MAX, false},
               {kMaxSurfaceSide, 1, true},
               {1, kMaxSurfaceSide, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(Surface::Create(c.width, c.height) != nullptr, c.made) << c.width << "x" << c.height;
  }
}

TEST(SurfaceTest, KeyedSurfaceOwnsItsSurface) {
  auto keyed = MakeKeyedSurface(Surface::Create(2, 2), kColourKey);
  ASSERT_TRUE(keyed);
  EXPECT_EQ(keyed->colourKey, kColourKey);
  EXPECT_EQ(keyed->reserved[0], 0);
  EXPECT_EQ(keyed->reserved[1], 0);
  // A null surface gives a null result, so a refused Surface::Create can be passed straight in and
  // tested once.
  EXPECT_FALSE(MakeKeyedSurface(nullptr, kColourKey));
  // Deleting null must do nothing.
  DeleteKeyedSurface(nullptr);
}

TEST(ColourTest, RgbToRgb565KeepsTheTopBitsOfEachChannel) {
  const struct {
    uint32_t rgb;
    uint16_t rgb565;
  } cases[] = {
      {0x000000, 0x0000}, {0xFFFFFF, 0xFFFF}, {0xFF00FF, kColourKey}, {0xFF0000, 0xF800},
      {0x00FF00, 0x07E0}, {0x0000FF, 0x001F}, {0x070307, 0x0000},     {0x080408, 0x0821},
      {0xF8FCF8, 0xFFFF}, {0xF7FBF7, 0xF7DE}, {0x12FFFFFF, 0xFFFF},   {0xFF808080, 0x8410},
  };
  // 0xF7FBF7 shows the cut: 0xF7 >> 3 is 30 and 0xFB >> 2 is 62, which pack to 0xF7DE. Bits above
  // the lower 24 are ignored by RGB565FromRGB, so 0x12FFFFFF is plain white. RGB565 takes the
  // channels one by one and must agree.
  for (const auto& c : cases) {
    EXPECT_EQ(RGB565FromRGB(c.rgb), c.rgb565) << std::hex << c.rgb;
    EXPECT_EQ(RGB565((c.rgb >> 16) & 0xFF, (c.rgb >> 8) & 0xFF, c.rgb & 0xFF), c.rgb565);
  }
}

// ---- Primitives ----

struct DrawCase {
  const char* name;
  Rect clip;
  // Passed on in this order. They are two corners or end points for FillRect and Line, and x, y, a
  // length and an unused number for HLine and VLine.
  int32_t a, b, c, d;
  const char* picture;
};

// Takes a plain function pointer, so FillRect and Line fit directly and functions with fewer
// arguments go through a lambda without captures.
void RunTable(const std::vector<DrawCase>& cases,
              void (*draw)(RasterContext*, int32_t, int32_t, int32_t, int32_t, uint16_t)) {
  for (const auto& c : cases) {
    // A new canvas for each case, so ink from an earlier one cannot hide a missing pixel.
    Canvas canvas(c.clip);
    draw(&canvas.context, c.a, c.b, c.c, c.d, kInk);
    EXPECT_EQ(canvas.Picture(), c.picture) << c.name;
  }
}

TEST(RasterTest, FillRectCoversColumnsAndRowsUpToTheExclusiveCorner) {
  // The second corner is exclusive: 1, 1 to 3, 3 fills columns 1 and 2 of rows 1 and 2. An
  // inverted rectangle draws nothing and its corners are not swapped. An inverted clip counts as
  // no clip, whereas a clip that has area but lies off the surface hides everything.
  RunTable(
      {
          {"inside", kNoClip, 1, 1, 3, 3, "....../.aa.../.aa.../......"},
          {"no width", kNoClip, 2, 1, 2, 3, "....../....../....../......"},
          {"inverted", kNoClip, 3, 3, 1, 1, "....../....../....../......"},
          {"over the top-left", kNoClip, -2, -2, 2, 1, "aa..../....../....../......"},
          {"over the bottom-right", kNoClip, 4, 2, 100, 100, "....../....../....aa/....aa"},
          {"everything", kNoClip, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX,
           "aaaaaa/aaaaaa/aaaaaa/aaaaaa"},
          {"right of the surface", kNoClip, 6, 0, 9, 4, "....../....../....../......"},
          {"above the surface", kNoClip, -5, -5, 0, 0, "....../....../....../......"},
          {"clipped", kInnerClip, 0, 0, 6, 4, "....../.aaaa./.aaaa./......"},
          {"across the clip corner", kInnerClip, 0, 0, 2, 2, "....../.a..../....../......"},
          {"outside the clip", kInnerClip, 0, 3, 6, 4, "....../....../....../......"},
          {"clip without area is no clip", Rect{4, 1, 2, 3}, 0, 0, 6, 4,
           "aaaaaa/aaaaaa/aaaaaa/aaaaaa"},
          {"clip beyond the surface", Rect{-3, -3, 100, 100}, -1, -1, 9, 9,
           "aaaaaa/aaaaaa/aaaaaa/aaaaaa"},
          {"clip off the surface", Rect{10, 10, 20, 20}, 0, 0, 30, 30,
           "....../....../....../......"},
      },
      FillRect);
}

TEST(RasterTest, HLineAndVLineDrawNPixelsFromTheStart) {
  // The part left of the surface uses up length: 4 pixels from x = -2 cover -2 to 1, so two are
  // seen. INT32_MAX - 1 plus INT32_MAX does not fit 32 bits; a wrapped end could make the line
  // appear or vanish wrongly. INT32_MIN plus INT32_MAX is -1, just left of column 0.
  RunTable(
      {
          {"inside", kNoClip, 1, 1, 3, 0, "....../.aaa../....../......"},
          {"n 0", kNoClip, 1, 1, 0, 0, "....../....../....../......"},
          {"n negative", kNoClip, 1, 1, -4, 0, "....../....../....../......"},
          {"from the left", kNoClip, -2, 0, 4, 0, "aa..../....../....../......"},
          {"past the right", kNoClip, 4, 3, 100, 0, "....../....../....../....aa"},
          {"no overflow at the far right", kNoClip, INT32_MAX - 1, 0, INT32_MAX, 0,
           "....../....../....../......"},
          {"ends left of the surface", kNoClip, INT32_MIN, 2, INT32_MAX, 0,
           "....../....../....../......"},
          {"whole row", kNoClip, -10, 2, INT32_MAX, 0, "....../....../aaaaaa/......"},
          {"row above", kNoClip, 0, -1, 6, 0, "....../....../....../......"},
          {"row below", kNoClip, 0, 4, 6, 0, "....../....../....../......"},
          {"clipped", kInnerClip, 0, 1, 6, 0, "....../.aaaa./....../......"},
          {"row outside the clip", kInnerClip, 0, 0, 6, 0, "....../....../....../......"},
      },
      [](RasterContext* context, int32_t x, int32_t y, int32_t n, int32_t, uint16_t colour) {
        // Drops the fourth number of the table, which HLine has no use for.
        HLine(context, x, y, n, colour);
      });
  // The same rules along y: 4 pixels from y = -3 cover rows -3 to 0, so one is seen.
  RunTable(
      {
          {"inside", kNoClip, 1, 1, 2, 0, "....../.a..../.a..../......"},
          {"n 0", kNoClip, 1, 1, 0, 0, "....../....../....../......"},
          {"from above", kNoClip, 5, -3, 4, 0, ".....a/....../....../......"},
          {"past the bottom", kNoClip, 0, 2, INT32_MAX, 0, "....../....../a...../a....."},
          {"no overflow at the bottom", kNoClip, 0, INT32_MAX, INT32_MAX, 0,
           "....../....../....../......"},
          {"column right of the surface", kNoClip, 6, 0, 4, 0, "....../....../....../......"},
          {"clipped", kInnerClip, 1, 0, 4, 0, "....../.a..../.a..../......"},
          {"column outside the clip", kInnerClip, 5, 0, 4, 0, "....../....../....../......"},
      },
      [](RasterContext* context, int32_t x, int32_t y, int32_t n, int32_t, uint16_t colour) {
        VLine(context, x, y, n, colour);
      });
}

TEST(RasterTest, LineLeavesOutTheLargerEndOfAxisLinesAndKeepsBothEndsOfOthers) {
  // Lines along an axis cover the smaller coordinate up to but not including the larger, whichever
  // end is given first: 0 to 3 and 3 to 0 both draw columns 0 to 2. A single point is such a line
  // of length 0 and draws nothing. Other lines include both ends and round to the nearest pixel:
  // from 0, 0 to 5, 2 the heights 0, 0.4, 0.8, 1.2, 1.6, 2 give rows 0, 0, 1, 1, 2, 2. The longest
  // lines span 2^32 - 1, more than 32-bit signed arithmetic can hold.
  RunTable(
      {
          {"horizontal", kNoClip, 0, 0, 3, 0, "aaa.../....../....../......"},
          {"horizontal backwards", kNoClip, 3, 0, 0, 0, "aaa.../....../....../......"},
          {"vertical backwards", kNoClip, 1, 3, 1, 0, ".a..../.a..../.a..../......"},
          {"one point", kNoClip, 2, 2, 2, 2, "....../....../....../......"},
          {"diagonal", kNoClip, 0, 0, 2, 2, "a...../.a..../..a.../......"},
          {"diagonal backwards", kNoClip, 2, 2, 0, 0, "a...../.a..../..a.../......"},
          {"shallow", kNoClip, 0, 0, 5, 2, "aa..../..aa../....aa/......"},
          {"steep", kNoClip, 1, 0, 2, 3, ".a..../.a..../..a.../..a..."},
          {"through the surface", kNoClip, -2, -2, 8, 8, "a...../.a..../..a.../...a.."},
          {"through the clip", kInnerClip, 0, 0, 5, 5, "....../.a..../..a.../......"},
          {"across the clip", kInnerClip, 0, 3, 3, 0, "....../..a.../.a..../......"},
          {"left of the surface", kNoClip, -5, 0, -1, 3, "....../....../....../......"},
          {"below the surface", kNoClip, 0, 5, 5, 9, "....../....../....../......"},
          {"misses the clip corner", kInnerClip, 0, 1, 1, 0, "....../....../....../......"},
          {"largest diagonal", kNoClip, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX,
           "a...../.a..../..a.../...a.."},
          {"longest vertical", kNoClip, 2, INT32_MIN, 2, INT32_MAX, "..a.../..a.../..a.../..a..."},
          {"longest horizontal", kNoClip, INT32_MAX, 1, INT32_MIN, 1,
           "....../aaaaaa/....../......"},
      },
      Line);
}

TEST(RasterTest, ClippedLinesStayInsideTheClipWithOnePixelPerStep) {
  // Steep, shallow and very long lines for which no exact picture is given; bounds are checked
  // instead.
  const struct {
    int32_t x1, y1, x2, y2;
  } lines[] = {{INT32_MIN, 0, INT32_MAX, 1},
               {-1000, 3, 1000, 0},
               {2, -70000, 3, 70000},
               {-7, 5, 9, -4},
               {5, -1, -1, 3},
               {INT32_MAX, INT32_MIN, 0, 2}};
  for (const auto& line : lines) {
    for (const Rect clip : {kNoClip, kInnerClip}) {
      Canvas canvas(clip);
      Line(&canvas.context, line.x1, line.y1, line.x2, line.y2, kInk);
      const Surface& s = *canvas.keyed->surface;
      // Without a clip the allowed area is the surface itself.
      const Rect area = clip.right > clip.left ? clip : Rect{0, 0, s.width, s.height};
      int drawn = 0;
      for (int32_t y = 0; y < s.height; ++y) {
        for (int32_t x = 0; x < s.width; ++x) {
          // The canvas starts at 0 and the ink is 1, so a nonzero pixel was drawn by the line.
          if (s.At(x, y) == 0) continue;
          ++drawn;
          EXPECT_TRUE(x >= area.left && x < area.right && y >= area.top && y < area.bottom)
              << line.x1 << "," << line.y1 << " " << line.x2 << "," << line.y2 << " at " << x << ","
              << y;
        }
      }
      // With one pixel per step, a line crossing 6 x 4 pixels stays within this bound of 10, while
      // one that smeared over the 24 pixels would break it.
      EXPECT_LE(drawn, s.width + s.height);
    }
  }
}

TEST(RasterTest, PixelAndGlyphPixelsTestOnlyTheSurfaceBounds) {
  // The first case lies outside kInnerClip and is still drawn: callers that need these two calls
  // clipped have to test the point themselves.
  const struct {
    int32_t x, y;
    const char* picture;
  } cases[] = {
      {0, 0, "a...../....../....../......"},  // outside the clip, inside the surface
      {5, 3, "....../....../....../.....a"},  {2, 1, "....../..a.../....../......"},
      {-1, 0, "....../....../....../......"}, {6, 0, "....../....../....../......"},
      {0, 4, "....../....../....../......"},  {INT32_MIN, INT32_MAX, "....../....../....../......"},
  };
  for (const auto& c : cases) {
    Canvas viaPixel(kInnerClip);
    Pixel(&viaPixel.context, c.x, c.y, kInk);
    EXPECT_EQ(viaPixel.Picture(), c.picture) << c.x << "," << c.y;
    Canvas viaGlyph(kInnerClip);
    // Goes through the context's own rasterizer pointer. Canvas does not set it, so a default
    // RasterContext must already have one.
    viaGlyph.context.rasterizer->PutPixel(&viaGlyph.context, c.x, c.y, kInk);
    EXPECT_EQ(viaGlyph.Picture(), c.picture) << c.x << "," << c.y;
  }
}

TEST(RasterTest, ClearCoversTheWholeSurfaceWhateverTheClip) {
  Canvas canvas(kInnerClip);
  Raster2D::Instance()->Clear(&canvas.context, 0xFFFF);
  // Visits the border outside kInnerClip as well, which a clipped clear would have left at 0.
  for (int32_t y = 0; y < 4; ++y) {
    for (int32_t x = 0; x < 6; ++x) EXPECT_EQ(canvas.keyed->surface->At(x, y), 0xFFFF);
  }
}

TEST(RasterTest, BlitCopiesTheSourceRectangleSkippingTheColourKey) {
  // The background is nonzero, so a skipped pixel (still 'z') can be told from a copied black one.
  const std::string background = "zzzzzz/zzzzzz/zzzzzz/zzzzzz";
  const std::string source = "a%c/%ef";
  // Cropping the source moves the target along with it: the part from -1, -1 placed at 0, 0 puts
  // source pixel 0, 0 at 1, 1. Likewise, placing the source at -2, -1 leaves just its pixel 2, 1,
  // the 'f', at 0, 0. With 'e' as the key, '%' is copied like other values. The last part is wider
  // than int32_t can express, so its width must not be computed in 32 bits.
  const struct {
    const char* name;
    Rect clip;
    int32_t key;
    int32_t x, y;
    // When true, Blit gets a null rectangle, meaning the whole source, and part is ignored.
    bool wholeSource;
    Rect part;
    const char* picture;
  } cases[] = {
      {"keyed", kNoClip, kColourKey, 1, 1, true, {}, "zzzzzz/zazczz/zzefzz/zzzzzz"},
      {"no key copies all", kNoClip, kNoColourKey, 1, 1, true, {}, "zzzzzz/za%czz/z%efzz/zzzzzz"},
      {"key of another value",
       kNoClip,
       ValueOf('e'),
       0,
       0,
       true,
       {},
       "a%czzz/%zfzzz/zzzzzz/zzzzzz"},
      {"part of the source",
       kNoClip,
       kColourKey,
       0,
       0,
       false,
       {1, 0, 3, 2},
       "zczzzz/efzzzz/zzzzzz/zzzzzz"},
      {"part beyond the source",
       kNoClip,
       kColourKey,
       0,
       0,
       false,
       {-1, -1, 2, 2},
       "zzzzzz/zazzzz/zzezzz/zzzzzz"},
      {"over the top-left", kNoClip, kColourKey, -2, -1, true, {}, "fzzzzz/zzzzzz/zzzzzz/zzzzzz"},
      {"over the bottom-right",
       kNoClip,
       kNoColourKey,
       5,
       3,
       true,
       {},
       "zzzzzz/zzzzzz/zzzzzz/zzzzza"},
      {"clipped", kInnerClip, kNoColourKey, 0, 0, true, {}, "zzzzzz/zefzzz/zzzzzz/zzzzzz"},
      {"empty part", kNoClip, kNoColourKey, 0, 0, false, {2, 0, 2, 2}, background.c_str()},
      {"part off the source", kNoClip, kNoColourKey, 0, 0, false, {5, 5, 8, 8}, background.c_str()},
      {"far right", kNoClip, kNoColourKey, INT32_MAX, 0, true, {}, background.c_str()},
      {"far left", kNoClip, kNoColourKey, INT32_MIN, INT32_MIN, true, {}, background.c_str()},
      {"part ending far away",
       kNoClip,
       kNoColourKey,
       INT32_MAX - 1,
       0,
       false,
       {INT32_MIN, 0, INT32_MAX, 2},
       background.c_str()},
  };
  for (const auto& c : cases) {
    Canvas canvas(c.clip, background);
    // The key belongs to the source surface; the canvas is made without one.
    auto from = SurfaceFromPicture(source, c.key);
    Blit(&canvas.context, c.x, c.y, from.get(), c.wholeSource ? nullptr : &c.part);
    EXPECT_EQ(canvas.Picture(), c.picture) << c.name;
  }
}

TEST(RasterTest, BlitOfNothingLeavesTheTarget) {
  Canvas canvas(kNoClip);
  // A default KeyedSurface holds no surface, a second way besides null to have nothing to copy.
  KeyedSurface empty;
  Blit(&canvas.context, 0, 0, nullptr, nullptr);
  Blit(&canvas.context, 0, 0, &empty, nullptr);
  EXPECT_EQ(canvas.Picture(), "....../....../....../......");
}

TEST(RasterTest, DrawingWithoutATargetDoesNothing) {
  auto source = SurfaceFromPicture("ab/cd", kNoColourKey);
  KeyedSurface withoutSurface;
  RasterContext noTarget;
  RasterContext targetWithoutSurface;
  targetWithoutSurface.target = &withoutSurface;
  // Three ways to have nowhere to draw: no context, a context without a target, and a target
  // without a surface. The calls have to return without following a null pointer.
  for (RasterContext* context :
       {static_cast<RasterContext*>(nullptr), &noTarget, &targetWithoutSurface}) {
    Blit(context, 0, 0, source.get(), nullptr);
    FillRect(context, 0, 0, 5, 5, kInk);
    HLine(context, 0, 0, 5, kInk);
    VLine(context, 0, 0, 5, kInk);
    // Sloped and axis-aligned lines follow different rules, so both kinds are tried.
    Line(context, 0, 0, 5, 3, kInk);
    Line(context, 0, 0, 5, 0, kInk);
    Pixel(context, 0, 0, kInk);
    // Called on the shared instance, because a null context has no rasterizer pointer to go
    // through.
    Raster2D::Instance()->PutPixel(context, 0, 0, kInk);
    Raster2D::Instance()->Clear(context, kInk);
  }
  // The one real surface here is the source of the blits, and it must come through unchanged.
  EXPECT_EQ(PictureOf(*source->surface), "ab/cd");
}

}  // namespace
