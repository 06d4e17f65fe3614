// Device-font glyphs on the GDI stand-in: faces chosen per request, heights at 96 dpi, advance
// widths, glyph cells and the degraded font without faces.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/TempFolder.h"
#include "wince/WinCE.h"

namespace {

// The fonts the framework asks for: face 0 system, 32 monospace, 64 proportional; style bits
// 1 bold, 2 italic, 4 underlined; size 0 medium, 8 small, 16 large.
constexpr int kFaceSystem = 0;
constexpr int kFaceMonospace = 32;
constexpr int kFaceProportional = 64;
constexpr int kStyleBold = 1;
constexpr int kStyleItalic = 2;
constexpr int kStyleUnderlined = 4;
constexpr int kSizeMedium = 0;
constexpr int kSizeSmall = 8;
constexpr int kSizeLarge = 16;
constexpr int kPointsPerInch = 72;

// The name and its terminator must fit in lfFaceName, because nothing here checks the length. The
// terminator is written explicitly, so a request that held a longer name before would still read
// back correctly.
void setFaceName(LOGFONTW& request, std::u16string_view name) {
  std::copy(name.begin(), name.end(), request.lfFaceName);
  request.lfFaceName[name.size()] = u'\0';
}

// The LOGFONT the framework builds for (face, style, size).
LOGFONTW requestFor(int face, int style, int size, int dpi) {
  // Value-initialised, so each field not set below is zero. A face number that matches neither
  // branch at the end therefore leaves an empty name and no pitch or family.
  LOGFONTW request{};
  switch (size) {
    case kSizeMedium:
      // A negative height asks for a character height, a positive one for a whole cell. The
      // division truncates toward zero: at 96 dpi, 96 * 11 / 72 is 14.67 and gives -14, small
      // gives exactly -12, and large is 17.33 and gives -17.
      request.lfHeight = -(dpi * 11) / kPointsPerInch;
      break;
    case kSizeSmall:
      request.lfHeight = -(dpi * 9) / kPointsPerInch;
      break;
    case kSizeLarge:
      request.lfHeight = -(dpi * 13) / kPointsPerInch;
      break;
    default:
      // A size that is none of the three constants, such as 4 or 12 in the tests below, gets this
      // fixed cell height, which does not depend on the dpi.
      request.lfHeight = 13;
      break;
  }
  request.lfWeight = (style & kStyleBold) ? FW_BOLD : FW_NORMAL;
  request.lfItalic = (style & kStyleItalic) ? 1 : 0;
  request.lfUnderline = (style & kStyleUnderlined) ? 1 : 0;
  request.lfCharSet = DEFAULT_CHARSET;
  request.lfQuality = NONANTIALIASED_QUALITY;
  if (face == kFaceSystem) {
    setFaceName(request, u"Tahoma");
  } else if (face == kFaceMonospace || face == kFaceProportional) {
    // Monospace and proportional build the same request, so both end up with the fixed-pitch face.
    request.lfPitchAndFamily = FF_MODERN;
    setFaceName(request, u"Courier New");
  }
  return request;
}

// The null window stands for the whole screen. The context is released here, so callers get just
// the number and own nothing.
int screenDpi() {
  HDC screen = GetDC(nullptr);
  int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi;
}

LOGFONTW requestFor(int face, int style, int size) {
  return requestFor(face, style, size, screenDpi());
}

// A byte mask for one character together with the row pointers that drawGlyphMask takes. The rows
// point into the byte vector, so that vector must not be resized. Moving a cell keeps its buffer
// and the pointers stay valid, whereas a copy's rows would still point into the original's bytes.
struct GlyphCell {
  int width = 0;
  int height = 0;
  std::vector<BYTE> bytes;
  std::vector<BYTE*> rows;

