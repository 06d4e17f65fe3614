/*
 * Loads bitmap fonts from numbered parts and draws text by blitting one clipped cell of a part's
 * strip per character. Loading runs from load through loadPart and addPart to readMetrics, and a
 * part's bit in countedParts_ is set only after its characters, widths and offsets are all stored.
 * Measuring and drawing both go through findGlyph, glyphWidth and blankAdvance, so they agree on
 * every advance. The static functions forward to the font at currentIndex_ in the shared registry,
 * so loadAll has to run before currentHeight, currentStringWidth or drawCurrent.
 */
#include "ImageFont.h"

#include <string>
#include <utility>

#include "ImageFontArray.h"
#include "ResourceLookup.h"
#include "win/io/DDataInputStream.h"
#include "win/io/DInputStream.h"
#include "win/lang/DbyteArray.h"
#include "win/lang/DintArray.h"
#include "win/microedition/lcdui/DCanvas.h"
#include "win/microedition/lcdui/DGraphics.h"

using zan::io::DDataInputStream;
using zan::io::DDataInputStreamPtr;
using zan::io::DInputStreamPtr;
using zan::lang::CaughtException;
using zan::lang::DbyteArray;
using zan::lang::DbyteArray2d;
using zan::lang::DbyteArrayPtr;
using zan::lang::DCountedPtr;
using zan::lang::DintArray;
using zan::lang::DintArray2d;
using zan::lang::DintArrayPtr;
using zan::lang::DString;
using zan::lang::DStringArray;
using zan::lang::DStringPtr;
using zan::microedition::lcdui::DGraphics;
using zan::microedition::lcdui::DGraphicsPtr;
using zan::microedition::lcdui::DImage;
using zan::microedition::lcdui::DImagePtr;

namespace gamelib {

namespace {

constexpr int32_t kAnchorTopLeft = 20;
constexpr const char16_t* kRegistryNames[ImageFont::kRegistrySize] = {u"/menu", u"/menu_red",
                                                                      u"/game", u"/score"};

// Declared ahead of its definition because the initialiser of screenHeight below takes its
// address.
int32_t canvasScreenHeight();

// Lets a framework exception go (the record deleted); any other passes on.
void dropFrameworkFailure(DExceptionBase* raw) {
  CaughtException e(raw);
  if (!e->isA(zan::lang::kException)) throw e.release();
}

// Restores the clip that was in force when it was made, however the draw ends.
class SavedClip {
 public:
  explicit SavedClip(DGraphics& graphics)
      : graphics_(graphics),
        x_(graphics.getClipX()),
        y_(graphics.getClipY()),
        width_(graphics.getClipWidth()),
        height_(graphics.getClipHeight()) {}
  ~SavedClip() { restore(); }
  SavedClip(const SavedClip&) = delete;
  SavedClip& operator=(const SavedClip&) = delete;
  // Runs after each glyph as well as at destruction, so it has to stay repeatable.
  void restore() { graphics_.setClip(x_, y_, width_, height_); }

