// Reads arbitrary bytes as the metrics of up to six font parts (each chunk prefixed by its
// length byte, the first input byte choosing the load flag and which parts have an image), then
// measures and draws a text made of the same bytes with every anchor. Only framework exceptions
// may come out of loading a part, measuring never raises, and drawing leaves the clip alone.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ImageFont.h"
#include "support/FuzzBytes.h"
#include "support/Survives.h"
#include "win/io/DByteArrayInputStream.h"
#include "win/lang/DbyteArray.h"
#include "win/microedition/lcdui/DGraphics.h"
#include "win/microedition/lcdui/DImage.h"

using namespace zan::io;
using namespace zan::lang;
using fuzzing::finding;
using fuzzing::survives;
using gamelib::ImageFont;
using gamelib::ImageFontPtr;
using zan::microedition::lcdui::DGraphicsPtr;
using zan::microedition::lcdui::DImage;
using zan::microedition::lcdui::DImagePtr;

namespace {

constexpr size_t kMaxInput = 1 << 14;
constexpr int32_t kTargetSide = 32;
constexpr int32_t kStripWidth = 64;
constexpr int32_t kAnchors[] = {0, 1, 2, 4, 8, 9, 16, 32, 64, 96, 127};

DInputStreamPtr streamOf(const uint8_t* data, size_t size) {
  return new DByteArrayInputStream(fuzzing::arrayOf(data, size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > kMaxInput) return 0;
  ImageFont::screenHeight = [] { return kTargetSide; };
  const uint8_t plan = data[0];
  const int32_t flag = (plan & 0x80) != 0 ? 1 : 0;
  ImageFontPtr font = new ImageFont();
  font->clear();

  size_t at = 1;
  for (int32_t part = 0; part < ImageFont::kMaxParts && at < size; ++part) {
    const size_t length = data[at++];
    const size_t available = size - at < length ? size - at : length;
    // Bit `part` of the plan drops the part's image, so some parts are missing.
    DImagePtr image =
        (plan & (1u << part)) != 0 ? nullptr : DImage::createImage(kStripWidth, part + 3);
    survives([&] { font->addPart(part, image, streamOf(data + at, available), flag); });
    at += available;
  }

  std::u16string units;
  for (size_t i = 1; i < size && units.size() < 64; ++i)
    units.push_back(data[i] % 3 == 0 ? u' ' : data[i]);
  DStringPtr text = new DString(units);
  if (!survives([&] { font->stringWidth(text); })) finding();

  DImagePtr target = DImage::createImage(kTargetSide, kTargetSide);
  DGraphicsPtr graphics = target->getGraphics();
  graphics->setClip(1, 2, 20, 20);
  for (int32_t anchor : kAnchors) {
    survives([&] { font->drawString(graphics, text, 8, 8, anchor); });
    if (graphics->getClipX() != 1 || graphics->getClipY() != 2 || graphics->getClipWidth() != 20 ||
        graphics->getClipHeight() != 20) {
      finding();
    }
  }
  return 0;
}