  GlyphCell(int cellWidth, int cellHeight, BYTE fill)
      : width(cellWidth), height(cellHeight), bytes(size_t(cellWidth) * cellHeight, fill) {
    // Rows are stored top down without padding: in a cell 3 wide, row 2 starts at byte 6.
    for (int r = 0; r < height; ++r) rows.push_back(bytes.data() + size_t(r) * width);
  }
  // Only 0xFF counts as ink, so a byte still holding the 0x7F fill is not taken for a drawn pixel.
  bool ink(int c, int r) const { return rows[r][c] == 0xFF; }
  // Stricter than ink(): any nonzero byte counts, so a cell that was never drawn and still holds
  // its fill also answers true.
  bool anyInk() const {
    for (BYTE b : bytes) {
      if (b != 0) return true;
    }
    return false;
  }
  // Scans from the bottom up and returns -1 when no pixel is inked. Callers must rule that out
  // before they use the result as a row index.
  int lowestInkRow() const {
    for (int r = height - 1; r >= 0; --r) {
      for (int c = 0; c < width; ++c) {
        if (ink(c, r)) return r;
      }
    }
    return -1;
  }
  int topInkRow() const {
    for (int r = 0; r < height; ++r) {
      for (int c = 0; c < width; ++c) {
        if (ink(c, r)) return r;
      }
    }
    return -1;
  }
};

// One font selected into a memory context, made and freed in the framework's order.
class DeviceFont {
 public:
  // Members are initialised in the order they are declared, not in the order listed here. The
  // screen context has to come first because the memory context is made compatible with it.
  explicit DeviceFont(const LOGFONTW& request)
      : screen_(GetDC(nullptr)),
        font_(CreateFontIndirectW(&request)),
        memory_(CreateCompatibleDC(screen_)) {
    SelectObject(memory_, font_);
  }
  DeviceFont(int face, int style, int size) : DeviceFont(requestFor(face, style, size)) {}
  // The memory context goes first, so the font is no longer selected anywhere when it is deleted.
  ~DeviceFont() {
    DeleteDC(memory_);
    ReleaseDC(nullptr, screen_);
    DeleteObject(font_);
  }
  // The object owns three handles that its destructor frees, so a copy would free them a second
  // time.
  DeviceFont(const DeviceFont&) = delete;
  DeviceFont& operator=(const DeviceFont&) = delete;

  // A failed call is recorded as a test failure, but the method still returns, with all metrics
  // zero.
  TEXTMETRICW metrics() const {
    TEXTMETRICW metrics{};
    EXPECT_TRUE(GetTextMetricsW(memory_, &metrics));
    return metrics;
  }
  // Asks for a range of one code. A failed call gives 0, the same answer a font without faces
  // gives.
  int width(UINT code) const {
    INT width = 0;
    if (!GetCharWidth32(memory_, code, code, &width)) width = 0;
    return width;
  }
  GlyphCell cell(UINT code) const {
    // The cell is as wide as the advance and as high as the font. The 0x7F fill is neither blank
    // (0) nor ink (0xFF), so a byte the drawing skipped shows up in the tests.
    GlyphCell cell(width(code), metrics().tmHeight, 0x7F);
    wince::drawGlyphMask(memory_, code, cell.width, cell.height, cell.rows.data());
    return cell;
  }
  std::string faceName() const { return wince::fontFaceName(font_); }
  // The context and the font still belong to this object. Both handles go stale when it is
  // destroyed, which the stale handle test relies on.
  HDC context() const { return memory_; }
  HFONT font() const { return font_; }

