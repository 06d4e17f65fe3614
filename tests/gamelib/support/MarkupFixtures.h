// Fixtures for mark-up texts: bitmap fonts of solid glyph boxes built in memory (so every width
// is simple arithmetic), solid pictures, a readable dump of a laid-out chunk tree, and the ink
// box of what was drawn.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "GUIText.h"
#include "GUITextChunk.h"
#include "ImageFont.h"
#include "lumakit/support/FrameworkTestSupport.h"
#include "win/io/DByteArrayInputStream.h"
#include "win/io/DByteArrayOutputStream.h"
#include "win/io/DDataOutputStream.h"
#include "win/lang/DString.h"
#include "win/lang/DintArray.h"
#include "win/microedition/lcdui/DGraphics.h"
#include "win/microedition/lcdui/DImage.h"

namespace markup_test {

using gamelib::GUIText;
using gamelib::GUITextChunk;
using gamelib::GUITextChunkKind;
using gamelib::ImageFont;
using gamelib::ImageFontPtr;
using zan::lang::DStringPtr;
using zan::microedition::lcdui::DImage;
using zan::microedition::lcdui::DImagePtr;

using test_support::text;

// A one-part font: the blank (glyph 0) `blank` wide, every other printable ASCII character
// `glyph` wide, all drawn as solid boxes of the colour (0xRRGGBB).
inline ImageFontPtr boxFont(int32_t height, int32_t spacing, int32_t blank, int32_t glyph,
                            int32_t colour) {
  zan::io::DByteArrayOutputStreamPtr sink = new zan::io::DByteArrayOutputStream();
  zan::io::DDataOutputStreamPtr out = new zan::io::DDataOutputStream(sink);
  constexpr char16_t kFirst = u' ';
  constexpr char16_t kLast = u'~';
  out->writeByte(kLast - kFirst + 1);
  out->writeByte(spacing);
  int32_t stripWidth = 0;
  for (char16_t unit = kFirst; unit <= kLast; ++unit) {
    const int32_t width = unit == kFirst ? blank : glyph;
    out->writeUTF(text(std::u16string(1, unit)));
    out->writeByte(width);
    stripWidth += width;
  }
  DImagePtr strip = DImage::createImage(stripWidth, height);
  zan::microedition::lcdui::DGraphicsPtr graphics = strip->getGraphics();
  graphics->setColor(colour);
  graphics->fillRect(0, 0, stripWidth - 1, height - 1);
  ImageFontPtr font = new ImageFont();
  font->clear();
  font->addPart(0, strip, new zan::io::DByteArrayInputStream(sink->toByteArray()), 0);
  return font;
}

// The base font of the tests: 10 high, every character 6 wide with its spacing, a blank 4.
inline ImageFontPtr smallFont() {
  return boxFont(10, 1, 3, 5, 0xFF0000);
}
// A font switched to: 20 high, characters 10 wide, a blank 8.
inline ImageFontPtr bigFont() {
  return boxFont(20, 0, 8, 10, 0x0000FF);
}

inline DImagePtr solidImage(int32_t width, int32_t height, int32_t colour) {
  DImagePtr image = DImage::createImage(width, height);
  zan::microedition::lcdui::DGraphicsPtr graphics = image->getGraphics();
  graphics->setColor(colour);
  graphics->fillRect(0, 0, width - 1, height - 1);
  return image;
}

inline std::string narrow(std::u16string_view units) {
  std::string bytes;
  for (char16_t unit : units) bytes.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
  return bytes;
}

// The chunk tree as read: "T:word" (T:- for a text without text), "BR", "AL:flags",
// "VA:flags", "F:face" (F:base for the base font), "IMG", "FIMG:flags", "ANIM", "FANIM",
// "P{...}", separated by blanks.
inline std::string describeTree(const GUITextChunk& paragraph, const ImageFontPtr& big) {
  std::string out;
  for (int32_t i = 0; i < paragraph.childCount(); ++i) {
    const GUITextChunk& chunk = *paragraph.childAt(i);
    if (!out.empty()) out += ' ';
    switch (chunk.kind) {
      case GUITextChunkKind::kParagraph:
        out += "P{" + describeTree(chunk, big) + "}";
        break;
      case GUITextChunkKind::kAlign:
        out += "AL:" + std::to_string(chunk.flags);
        break;
      case GUITextChunkKind::kVAlign:
        out += "VA:" + std::to_string(chunk.flags);
        break;
      case GUITextChunkKind::kText: {
        DStringPtr word = chunk.getString();
        out += "T:" + (word ? narrow(word->view()) : std::string("-"));
        if (chunk.childCount() > 0) out += "{" + describeTree(chunk, big) + "}";
        break;
      }
      case GUITextChunkKind::kAnimation:
        out += "ANIM";
        break;
      case GUITextChunkKind::kImage:
        out += "IMG";
        break;
      case GUITextChunkKind::kFloatingAnimation:
        out += "FANIM:" + std::to_string(chunk.flags);
        break;
      case GUITextChunkKind::kFloatingImage:
        out += "FIMG:" + std::to_string(chunk.flags);
        break;
      case GUITextChunkKind::kLineBreak:
        out += "BR";
        break;
      case GUITextChunkKind::kFont:
        out += chunk.object.isNull() ? "F:base" : (chunk.object == big ? "F:big" : "F:other");
        break;
      default:
        out += "?";
    }
  }
  return out;
}

// The laid-out tree: "word@x,y" for texts, "IMG@x,y" and "FIMG@x,y" for pictures,
// "P@x,y{...}" for paragraphs; switches, breaks and texts without text are left out.
inline std::string describeLayout(const GUITextChunk& paragraph) {
  std::string out;
  for (int32_t i = 0; i < paragraph.childCount(); ++i) {
    const GUITextChunk& chunk = *paragraph.childAt(i);
    const std::string at = "@" + std::to_string(chunk.x) + "," + std::to_string(chunk.y);
    std::string item;
    switch (chunk.kind) {
      case GUITextChunkKind::kParagraph:
        item = "P" + at + "{" + describeLayout(chunk) + "}";
        break;
      case GUITextChunkKind::kText:
        if (DStringPtr word = chunk.getString(); word && word->length() > 0) {
          item = narrow(word->view()) + at;
        }
        break;
      case GUITextChunkKind::kAnimation:
      case GUITextChunkKind::kImage:
        item = "IMG" + at;
        break;
      case GUITextChunkKind::kFloatingAnimation:
      case GUITextChunkKind::kFloatingImage:
        item = "FIMG" + at;
        break;
      default:
        break;
    }
    if (item.empty()) continue;
    if (!out.empty()) out += ' ';
    out += item;
  }
  return out;
}

// The smallest box holding every pixel of the image that is not white, as x, y, width, height;
// all 0 when there is none.
struct InkBox {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  bool operator==(const InkBox&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const InkBox& box) {
  return out << "(" << box.x << ", " << box.y << ", " << box.width << ", " << box.height << ")";
}

inline InkBox inkOf(const DImagePtr& image, int32_t colourMask = 0xFFFFFF) {
  const int32_t width = image->getWidth();
  const int32_t height = image->getHeight();
  zan::lang::DintArrayPtr pixels = new zan::lang::DintArray(width * height);
  image->getRGB(pixels, 0, width, 0, 0, width, height);
  int32_t left = width, top = height, right = -1, bottom = -1;
  constexpr int32_t kWhite = 0xF8FCF8;  // white after the RGB565 round trip
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const int32_t rgb = pixels->elementAt(y * width + x) & 0xFFFFFF;
      if (rgb == kWhite || (rgb & colourMask) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace markup_test
