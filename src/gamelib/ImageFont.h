// A bitmap font: up to six parts, each an image of glyphs laid side by side and a metrics
// resource naming the characters of the strip and their widths. Measures and draws UTF-16 text
// with anchors; the game library keeps a registry of four fonts with one of them current.
//
// Part i of font F is the image "F_i" and the metrics "F_i" (no extension), all numbers signed:
//   i8 glyph count N, i8 spacing (absent with a non-zero load flag),
//   N x {character as a data-stream string, i8 width}.
// A glyph's index is its record's position; a record whose string is not one unit long stands
// for its first unit (an empty one for no character at all). A negative count reads no glyphs.
//
// Lookups search the parts whose metrics were read to the end, in ascending part order, so a gap
// in the numbering or a part cut short never sends a lookup to a part without characters.
#pragma once

#include <cstdint>
#include <string>

#include "ImageFont.ptr"
#include "ImageFontArray.ptr"
#include "win/io/DDataInputStream.ptr"
#include "win/io/DInputStream.ptr"
#include "win/lang/DObject.h"
#include "win/lang/DObjectArrayOf.h"
#include "win/lang/DString.h"
#include "win/lang/DStringArray.h"
#include "win/lang/DbyteArray2d.h"
#include "win/lang/DintArray2d.h"
#include "win/microedition/lcdui/DGraphics.ptr"
#include "win/microedition/lcdui/DImage.h"

namespace zan::microedition::lcdui {
class DCanvas;
}  // namespace zan::microedition::lcdui

namespace gamelib {

class ImageFont : public zan::lang::DObject {
 public:
  static constexpr int32_t kMaxParts = 6;
  static constexpr int32_t kRegistrySize = 4;
  // Registry slots.
  enum RegistryFont { kMenuFont, kMenuRedFont, kGameFont, kScoreFont };
  // Anchor bits of drawString; all others have no effect.
  static constexpr int32_t kAnchorHCenter = 1;
  static constexpr int32_t kAnchorRight = 8;
  static constexpr int32_t kAnchorBottom = 32;
  static constexpr int32_t kAnchorVCenter = 64;
  static constexpr char16_t kBlank = u' ';
  // Stands in the character text for a glyph record without a character; never matched.
  static constexpr char16_t kNoCharacter = 0xFFFF;

  using PartImageArray = zan::lang::DElementArray<zan::microedition::lcdui::DImage>;

  // An empty font: no parts, nothing measured.
  ImageFont() = default;
  const char* getClassName() const override { return "ImageFont"; }

  // Loads parts 0 to 5 of the font named `name`. A missing part image skips the part; a missing
  // or short metrics resource keeps the characters read so far without counting the part. With
  // flag 0 each part's metrics carry a spacing byte, and the last part counted sets the spacing.
  void load(zan::lang::DStringPtr name, int32_t flag);
  // The two steps of load: an empty font with its arrays made, and one part from its image and
  // its metrics stream (null when missing). A null image skips the part.
  void clear();
  void addPart(int32_t part, zan::microedition::lcdui::DImagePtr image,
               zan::io::DInputStreamPtr metrics, int32_t flag);

  // The height of part 0's image; NullPointerException without part 0.
  int32_t getHeight() const;
  // The advance of the text: per blank the width of glyph 0 of part 0 plus the spacing, per
  // found character its width plus the spacing, nothing for a character of no part.
  int32_t stringWidth(zan::lang::DStringPtr text) const;
  // Draws the text at the anchor; nothing when it lies wholly above or below the screen. Each
  // glyph is one blit of its part image clipped to the glyph cell inside the caller's clip.
  void drawString(zan::microedition::lcdui::DGraphicsPtr graphics, zan::lang::DStringPtr text,
                  int32_t x, int32_t y, int32_t anchor) const;

  int32_t getSpacing() const { return spacing_; }
  int32_t getPartCount() const { return partCount_; }
  // The arrays of the font, null before loading.
  zan::lang::DCountedPtr<PartImageArray> partImages() const { return partImages_; }
  zan::lang::DintArray2dPtr glyphOffsets() const { return glyphOffsets_; }
  zan::lang::DbyteArray2dPtr glyphWidths() const { return glyphWidths_; }
  zan::lang::DStringArrayPtr glyphCharacters() const { return glyphCharacters_; }

  // The registry of four fonts: base + "/menu", "/menu_red", "/game", "/score", current 0. The
  // fonts are the same for every canvas; the canvas is the one they are drawn on.
  static void loadAll(zan::lang::DCountedPtr<zan::microedition::lcdui::DCanvas> canvas,
                      zan::lang::DStringPtr base);
  // Stores the index as it is: one outside 0-3 makes the next use raise
  // ArrayIndexOutOfBoundsException.
  static void setCurrent(int32_t index);
  static int32_t currentHeight();
  static int32_t currentStringWidth(zan::lang::DStringPtr text);
  static void drawCurrent(zan::microedition::lcdui::DGraphicsPtr graphics,
                          zan::lang::DStringPtr text, int32_t x, int32_t y, int32_t anchor);
  static ImageFontArrayPtr registry();
  // The name of the first picture of the first registry font whose part 0 (the one its height
  // and blank come from) did not load, with its metrics; "" when all four are usable.
  static std::u16string firstUnusableFont();
  // Lets the four fonts go (the game library's release of its globals at exit).
  static void releaseAll();
  static int32_t currentIndex() { return currentIndex_; }

  // Where drawing reads the screen height that text is culled against.
  static int32_t (*screenHeight)();

 private:
  struct Glyph {
    int32_t part = -1;
    int32_t index = -1;
    bool found() const { return part >= 0; }
  };
  struct PartMetrics;

  void loadPart(const zan::lang::DStringPtr& name, int32_t part, int32_t flag);
  // Reads one part's metrics into `metrics` as far as the data goes; true when read to the end.
  static bool readMetrics(zan::io::DDataInputStream& in, int32_t flag, PartMetrics& metrics);
  bool isCounted(int32_t part) const { return (countedParts_ & (1u << part)) != 0; }
  Glyph findGlyph(char16_t unit) const;
  int32_t glyphWidth(const Glyph& glyph) const;
  int32_t blankAdvance() const;
  static ImageFontPtr currentFont();

  zan::lang::DCountedPtr<PartImageArray> partImages_;
  zan::lang::DintArray2dPtr glyphOffsets_;
  zan::lang::DbyteArray2dPtr glyphWidths_;
  zan::lang::DStringArrayPtr glyphCharacters_;
  int32_t spacing_ = 0;
  int32_t partCount_ = 0;
  // Bit i: part i's metrics were read to the end.
  uint32_t countedParts_ = 0;

  static ImageFontArrayPtr registry_;
  static int32_t currentIndex_;
};

}  // namespace gamelib