 private:
  HDC screen_;
  HFONT font_;
  HDC memory_;
};

// --- faces -----------------------------------------------------------------------------------

struct FaceCase {
  const char* what;
  LOGFONTW request;
  const char* face;
};

// Builds a request directly, without the framework's face numbers, so name, family and weight can
// be varied one at a time. The height of -12 equals the small size at 96 dpi.
LOGFONTW namedRequest(std::u16string_view name, BYTE pitchAndFamily, LONG weight = FW_NORMAL) {
  LOGFONTW request{};
  request.lfHeight = -12;
  request.lfWeight = weight;
  request.lfPitchAndFamily = pitchAndFamily;
  setFaceName(request, name);
  return request;
}

TEST(GlyphFaces, EachRequestGetsItsInstalledFace) {
  // Faces 5 and 7 match no known face and leave the name empty, so pitch and family decide.
  // Without either, the proportional sans face is expected; with FF_MODERN or FIXED_PITCH, the
  // monospaced one.
  const FaceCase cases[] = {
      {"system", requestFor(kFaceSystem, 0, kSizeSmall), "DejaVu Sans"},
      {"system bold", requestFor(kFaceSystem, kStyleBold, kSizeSmall), "DejaVu Sans Bold"},
      {"monospace", requestFor(kFaceMonospace, 0, kSizeMedium), "DejaVu Sans Mono"},
      {"proportional, also Courier New", requestFor(kFaceProportional, 0, kSizeMedium),
       "DejaVu Sans Mono"},
      {"monospace bold", requestFor(kFaceMonospace, kStyleBold, kSizeLarge),
       "DejaVu Sans Mono Bold"},
      {"other face: empty name", requestFor(5, 0, kSizeSmall), "DejaVu Sans"},
      {"other face, bold", requestFor(7, kStyleBold, 12), "DejaVu Sans Bold"},
      {"empty name, modern family", namedRequest(u"", FF_MODERN), "DejaVu Sans Mono"},
      {"empty name, fixed pitch", namedRequest(u"", FIXED_PITCH), "DejaVu Sans Mono"},
      {"empty name, variable pitch", namedRequest(u"", VARIABLE_PITCH), "DejaVu Sans"},
      {"names in any case", namedRequest(u"COURIER new", 0), "DejaVu Sans Mono"},
      {"a named face outweighs the family", namedRequest(u"Tahoma", FF_MODERN), "DejaVu Sans"},
      {"semi-bold counts as bold", namedRequest(u"Tahoma", 0, FW_SEMIBOLD), "DejaVu Sans Bold"},
  };
  for (const FaceCase& c : cases) {
    // A new font per case, freed at the end of each pass, so no case sees the selection of
    // another.
    DeviceFont font(c.request);
    EXPECT_EQ(font.faceName(), c.face) << c.what;
  }
}

TEST(GlyphFaces, ItalicTakesTheObliqueFaceOrSlantsTheUpright) {
  for (int face : {kFaceSystem, kFaceMonospace}) {
    DeviceFont font(face, kStyleItalic | kStyleBold, kSizeSmall);
    std::string name = font.faceName();
    // Two outcomes pass: an installed face with "Oblique" in its name, or an upright face whose
    // name carries the "+ oblique" suffix for a synthetic slant. Which one appears depends on the
    // fonts installed.
    EXPECT_TRUE(name.find("Oblique") != std::string::npos ||
                name.find("+ oblique") != std::string::npos)
        << name;
  }
}

TEST(GlyphHandles, FaceNameIsEmptyForAStaleHandle) {
  HFONT font = nullptr;
  {
    // The inner block ends the font's life while the copied handle value survives, so the lookup
    // below is made with a handle that has been deleted.
    DeviceFont made(kFaceSystem, 0, kSizeSmall);
    font = made.font();
  }
  EXPECT_EQ(wince::fontFaceName(font), "");
}

// --- heights ---------------------------------------------------------------------------------

TEST(GlyphMetrics, ScreenHas96DotsPerInch) {
  // The pixel heights expected in this group are worked out for 96 dpi, so a different value here
  // would explain failures in the tests that follow.
  HDC screen = GetDC(nullptr);
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96);
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), 96);
  ReleaseDC(nullptr, screen);
}

// Heights are in pixels. In each row used below, height is the sum of ascent and descent.
struct HeightCase {
  int face;
  int size;
  LONG requested;  // LOGFONT height
  LONG height;
  LONG ascent;
  LONG descent;
};

// DejaVu Sans and Sans Mono: 2048 units per em, Windows ascent 1901 and descent 483.
TEST(GlyphMetrics, HeightsFollowTheRequestAt96Dpi) {
  // The expected values follow from scaling and rounding to the nearest pixel. For -12, 1901 * 12
  // / 2048 is 11.1 and 483 * 12 / 2048 is 2.8, giving 11 + 3 = 14. For a cell height of 13 the em
  // comes to about 11 pixels, giving 10 + 3 = 13.
  const HeightCase cases[] = {
      {kFaceSystem, kSizeSmall, -12, 14, 11, 3},    {kFaceSystem, kSizeMedium, -14, 16, 13, 3},
      {kFaceSystem, kSizeLarge, -17, 20, 16, 4},    {kFaceSystem, 12, 13, 13, 10, 3},
      {kFaceMonospace, kSizeSmall, -12, 14, 11, 3}, {kFaceMonospace, kSizeLarge, -17, 20, 16, 4},
      {kFaceProportional, 4, 13, 13, 10, 3},
  };
  for (const HeightCase& c : cases) {
    LOGFONTW request = requestFor(c.face, 0, c.size);
    // Checked first and fatally, so a wrong request is reported as such and not as wrong metrics.
    ASSERT_EQ(request.lfHeight, c.requested) << "size " << c.size;
    // The temporary font lives until the end of this statement, and the metrics are returned by
    // value, so they outlast it.
    TEXTMETRICW metrics = DeviceFont(request).metrics();
    EXPECT_EQ(metrics.tmHeight, c.height) << "size " << c.size;
    EXPECT_EQ(metrics.tmAscent, c.ascent) << "size " << c.size;
    EXPECT_EQ(metrics.tmDescent, c.descent) << "size " << c.size;
    // Only negative requests have this relation: for -12 the cell is 14, so the internal leading
    // must be 2. A positive request already includes the leading.
    if (c.requested < 0) {
      // A character height: the cell less its internal leading.
      EXPECT_EQ(metrics.tmHeight - metrics.tmInternalLeading, -c.requested) << "size " << c.size;
    }
  }
}

