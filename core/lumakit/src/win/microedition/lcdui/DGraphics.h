// The drawing context: a current colour, a current device font and a clip rectangle over a
// 16-bit target surface, drawing images and text at anchor points, rectangles, lines and ARGB
// pixel arrays through the display kit.
//
// Pixel coverage is part of the contract, and callers compensate for it:
// - fillRect(x, y, w, h) fills columns x .. x + w and rows y .. y + h, (w + 1) x (h + 1) pixels,
//   the box that drawRect(x, y, w, h) outlines (without its corner (x + w, y + h)).
// - drawLine of a horizontal or vertical pair stops one pixel short of the larger end; any other
//   line includes both ends; a single point is drawn even outside the clip (not when it is empty).
// - Glyph pixels are limited by the surface only; the clip merely stops text while it is empty.
// While the clip is empty (clipNotEmpty false) nothing at all is drawn.
#pragma once

#include <cstdint>
#include <memory>

#include "displaykit/DisplayKit.h"
#include "win/lang/DObject.h"
#include "win/lang/DString.ptr"
#include "win/lang/DintArray.ptr"
#include "win/microedition/lcdui/DFont.ptr"
#include "win/microedition/lcdui/DGraphics.ptr"
#include "win/microedition/lcdui/DImage.ptr"

namespace zan::microedition::lcdui {

class DGraphics : public zan::lang::DObject {
 public:
  // Anchor bits of images and text.
  static constexpr int32_t kHCenter = 1;
  static constexpr int32_t kVCenter = 2;
  static constexpr int32_t kLeft = 4;
  static constexpr int32_t kRight = 8;
  static constexpr int32_t kTop = 16;
  static constexpr int32_t kBottom = 32;
  static constexpr int32_t kBaseline = 64;

  // Draws into target (not owned: it must outlive this object) with the default font, colour
  // black and a clip of the whole surface. A null target or one without surface raises
  // NullPointerException.
  explicit DGraphics(displaykit::KeyedSurface* target);
  ~DGraphics() override;
  const char* getClassName() const override { return "DGraphics"; }

  // rgb is 0xRRGGBB; any top byte is kept for getColor and ignored for drawing.
  void setColor(int32_t rgb);
  int32_t getColor() const { return colour_; }
  uint16_t getColor565() const { return colour565_; }

  // A null font is stored; drawing text with it raises NullPointerException.
  void setFont(DFontPtr font);
  DFontPtr getFont() const;

  void setClip(int32_t x, int32_t y, int32_t w, int32_t h);
  void clipRect(int32_t x, int32_t y, int32_t w, int32_t h);
  int32_t getClipX() const { return context_->clipLeft; }
  int32_t getClipY() const { return context_->clipTop; }
  int32_t getClipWidth() const {
    return clipNotEmpty_ ? context_->clipRight - context_->clipLeft : 0;
  }
  int32_t getClipHeight() const {
    return clipNotEmpty_ ? context_->clipBottom - context_->clipTop : 0;
  }

  // Skips the image's colour-key pixels; anchors kRight before kHCenter, kBottom before kVCenter.
  void drawImage(DImagePtr image, int32_t x, int32_t y, int32_t anchor);
  // Copies every pixel, the colour key included.
  void drawImageOpaque(DImagePtr image, int32_t x, int32_t y, int32_t anchor);

  // Anchors: kLeft, then kRight, then kHCenter; kTop, then kBottom, kVCenter, kBaseline.
  void drawString(zan::lang::DStringPtr text, int32_t x, int32_t y, int32_t anchor);
  // Draws the glyph's ink with its top-left at (x, y); answers its advance (0 without a glyph).
  int32_t drawChar(int32_t code, int32_t x, int32_t y);

  void fillRect(int32_t x, int32_t y, int32_t w, int32_t h);
  void drawRect(int32_t x, int32_t y, int32_t w, int32_t h);
  void drawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

  // Pixel (i, j) of the w x h box at (x, y) is rgb[offset + j * scanlength + i], 0xAARRGGBB.
  // Without processAlpha the pixel overwrites the target; with it, it is blended by its alpha
  // except over colour-key pixels, which stay transparent. Raises ArrayIndexOutOfBoundsException
  // before drawing anything when the clipped box reads outside the array.
  void drawRGB(zan::lang::DintArrayPtr rgb, int32_t offset, int32_t scanlength, int32_t x,
               int32_t y, int32_t w, int32_t h, bool processAlpha);

 private:
  friend class DImage;

  int32_t surfaceWidth() const { return target_->surface->width; }
  int32_t surfaceHeight() const { return target_->surface->height; }
  void clipToWholeSurface();
  void blitImage(const DImagePtr& image, int32_t x, int32_t y, int32_t anchor);
  // The rasteriser's clear of the whole target, clip or not.
  void clearSurface(uint16_t colour);

  uint16_t colour565_ = 0;
  int32_t colour_ = 0;
  std::unique_ptr<displaykit::RasterContext> context_;
  displaykit::KeyedSurface* target_;
  DFontPtr font_;
  uint8_t clipNotEmpty_ = 0;
};

}  // namespace zan::microedition::lcdui
