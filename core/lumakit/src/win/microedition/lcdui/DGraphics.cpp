/*
 * Draws into a KeyedSurface through a RasterContext that carries the target and the clip
 * rectangle. An empty clip is marked by clipNotEmpty_ while the rectangle goes back to the whole
 * surface, so drawing code must test the flag and not the rectangle. Images go to the kit's Blit
 * and shapes to its fill and line calls. Text is put down pixel by pixel from DFont masks, and
 * drawRGB clips for itself and writes the surface rows directly.
 */
#include "win/microedition/lcdui/DGraphics.h"

#include <algorithm>
#include <limits>

#include "win/lang/DExceptionBase.h"
#include "win/lang/DString.h"
#include "win/lang/DintArray.h"
#include "win/microedition/lcdui/DCharMask.h"
#include "win/microedition/lcdui/DFont.h"
#include "win/microedition/lcdui/DImage.h"

namespace zan::microedition::lcdui {

using namespace zan::lang;

namespace {

// blend565 leaves target pixels of this value alone.
constexpr uint16_t kTransparent = displaykit::kColourKey;

// Kit calls take 32-bit coordinates; a sum beyond them lies outside every surface either way.
int32_t clampToInt32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// Keeps the top 5, 6 and 5 bits of red, green and blue and ignores alpha: 0xFF336699 gives 6, 25
// and 19, packed as 0x3333.
uint16_t opaque565(uint32_t argb) {
  return static_cast<uint16_t>(((argb >> 8) & 0xF800) | ((argb >> 5) & 0x07E0) |
                               ((argb >> 3) & 0x001F));
}

// A six-bit channel weighted by an alpha, plus another by its complement: at most 63 * 255,
// so the sum fits 16 bits, and 16-bit lanes multiply in every vector unit.
uint16_t weigh(uint32_t channel, uint32_t weight, uint32_t other, uint32_t otherWeight) {
  return static_cast<uint16_t>(static_cast<uint16_t>(channel * weight) +
                               static_cast<uint16_t>(other * otherWeight));
}

// The source's six-bit channels weighted by its alpha a over the destination's weighted by
// 255 - a, divided by 256, so even a = 255 or a = 0 can lose one step. Kept free of branches
// and lookups so that rows vectorise; a transparent destination stays transparent.
uint16_t blend565(uint32_t argb, uint16_t destination) {
  const uint32_t alpha = argb >> 24;
  const uint32_t inverse = 255 - alpha;
  // Five-bit channels are doubled to the six-bit scale of green, and shifting by 9 instead of 8
  // brings them back to five bits. Opaque white over black gives 63 * 255 = 16065 per channel, so
  // red and blue become 31 but green becomes 62.
  const uint32_t red = weigh(2u * (destination >> 11), inverse, (argb >> 18) & 63, alpha) >> 9;
  const uint32_t green = weigh((destination >> 5) & 63u, inverse, (argb >> 10) & 63, alpha) >> 8;
  const uint32_t blue = weigh(2u * (destination & 31u), inverse, (argb >> 2) & 63, alpha) >> 9;
  const auto blended = static_cast<uint16_t>((red << 11) | (green << 5) | blue);
  // The blend is computed even when it is thrown away, which keeps the choice a plain select at
  // the end.
  return destination == kTransparent ? destination : blended;
}

// One row each; the rows never overlap (an int array and a surface), which lets them vectorise.
void blendRow(const int32_t* __restrict from, uint16_t* __restrict to, int32_t count) {
  for (int32_t i = 0; i < count; ++i) to[i] = blend565(static_cast<uint32_t>(from[i]), to[i]);
}

void convertRow(const int32_t* __restrict from, uint16_t* __restrict to, int32_t count) {
  for (int32_t i = 0; i < count; ++i) to[i] = opaque565(static_cast<uint32_t>(from[i]));
}

// The top-left corner of an image drawn at (x, y) with the anchor.
int64_t imageLeft(int64_t x, int32_t width, int32_t anchor) {
  // Right wins over centre, and with neither bit x is the left edge. Halves round down: a 31-wide
  // image centred at 100 starts at 100 - 15 = 85.
  if (anchor & DGraphics::kRight) return x - width;
  if (anchor & DGraphics::kHCenter) return x - (width >> 1);
  return x;
}

int64_t imageTop(int64_t y, int32_t height, int32_t anchor) {
  if (anchor & DGraphics::kBottom) return y - height;
  if (anchor & DGraphics::kVCenter) return y - (height >> 1);
  return y;
}

// Text anchors: left and top win over the other bits of their axis.
int64_t textLeft(int64_t x, int32_t width, int32_t anchor) {
  if (anchor & DGraphics::kLeft) return x;
  if (anchor & DGraphics::kRight) return x - width;
  if (anchor & DGraphics::kHCenter) return x - (width >> 1);
  return x;
}

int64_t textTop(int64_t y, int32_t height, int32_t ascent, int32_t anchor) {
  if (anchor & DGraphics::kTop) return y;
  if (anchor & DGraphics::kBottom) return y - height;
  if (anchor & DGraphics::kVCenter) return y - (height >> 1);
  // Puts the baseline at y: with y 50 and an ascent of 11 the glyph cells start at row 39.
  if (anchor & DGraphics::kBaseline) return y - ascent;
  return y;
}

}  // namespace

DGraphics::DGraphics(displaykit::KeyedSurface* target)
    : context_(std::make_unique<displaykit::RasterContext>()), target_(target) {
  // Must come before the clip is set up, which reads the surface's size.
  if (target_ == nullptr || target_->surface == nullptr) {
    throwNullPointerException(nullptr, "KeyedSurface", "DGraphics.cpp", __LINE__);
  }
  context_->target = target_;
  clipToWholeSurface();
  clipNotEmpty_ = 1;
  font_ = DFont::getDefaultFont();
  // Repeats the whole-surface rectangle but also settles the flag: a surface without width or
  // height ends up with an empty clip.
  setClip(0, 0, surfaceWidth(), surfaceHeight());
}

DGraphics::~DGraphics() = default;

// Converts once here, so the drawing methods can pass the 16-bit colour straight to the kit.
void DGraphics::setColor(int32_t rgb) {
  colour_ = rgb;
  colour565_ = displaykit::RGB565FromRGB(static_cast<uint32_t>(rgb));
}

void DGraphics::setFont(DFontPtr font) {
  font_ = std::move(font);
}

DFontPtr DGraphics::getFont() const {
  return font_;
}

// Replaces the old clip and cuts the new one to the surface. On a 100 x 100 surface, setClip(-10,
// 0, 30, 20) gives columns 0 to 19, so getClipX answers 0 and getClipWidth 20. The right and
// bottom edges are exclusive and summed in 64 bits so that large sizes do not wrap.
void DGraphics::setClip(int32_t x, int32_t y, int32_t w, int32_t h) {
  const int64_t right = int64_t{x} + w;
  const int64_t bottom = int64_t{y} + h;
  const bool usable =
      right > 0 && x < surfaceWidth() && bottom > 0 && y < surfaceHeight() && w >= 1 && h >= 1;
  if (!usable) {
    // getClipX and getClipY now answer 0 from the reset rectangle, while the width and height
    // getters answer 0 from the flag.
    clipNotEmpty_ = 0;
    clipToWholeSurface();
    return;
  }
  clipNotEmpty_ = 1;
  context_->clipLeft = std::max(0, x);
  context_->clipTop = std::max(0, y);
  context_->clipRight = static_cast<int32_t>(std::min<int64_t>(surfaceWidth(), right));
  context_->clipBottom = static_cast<int32_t>(std::min<int64_t>(surfaceHeight(), bottom));
}

// Can only shrink the clip, and an empty one stays empty until setClip. With columns 0 to 19 as
// the clip, clipRect(15, 0, 10, 10) leaves columns 15 to 19. A zero or negative size ends in the
// empty case below.
void DGraphics::clipRect(int32_t x, int32_t y, int32_t w, int32_t h) {
  if (!clipNotEmpty_) return;
  const int64_t left = std::max<int64_t>(context_->clipLeft, x);
  const int64_t top = std::max<int64_t>(context_->clipTop, y);
  const int64_t right = std::min<int64_t>(context_->clipRight, int64_t{x} + w);
  const int64_t bottom = std::min<int64_t>(context_->clipBottom, int64_t{y} + h);
  if (right <= left || bottom <= top) {
    clipNotEmpty_ = 0;
    clipToWholeSurface();
    return;
  }
  // Inside the old clip, which lies inside the surface.
  context_->clipLeft = static_cast<int32_t>(left);
  context_->clipTop = static_cast<int32_t>(top);
  context_->clipRight = static_cast<int32_t>(right);
  context_->clipBottom = static_cast<int32_t>(bottom);
}

void DGraphics::drawImage(DImagePtr image, int32_t x, int32_t y, int32_t anchor) {
  blitImage(image, x, y, anchor);
}

void DGraphics::drawImageOpaque(DImagePtr image, int32_t x, int32_t y, int32_t anchor) {
  // The key belongs to the source surface and not to the blit call, so it is switched off for this
  // one blit and then put back for later drawImage calls.
  displaykit::KeyedSurface* source = image->keyedSurface();
  const int32_t key = source->colourKey;
  source->colourKey = displaykit::kNoColourKey;
  blitImage(image, x, y, anchor);
  source->colourKey = key;
}

void DGraphics::drawString(DStringPtr text, int32_t x, int32_t y, int32_t anchor) {
  DFont* font = font_.get();
  const DString* units = text.get();
  if (!clipNotEmpty_) return;
  // The whole text is measured first because right and centre anchors need its width.
  const int32_t width = font->stringWidth(text);
  int64_t left = textLeft(x, width, anchor);
  const int64_t top = textTop(y, font->getHeight(), font->getAscent(), anchor);
  const int32_t drawTop = clampToInt32(top);
  // The pen advances by what drawChar answers, in 64 bits, and is narrowed only for the call. A
  // code without a glyph moves it by 0.
  for (char16_t unit : units->view()) left += drawChar(unit, clampToInt32(left), drawTop);
}

int32_t DGraphics::drawChar(int32_t code, int32_t x, int32_t y) {
  DCharMaskPtr glyph = font_->getGlyph(code);
  if (!glyph) return 0;
  const int32_t width = glyph->getWidth();
  // A mask keeps the height it was rendered with, while renderGlyph may have changed the font's
  // height since. The smaller of the two keeps the rows within the mask.
  const int32_t rows = std::min(glyph->getHeight(), font_->getHeight());
  displaykit::Raster2D* rasterizer = context_->rasterizer;
  for (int32_t r = 0; r < rows; ++r) {
    const int32_t row = clampToInt32(int64_t{y} + r);
    const uint8_t* ink = glyph->row(r);
    for (int32_t c = 0; c < width; ++c) {
      if (ink[c] != 0)
        rasterizer->PutPixel(context_.get(), clampToInt32(int64_t{x} + c), row, colour565_);
    }
  }
  // Answers the full advance even if no pixel was put down, so that the following characters keep
  // their places.
  return width;
}

void DGraphics::fillRect(int32_t x, int32_t y, int32_t w, int32_t h) {
  if (!clipNotEmpty_) return;
  // The kit's right and bottom are exclusive, so the extra 1 makes column x + w and row y + h part
  // of the box. fillRect(10, 5, 3, 2) passes 14 and 8 and fills columns 10 to 13 and rows 5 to 7,
  // 12 pixels.
  displaykit::FillRect(context_.get(), x, y, clampToInt32(int64_t{x} + w + 1),
                       clampToInt32(int64_t{y} + h + 1), colour565_);
}

void DGraphics::drawRect(int32_t x, int32_t y, int32_t w, int32_t h) {
  if (!clipNotEmpty_) return;
  displaykit::RasterContext* context = context_.get();
  // Each side stops one pixel short of its far end. The next side starting there covers that
  // pixel, except at the bottom right corner, where no side starts.
  displaykit::HLine(context, x, y, w, colour565_);
  displaykit::VLine(context, x, y, h, colour565_);
  displaykit::VLine(context, clampToInt32(int64_t{x} + w), y, h, colour565_);
  displaykit::HLine(context, x, clampToInt32(int64_t{y} + h), w, colour565_);
}

void DGraphics::drawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (!clipNotEmpty_) return;
  // A line along an axis stops one pixel short of its larger end, so with equal ends it would draw
  // nothing; a point therefore has its own call.
  if (x1 == x2 && y1 == y2) {
    displaykit::Pixel(context_.get(), x1, y1, colour565_);
  } else {
    displaykit::Line(context_.get(), x1, y1, x2, y2, colour565_);
  }
}