// Text in different styles can share a line without shifting, because height and ascent match. The
// weight is compared as well, to show that the styled font really was made bold.
TEST(GlyphMetrics, BoldAndUnderlineKeepTheHeight) {
  TEXTMETRICW plain = DeviceFont(kFaceSystem, 0, kSizeSmall).metrics();
  TEXTMETRICW styled = DeviceFont(kFaceSystem, kStyleBold | kStyleUnderlined, kSizeSmall).metrics();
  EXPECT_EQ(styled.tmHeight, plain.tmHeight);
  EXPECT_EQ(styled.tmAscent, plain.tmAscent);
  EXPECT_EQ(styled.tmWeight, FW_BOLD);
  EXPECT_EQ(plain.tmWeight, FW_NORMAL);
}

// --- widths ----------------------------------------------------------------------------------

TEST(GlyphWidths, ProportionalAdvancesDifferFixedOnesDoNot) {
  DeviceFont proportional(kFaceSystem, 0, kSizeSmall);
  EXPECT_GT(proportional.width('W'), proportional.width('i'));
  EXPECT_GT(proportional.width(' '), 0);

  DeviceFont fixed(kFaceMonospace, 0, kSizeSmall);
  // The advance of M serves as the reference. It is checked to be positive first, since equal
  // widths of zero would otherwise pass.
  const int advance = fixed.width('M');
  EXPECT_GT(advance, 0);
  for (char16_t code : {u'i', u'W', u' ', u'.', u'0'})
    EXPECT_EQ(fixed.width(code), advance) << int(code);
}

TEST(GlyphWidths, ARangeAnswersAsSingleCodesDo) {
  DeviceFont font(kFaceSystem, 0, kSizeMedium);
  // Codes 32 to 126 are 95 characters, both ends included. The array is indexed from the first
  // code, so widths[0] is the space and widths[94] is the tilde.
  INT widths[95] = {};
  ASSERT_TRUE(GetCharWidth32(font.context(), 32, 126, widths));
  for (UINT code = 32; code <= 126; ++code) EXPECT_EQ(widths[code - 32], font.width(code)) << code;
}

TEST(GlyphWidths, BoldIsAtLeastAsWide) {
  DeviceFont plain(kFaceSystem, 0, kSizeSmall);
  DeviceFont bold(kFaceSystem, kStyleBold, kSizeSmall);
  // The sums over the alphabet are compared, not single letters, so one letter may have the same
  // advance in both weights. The total must be strictly larger for bold.
  int plainTotal = 0;
  int boldTotal = 0;
  for (UINT code = 'a'; code <= 'z'; ++code) {
    plainTotal += plain.width(code);
    boldTotal += bold.width(code);
  }
  EXPECT_GT(boldTotal, plainTotal);
}

TEST(GlyphWidths, MissingCharactersGetTheDefaultGlyphsWidth) {
  DeviceFont font(kFaceSystem, 0, kSizeSmall);
  // U+E000 opens Unicode's private use area, where no standard character is assigned. Two
  // neighbouring codes without glyphs must both get the width of the one default glyph.
  const UINT privateUse = 0xE000;
  EXPECT_GT(font.width(privateUse), 0);
  EXPECT_EQ(font.width(privateUse), font.width(privateUse + 1));
}

// --- cells -----------------------------------------------------------------------------------