 private:
  DGraphics& graphics_;
  int32_t x_;
  int32_t y_;
  int32_t width_;
  int32_t height_;
};

}  // namespace

// One part's metrics as read so far, installed into the font only when complete.
struct ImageFont::PartMetrics {
  std::u16string characters;
  DbyteArrayPtr widths;
  // The left edge of each glyph within the strip, with the total width of the strip in one extra
  // entry at the end.
  DintArrayPtr offsets;
  int32_t spacing = 0;
};

ImageFontArrayPtr ImageFont::registry_;
int32_t ImageFont::currentIndex_ = 0;
// A replaceable function pointer; drawString calls it without a null check, so it must always
// point to a function.
int32_t (*ImageFont::screenHeight)() = canvasScreenHeight;

// The try block sits inside the loop so that a framework exception in one part still lets the
// later parts load.
void ImageFont::load(DStringPtr name, int32_t flag) {
  clear();
  for (int32_t part = 0; part < kMaxParts; ++part) {
    try {
      loadPart(name, part, flag);
    } catch (DExceptionBase* raw) {
      dropFrameworkFailure(raw);
    }
  }
}

void ImageFont::clear() {
  spacing_ = 0;
  partCount_ = 0;
  countedParts_ = 0;
  partImages_ = new PartImageArray(kMaxParts);
  glyphOffsets_ = new DintArray2d(kMaxParts);
  glyphWidths_ = new DbyteArray2d(kMaxParts);
  glyphCharacters_ = new DStringArray(kMaxParts);
}

// The image is stored before the metrics are read, so part 0 can supply getHeight even when its
// metrics are missing or cut short.
void ImageFont::addPart(int32_t part, DImagePtr image, DInputStreamPtr metrics, int32_t flag) {
  if (image.isNull()) return;
  partImages_->set(part, image);
  PartMetrics read;
  bool complete = false;
  if (!metrics.isNull()) {
    DDataInputStreamPtr in = new DDataInputStream(metrics);
    complete = readMetrics(*in, flag, read);
    metrics->close();
  }
  // The characters read are kept even when the part is not counted.
  glyphCharacters_->set(part, new DString(std::move(read.characters)));
  if (!complete) return;
  glyphOffsets_->set(part, read.offsets);
  glyphWidths_->set(part, read.widths);
  if (flag == 0) spacing_ = read.spacing;
  countedParts_ |= 1u << part;
  ++partCount_;
}

int32_t ImageFont::getHeight() const {
  return partImages_->get(0)->getHeight();
}

// The spacing after the last glyph is included: one glyph of width 6 with spacing 1 measures 7, so
// right-anchored text ends one pixel short of x.
int32_t ImageFont::stringWidth(DStringPtr text) const {
  int32_t width = 0;
  for (char16_t unit : text->view()) {
    if (unit == kBlank) {
      width += blankAdvance();
      continue;
    }
    const Glyph glyph = findGlyph(unit);
    if (glyph.found()) width += glyphWidth(glyph) + spacing_;
  }
  return width;
}

void ImageFont::drawString(DGraphicsPtr graphics, DStringPtr text, int32_t x, int32_t y,
                           int32_t anchor) const {
  DGraphics& g = *graphics;
  const int32_t width = stringWidth(text);
  const int32_t height = getHeight();
  // Half of an odd width rounds down: width 15 at x 100 starts at 93. Each anchor bit is tested on
  // its own, so centre and right together shift by both amounts.
  if ((anchor & kAnchorHCenter) != 0) x -= width >> 1;
  if ((anchor & kAnchorRight) != 0) x -= width;
  if ((anchor & kAnchorVCenter) != 0) y -= height >> 1;
  if ((anchor & kAnchorBottom) != 0) y -= height;
  // The sum is widened to 64 bits because y plus height could overflow 32 bits for a y near the
  // maximum. With height 10, a y of -12 gives -2 and draws nothing.
  if (static_cast<int64_t>(y) + height < 0 || y >= screenHeight()) return;

  SavedClip saved(g);
  for (char16_t unit : text->view()) {
    if (unit == kBlank) {
      x += blankAdvance();
      continue;
    }
    const Glyph glyph = findGlyph(unit);
    if (!glyph.found()) continue;
    const int32_t glyphCellWidth = glyphWidth(glyph);
    DImagePtr image = partImages_->get(glyph.part);
    // clipRect narrows the clip already in force, so the restore below is needed before the next
    // glyph; otherwise its cell would be cut by this one's.
    g.clipRect(x, y, glyphCellWidth, image->getHeight());
    const int32_t left = glyphOffsets_->rawAt(glyph.part)->elementAt(glyph.index);
    // The whole strip is shifted left so that the wanted glyph lands at x. With widths 5, 7 and 6
    // the offsets are 0, 5 and 12, so glyph 2 at x 100 puts the image at 88 and the clip shows 100
    // to 105.
    g.drawImage(std::move(image), x - left, y, kAnchorTopLeft);
    saved.restore();
    x += glyphCellWidth + spacing_;
  }
}

void ImageFont::loadAll(DCountedPtr<zan::microedition::lcdui::DCanvas>, DStringPtr base) {
  ImageFontArrayPtr fonts = new ImageFontArray(kRegistrySize);
  for (int32_t i = 0; i < kRegistrySize; ++i) {
    ImageFontPtr font = new ImageFont();
    fonts->set(i, font);
    font->load(DString::concat(base, kRegistryNames[i]), 0);
  }
  // Published only once all four fonts have been through load, so an exception that escapes the
  // loop leaves the previous registry in place.
  registry_ = std::move(fonts);
  currentIndex_ = 0;
}

std::u16string ImageFont::firstUnusableFont() {
  for (int32_t i = 0; i < kRegistrySize; ++i) {
    const ImageFont* font = registry_.isNull() ? nullptr : registry_->rawAt(i);
    const bool usable =
        font != nullptr && !font->partImages_->get(0).isNull() && (font->countedParts_ & 1u) != 0;
    // Adding 1 skips the leading slash, so slot 0 is reported as "menu_0"; without a registry that
    // is also the answer.
    if (!usable) return std::u16string(kRegistryNames[i] + 1) + u"_0";
  }
  return {};
}

void ImageFont::setCurrent(int32_t index) {
  currentIndex_ = index;
}

int32_t ImageFont::currentHeight() {
  return currentFont()->getHeight();
}

int32_t ImageFont::currentStringWidth(DStringPtr text) {
  return currentFont()->stringWidth(std::move(text));
}

void ImageFont::drawCurrent(DGraphicsPtr graphics, DStringPtr text, int32_t x, int32_t y,
                            int32_t anchor) {
  currentFont()->drawString(std::move(graphics), std::move(text), x, y, anchor);
}

ImageFontArrayPtr ImageFont::registry() {
  return registry_;
}

void ImageFont::releaseAll() {
  registry_ = nullptr;
}

// Part 2 of "/menu" is looked up as "/menu_2", and its metrics are not opened unless the image was
// found.
void ImageFont::loadPart(const DStringPtr& name, int32_t part, int32_t flag) {
  DStringPtr partName = DString::concat(DString::concat(name, u"_"), part);
  DImagePtr image = zan::lang::dynamicCast<DImage>(ResourceLookup::loadImage(partName));
  if (image.isNull()) return;
  addPart(part, std::move(image), ResourceLookup::openResource(partName), flag);
}

bool ImageFont::readMetrics(DDataInputStream& in, int32_t flag, PartMetrics& metrics) {
  try {
    const int32_t count = in.readByte();
    if (flag == 0) metrics.spacing = in.readByte();
    const int32_t glyphs = count < 0 ? 0 : count;
    // The extra entry means element 0 exists even for a part with no glyphs, which blankAdvance
    // relies on.
    metrics.widths = new DbyteArray(glyphs + 1);
    metrics.offsets = new DintArray(glyphs + 1);
    uint8_t* widths = metrics.widths->data();
    int32_t* offsets = metrics.offsets->data();
    for (int32_t j = 0; j < glyphs; ++j) {
      DStringPtr character = in.readUTF();
      // An empty record still takes a place in the text; otherwise later characters would be
      // paired with the widths of their neighbours.
      metrics.characters.push_back(character->length() == 0 ? kNoCharacter : character->charAt(0));
      const int32_t width = in.readByte();
      widths[j] = static_cast<uint8_t>(width);
      offsets[j + 1] = offsets[j] + width;
    }
    return true;
  } catch (DExceptionBase* raw) {
    dropFrameworkFailure(raw);
    return false;
  }
}

// The first match wins, so a character present in several parts comes from the lowest one. The
// early exit keeps U+FFFF in a text from matching a placeholder record. The counted test also
// guarantees that the character slot is filled.
ImageFont::Glyph ImageFont::findGlyph(char16_t unit) const {
  if (unit == kNoCharacter || glyphCharacters_.isNull()) return {};
  for (int32_t part = 0; part < kMaxParts; ++part) {
    if (!isCounted(part)) continue;
    const int32_t index = glyphCharacters_->rawAt(part)->indexOf(unit);
    if (index >= 0) return {part, index};
  }
  return {};
}

int32_t ImageFont::glyphWidth(const Glyph& glyph) const {
  // Widths are stored as unsigned bytes, and the cast brings the sign back: 255 is read as -1,
  // matching the value readMetrics added to the offsets.
  return static_cast<int8_t>(glyphWidths_->rawAt(glyph.part)->elementAt(glyph.index));
}

// A blank is never looked up, even if a strip has a glyph for it. With glyph 0 of width 6 and
// spacing 1 it advances 7.
int32_t ImageFont::blankAdvance() const {
  // Without part 0's metrics there is no glyph 0 to measure: the blank is its spacing alone.
  const DbyteArray* partZero = glyphWidths_.isNull() ? nullptr : glyphWidths_->rawAt(0);
  const int32_t width = partZero == nullptr ? 0 : static_cast<int8_t>(partZero->elementAt(0));
  return width + spacing_;
}

// The index stored by setCurrent is first checked here, by get.
ImageFontPtr ImageFont::currentFont() {
  return registry_->get(currentIndex_);
}

namespace {

// Until the screen canvas has been made, text is never culled at the bottom.
int32_t canvasScreenHeight() {
  return INT32_MAX;
}

}  // namespace

}  // namespace gamelib
