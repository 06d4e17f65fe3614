// Device fonts: text in the system's own typefaces, rendered glyph by glyph through the GDI into
// one-byte-per-pixel masks that are kept for the life of the font, so drawing text touches only
// the masks. Fonts are shared through a process-wide cache keyed by face | style | size; the
// host releases it at shut-down.
//
// A font renders codes 0 to 255 when it is made and any other code once, on first use. Nothing
// the GDI answers is checked: a glyph it cannot measure is 0 wide and draws nothing.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "win/lang/DObject.h"
#include "win/lang/DString.ptr"
#include "win/microedition/lcdui/DCharMask.ptr"
#include "win/microedition/lcdui/DFont.ptr"
#include "wince/WinCE.h"

namespace zan::microedition::lcdui {

class DFont : public zan::lang::DObject {
 public:
  static constexpr int32_t kFaceSystem = 0;
  static constexpr int32_t kFaceMonospace = 32;
  static constexpr int32_t kFaceProportional = 64;
  static constexpr int32_t kStylePlain = 0;
  static constexpr int32_t kStyleBold = 1;
  static constexpr int32_t kStyleItalic = 2;
  static constexpr int32_t kStyleUnderlined = 4;
  static constexpr int32_t kSizeMedium = 0;
  static constexpr int32_t kSizeSmall = 8;
  static constexpr int32_t kSizeLarge = 16;

  // The cached font, made on a miss.
  static DFontPtr getFont(int32_t face, int32_t style, int32_t size);
  // getFont(kFaceSystem, kStylePlain, kSizeSmall).
  static DFontPtr getDefaultFont();
  // Drops every cached font; later requests make new ones.
  static void releaseCache();

  // The typeface request of a font: the height from the size at the screen's dpi (a character
  // height, negative) or +13 (a cell height) for any other size, weight and italic and
  // underline from the style, and the face name and pitch from the face.
  static LOGFONTW makeLogFont(int32_t face, int32_t style, int32_t size, int dotsPerInch);

  const char* getClassName() const override { return "DFont"; }

  int32_t getFace() const { return face_; }
  int32_t getStyle() const { return style_; }
  int32_t getSize() const { return size_; }
  int32_t getHeight() const { return height_; }
  int32_t getAscent() const { return ascent_; }
  int32_t getDescent() const { return descent_; }

  // The sum of charWidth over the text's UTF-16 units; a null text raises NullPointerException.
  int32_t stringWidth(zan::lang::DStringPtr text);
  // The glyph's advance, rendering it on first use; 0 when there is no glyph.
  int32_t charWidth(int32_t code);
  // The glyph, rendering it on first use; null for a code no glyph can have (below 0).
  DCharMaskPtr getGlyph(int32_t code);
  // How many glyphs the font holds.
  int32_t glyphCount() const { return static_cast<int32_t>(glyphs_.size()); }

 private:
  class Renderer;

  DFont(int32_t face, int32_t style, int32_t size);
  DCharMaskPtr renderGlyph(int32_t code);

  int32_t face_;
  int32_t style_;
  int32_t size_;
  int32_t height_ = 0;
  int32_t ascent_ = 0;
  int32_t descent_ = 0;
  std::unordered_map<int32_t, DCharMaskPtr> glyphs_;
};

}  // namespace zan::microedition::lcdui