TEST(GlyphCells, MasksAreMonochromeAndFillTheWholeCell) {
  DeviceFont font(kFaceSystem, 0, kSizeMedium);
  // Control codes are included, so codes without a visible character must also yield a fully
  // written mask. A byte left at the 0x7F fill stops the test at that code.
  for (UINT code = 0; code < 256; ++code) {
    GlyphCell cell = font.cell(code);
    for (BYTE b : cell.bytes) ASSERT_TRUE(b == 0 || b == 0xFF) << "code " << code;
  }
}

TEST(GlyphCells, SpaceHasNoInk) {
  for (int style : {0, kStyleBold, kStyleItalic}) {
    DeviceFont font(kFaceSystem, style, kSizeSmall);
    GlyphCell space = font.cell(' ');
    // A cell of zero width has no bytes and would pass the ink check without proving anything.
    EXPECT_GT(space.width, 0);
    EXPECT_FALSE(space.anyInk()) << "style " << style;
  }
}

TEST(GlyphCells, BaselineLiesAtTheAscent) {
  for (int face : {kFaceSystem, kFaceMonospace}) {
    for (int size : {kSizeSmall, kSizeMedium, kSizeLarge}) {
      DeviceFont font(face, 0, size);
      const int ascent = font.metrics().tmAscent;
      // Letters without descenders stand on the baseline.
      for (UINT code : {u'H', u'x', u'E'}) {
        GlyphCell cell = font.cell(code);
        // Rows count from 0 at the top, so the ascent covers rows 0 to ascent - 1. With an ascent
        // of 11 the lowest ink of H is in row 10.
        EXPECT_EQ(cell.lowestInkRow(), ascent - 1) << "face " << face << " size " << size;
        // Demands a blank row above the letter and also rejects the -1 that means no ink at all.
        EXPECT_GT(cell.topInkRow(), 0) << "face " << face << " size " << size;
      }
      // The tail of p must reach the first row below the baseline, whose index equals the ascent.
      EXPECT_GE(font.cell('p').lowestInkRow(), ascent) << "descender";
    }
  }
}

TEST(GlyphCells, CellIsTheAdvanceByTheFontHeight) {
  DeviceFont font(kFaceSystem, 0, kSizeLarge);
  GlyphCell w = font.cell('W');
  EXPECT_EQ(w.width, font.width('W'));
  EXPECT_EQ(w.height, font.metrics().tmHeight);
  // The left stroke of H starts near the origin, not centred in some wider box.
  GlyphCell h = font.cell('H');
  // Starts one past the last column. If no ink is found it stays there, and the final check fails
  // for a normally wide H.
  int leftmost = h.width;
  for (int r = 0; r < h.height; ++r) {
    for (int c = 0; c < h.width; ++c) {
      if (h.ink(c, r)) leftmost = std::min(leftmost, c);
    }
  }
  EXPECT_LE(leftmost, 2);
}

TEST(GlyphCells, InkIsCutToTheCell) {
  DeviceFont font(kFaceSystem, kStyleItalic, kSizeLarge);
  // Far smaller than the advance and height of W, so most of the glyph falls outside. What lies
  // inside must still be written completely, with no fill byte left.
  GlyphCell narrow(2, 5, 0x7F);
  wince::drawGlyphMask(font.context(), 'W', narrow.width, narrow.height, narrow.rows.data());
  for (BYTE b : narrow.bytes) EXPECT_TRUE(b == 0 || b == 0xFF);
}

TEST(GlyphCells, CodesAbove255Render) {
  DeviceFont font(kFaceSystem, 0, kSizeMedium);
  for (UINT code : {0x20ACu, 0x0416u, 0x03A9u}) {  // euro sign, Cyrillic Zhe, Greek Omega
    GlyphCell cell = font.cell(code);
    EXPECT_GT(cell.width, 0) << code;
    EXPECT_TRUE(cell.anyInk()) << code;
  }
}

TEST(GlyphCells, UnderlineRunsAcrossTheCellBelowTheBaseline) {
  DeviceFont font(kFaceSystem, kStyleUnderlined, kSizeMedium);
  const int ascent = font.metrics().tmAscent;
  GlyphCell space = font.cell(' ');
  // A space has no ink of its own, so the lowest inked row can only come from the underline.
  int underlineRow = space.lowestInkRow();
  // Fatal on purpose: a missing underline gives -1, which the loop below would use as a row index.
  ASSERT_GE(underlineRow, ascent);
  for (int c = 0; c < space.width; ++c) EXPECT_TRUE(space.ink(c, underlineRow)) << c;
}