void DGraphics::drawRGB(DintArrayPtr rgb, int32_t offset, int32_t scanlength, int32_t x, int32_t y,
                        int32_t w, int32_t h, bool processAlpha) {
  DintArray* pixels = rgb.get();
  if (!clipNotEmpty_) return;
  // The index of the top-left pixel still to be drawn. It moves along with left and top as the
  // clip cuts the box: with offset 0, scanlength 10, a box at (-2, -1) and a clip starting at (0,
  // 0), it becomes 2 and then 12.
  int64_t first = offset;
  int64_t left = x;
  int64_t top = y;
  const int64_t right = std::min<int64_t>(int64_t{x} + w, context_->clipRight);
  const int64_t bottom = std::min<int64_t>(int64_t{y} + h, context_->clipBottom);
  if (left < context_->clipLeft) {
    first += context_->clipLeft - left;
    left = context_->clipLeft;
  }
  if (top < context_->clipTop) {
    first += (context_->clipTop - top) * scanlength;
    top = context_->clipTop;
  }
  const int64_t columns = right - left;
  const int64_t rows = bottom - top;
  // Also catches a zero or negative w or h, before the array's length matters.
  if (columns < 1 || rows < 1) return;

  // The lowest and highest index read, for either sign of the scan length.
  const int64_t lastRowStart = first + (rows - 1) * scanlength;
  const int64_t lowest = std::min(first, lastRowStart);
  const int64_t highest = std::max(first, lastRowStart) + columns - 1;
  // Checking the two extremes covers every index between them. With first 12, scanlength 10, 3
  // rows and 8 columns, the last row starts at 32 and the highest index is 39, so the array needs
  // 40 elements.
  if (lowest < 0 || highest >= pixels->length()) throwException(kArrayIndexOutOfBoundsException);

  const int32_t* source = pixels->data();
  for (int64_t j = 0; j < rows; ++j) {
    const int32_t* from = source + first + j * scanlength;
    // These writes bypass the kit. They stay inside the surface because left, top, columns and
    // rows were cut to the clip, which never reaches beyond the surface.
    uint16_t* to = target_->surface->Row(static_cast<int32_t>(top + j)) + left;
    const auto count = static_cast<int32_t>(columns);
    if (processAlpha) {
      blendRow(from, to, count);
    } else {
      convertRow(from, to, count);
    }
  }
}

// Leaves clipNotEmpty_ alone; each caller sets the flag itself.
void DGraphics::clipToWholeSurface() {
  context_->clipLeft = 0;
  context_->clipTop = 0;
  context_->clipRight = surfaceWidth();
  context_->clipBottom = surfaceHeight();
}

void DGraphics::blitImage(const DImagePtr& image, int32_t x, int32_t y, int32_t anchor) {
  displaykit::KeyedSurface* source = image->keyedSurface();
  if (!clipNotEmpty_) return;
  const int32_t width = image->getWidth();
  const int32_t height = image->getHeight();
  // The whole image is offered as the source, and the clip in the context limits what reaches the
  // target.
  const displaykit::Rect whole{0, 0, width, height};
  displaykit::Blit(context_.get(), clampToInt32(imageLeft(x, width, anchor)),
                   clampToInt32(imageTop(y, height, anchor)), source, &whole);
}

void DGraphics::clearSurface(uint16_t colour) {
  context_->rasterizer->Clear(context_.get(), colour);
}

}  // namespace zan::microedition::lcdui
