// Reads arbitrary bytes as a mark-up text (the first byte chooses the anchor word and whether
// LFs break lines, the second the width; every further byte is one character), lays it out for
// that width and a few others and draws it into a small target. Named objects of every class
// (a string, a picture, a font, an integer, a drawable) stand behind a few names. Reading never
// raises, layout with a font never raises, heights are never negative and drawing leaves the clip
// alone.
#include <cstddef>
#include <cstdint>
#include <string>

#include "GUIAnimation.h"
#include "GUIEngine.h"
#include "GUIText.h"
#include "ImageFont.h"
#include "support/Survives.h"
#include "win/io/DByteArrayInputStream.h"
#include "win/io/DByteArrayOutputStream.h"
#include "win/io/DDataOutputStream.h"
#include "win/lang/DInteger.h"
#include "win/lang/DString.h"
#include "win/microedition/lcdui/DGraphics.h"
#include "win/microedition/lcdui/DImage.h"

using namespace zan::lang;
using fuzzing::check;
using fuzzing::finding;
using fuzzing::mustNotRaise;
using gamelib::GUIEngine;
using gamelib::GUIText;
using gamelib::GUITextPtr;
using gamelib::ImageFont;
using gamelib::ImageFontPtr;
using zan::microedition::lcdui::DGraphicsPtr;
using zan::microedition::lcdui::DImage;
using zan::microedition::lcdui::DImagePtr;

namespace {

constexpr size_t kMaxInput = 1 << 12;
constexpr int32_t kTargetSide = 64;
constexpr int32_t kOtherWidths[] = {0, 1, 17, 1000};
constexpr uint8_t kLineBreakBit = 0x10;
constexpr uint8_t kAnchorBits = 0x0F;

DStringPtr text(std::u16string_view units) {
  return new DString(units);
}

// A font of the printable ASCII characters, `glyph` wide and `height` high.
ImageFontPtr makeFont(int32_t height, int32_t glyph) {
  zan::io::DByteArrayOutputStreamPtr sink = new zan::io::DByteArrayOutputStream();
  zan::io::DDataOutputStreamPtr out = new zan::io::DDataOutputStream(sink);
  out->writeByte(u'~' - u' ' + 1);
  out->writeByte(1);
  for (char16_t unit = u' '; unit <= u'~'; ++unit) {
    out->writeUTF(text(std::u16string(1, unit)));
    out->writeByte(glyph);
  }
  ImageFontPtr font = new ImageFont();
  font->clear();
  font->addPart(0, DImage::createImage(glyph * (u'~' - u' ' + 1), height),
                new zan::io::DByteArrayInputStream(sink->toByteArray()), 0);
  return font;
}

void nameObjects(GUIText& owner) {
  GUIEngine::shutdown();
  GUIEngine::getInstance()->setDefaultFont(makeFont(7, 3));
  GUIEngine::getInstance()->setObject(text(u"s"), text(u"str <p> &lt;"));
  GUIEngine::getInstance()->setObject(text(u"i"), DImage::createImage(5, 9));
  GUIEngine::getInstance()->setObject(text(u"f"), makeFont(12, 5));
  GUIEngine::getInstance()->setObject(text(u"n"), new DInteger(3));
  GUIEngine::getInstance()->setObject(text(u"a"),
                                      new gamelib::GUIAnimation(DImage::createImage(4, 11)));
  owner.setObject(text(u"o"), DImage::createImage(30, 2));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2 || size > kMaxInput) return 0;
  ImageFont::screenHeight = [] { return kTargetSide; };
  GUITextPtr markup = new GUIText();
  nameObjects(*markup);
  markup->anchor = data[0] & kAnchorBits;
  markup->lineBreaks = (data[0] & kLineBreakBit) != 0 ? 1 : 0;
  const int32_t width = static_cast<int8_t>(data[1]);
  std::u16string units;
  for (size_t i = 2; i < size; ++i) units.push_back(data[i]);
  markup->setText(text(units));

  mustNotRaise([&] { markup->parse(); });
  DImagePtr target = DImage::createImage(kTargetSide, kTargetSide);
  DGraphicsPtr graphics = target->getGraphics();
  graphics->setClip(3, 4, 40, 50);
  mustNotRaise([&] {
    check(markup->getHeight(width) >= 0);
    markup->paint(graphics, -5, 2, width, 30);
    for (int32_t other : kOtherWidths) {
      check(markup->getHeight(other) >= 0);
      markup->paint(graphics, 1, -3, other, 60);
    }
  });
  if (graphics->getClipX() != 3 || graphics->getClipY() != 4 || graphics->getClipWidth() != 40 ||
      graphics->getClipHeight() != 50) {
    finding();
  }
  GUIEngine::shutdown();
  return 0;
}