TEST(GlyphHandles, WithoutAFontTheCellIsLeftAlone) {
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  GlyphCell cell(3, 3, 0x7F);
  wince::drawGlyphMask(memory, 'A', cell.width, cell.height, cell.rows.data());
  // With no font selected the fill must survive untouched. This differs from a selected font that
  // has no face, which clears the cell to zeros.
  EXPECT_EQ(cell.bytes, std::vector<BYTE>(9, 0x7F));
  TEXTMETRICW metrics{};
  EXPECT_FALSE(GetTextMetricsW(memory, &metrics));
  INT width = -1;
  EXPECT_FALSE(GetCharWidth32(memory, 'A', 'A', &width));
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

TEST(GlyphHandles, DeletingAFontDeselectsIt) {
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  LOGFONTW request = requestFor(kFaceSystem, 0, kSizeSmall);
  HFONT font = CreateFontIndirectW(&request);
  // Null here means that nothing was selected before: a new memory context starts without a font.
  EXPECT_EQ(SelectObject(memory, font), nullptr);
  EXPECT_TRUE(DeleteObject(font));
  TEXTMETRICW metrics{};
  EXPECT_FALSE(GetTextMetricsW(memory, &metrics));
  // The second selection uses the deleted handle. It returns null again, and the second deletion
  // then fails.
  EXPECT_EQ(SelectObject(memory, font), nullptr);
  EXPECT_FALSE(DeleteObject(font));
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

// --- other configurations --------------------------------------------------------------------

// Writes a fontconfig file for one test and puts the system's configuration back afterwards.
class GlyphConfiguration : public ::testing::Test {
 protected:
  // Runs even when a fatal assertion ends the test early, so the replaced configuration does not
  // reach later tests. It also runs before folder_ is destroyed, so the file in use is not removed
  // first.
  void TearDown() override { wince::useFontConfigurationFile(""); }
  void useConfiguration(const std::string& body) {
    path_ = (folder_.path() / "fonts.conf").string();
    // The stream is a temporary, closed at the end of this statement, so the whole file is on disk
    // before its path is handed over.
    std::ofstream(path_) << "<?xml version=\"1.0\"?>\n<fontconfig>" << body << "</fontconfig>\n";
    wince::useFontConfigurationFile(path_);
  }
  test_support::TempFolder folder_{"glyph-fonts"};
  std::string path_;
};

TEST_F(GlyphConfiguration, NoFacesGiveZeroWidthsAndOneDiagnostic) {
  // An empty body names no font folders, so no face can be found for any request.
  useConfiguration("");
  ::testing::internal::CaptureStderr();
  {
    DeviceFont system(kFaceSystem, 0, kSizeSmall);
    DeviceFont fixed(kFaceMonospace, kStyleBold, kSizeLarge);
    EXPECT_EQ(system.faceName(), "");
    for (UINT code : {0x41u, 0x20u, 0x20ACu}) {
      EXPECT_EQ(system.width(code), 0);
      EXPECT_EQ(fixed.width(code), 0);
    }
    // The size is given by hand because the advance is 0 here, and DeviceFont::cell() would make a
    // cell without bytes.
    GlyphCell cell(4, 4, 0x7F);
    wince::drawGlyphMask(system.context(), 'A', cell.width, cell.height, cell.rows.data());
    EXPECT_EQ(cell.bytes, std::vector<BYTE>(16, 0));
    // Text still has a place: the requested character height, all above the baseline.
    TEXTMETRICW metrics = system.metrics();
    // The request was -12. Without a face there is no leading or descent to add, so height and
    // ascent are both 12. The size 12 below takes the fixed cell height of 13.
    EXPECT_EQ(metrics.tmHeight, 12);
    EXPECT_EQ(metrics.tmAscent, 12);
    EXPECT_EQ(DeviceFont(kFaceSystem, 0, 12).metrics().tmHeight, 13);
  }
  std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("device fonts: no installed face"), std::string::npos) << said;
  // Three fonts were made while stderr was captured, yet exactly one line may appear: the message
  // is not repeated per font.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

TEST_F(GlyphConfiguration, UnreadableConfigurationSaysSoOnce) {
  path_.clear();
  // A path that does not exist must lead to the same degraded fonts as a configuration without
  // faces, but with its own message.
  wince::useFontConfigurationFile("no-such-dir/fonts.conf");
  ::testing::internal::CaptureStderr();
  {
    DeviceFont first(kFaceSystem, 0, kSizeSmall);
    DeviceFont second(kFaceSystem, kStyleBold, kSizeSmall);
    EXPECT_EQ(first.width('A'), 0);
    EXPECT_EQ(second.width('A'), 0);
  }
  std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("fontconfig has no configuration"), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

TEST_F(GlyphConfiguration, FontsMadeBeforeKeepTheirFaces) {
  DeviceFont before(kFaceSystem, 0, kSizeSmall);
  // Measured under the system's configuration, before the switch, to compare with afterwards.
  const int width = before.width('A');
  useConfiguration("");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(before.width('A'), width);
  EXPECT_EQ(before.faceName(), "DejaVu Sans");
  // A font made after the switch finds no face, which shows that the new configuration took
  // effect. Its diagnostic goes into the capture and is dropped.
  EXPECT_EQ(DeviceFont(kFaceSystem, 0, kSizeSmall).width('A'), 0);
  ::testing::internal::GetCapturedStderr();
}

// The system's configuration without the bold and oblique faces: GDI's own emboldening and
// slant stand in for them.
constexpr const char* kUprightFacesOnly =
    "<include>fonts.conf</include>"
    "<selectfont><rejectfont><glob>*Bold*</glob><glob>*Oblique*</glob><glob>*Italic*</glob>"
    "</rejectfont></selectfont>";

TEST_F(GlyphConfiguration, BoldWithoutABoldFaceDrawsTwiceOnePixelApart) {
  // Made before the switch, so it has the installed regular face to compare with. The bold font is
  // made after it, when bold faces are rejected.
  DeviceFont plain(kFaceSystem, 0, kSizeMedium);
  useConfiguration(kUprightFacesOnly);
  DeviceFont bold(kFaceSystem, kStyleBold, kSizeMedium);
  ASSERT_EQ(bold.faceName(), "DejaVu Sans + bold");
  for (UINT code : {u'l', u'H', u'o'}) {
    GlyphCell thin = plain.cell(code);
    GlyphCell thick = bold.cell(code);
    ASSERT_EQ(thick.width, thin.width + 1) << code;
    for (int r = 0; r < thin.height; ++r) {
      for (int c = 0; c < thick.width; ++c) {
        // A thick pixel is inked if the thin glyph has ink in the same column or the one to its
        // left, so a stem in columns 2 to 3 becomes 2 to 4. The bounds checks keep the extra last
        // column, and column 0, from reading outside the thin cell.
        bool expected = (c < thin.width && thin.ink(c, r)) || (c > 0 && thin.ink(c - 1, r));
        EXPECT_EQ(thick.ink(c, r), expected) << code << " at " << c << "," << r;
      }
    }
  }
}

TEST_F(GlyphConfiguration, ItalicWithoutAnObliqueFaceSlantsTheUpright) {
  DeviceFont upright(kFaceSystem, 0, kSizeLarge);
  useConfiguration(kUprightFacesOnly);
  DeviceFont slanted(kFaceSystem, kStyleItalic, kSizeLarge);
  ASSERT_EQ(slanted.faceName(), "DejaVu Sans + oblique");
  // The slant moves pixels but not the advance, unlike the synthetic bold above, which widens the
  // cell by one.
  EXPECT_EQ(slanted.width('l'), upright.width('l'));
  // Returns the cell width for a row without ink, which lies to the right of every real column.
  auto leftmostInk = [](const GlyphCell& cell, int r) {
    for (int c = 0; c < cell.width; ++c) {
      if (cell.ink(c, r)) return c;
    }
    return cell.width;
  };
  GlyphCell l = slanted.cell('l');
  const int top = l.topInkRow();
  const int bottom = l.lowestInkRow();
  // A slant to the right puts the top of the stem further right than its foot. The letter l is a
  // plain stem, so its leftmost pixels show the shift directly.
  EXPECT_GT(leftmostInk(l, top), leftmostInk(l, bottom));
}

}  // namespace
